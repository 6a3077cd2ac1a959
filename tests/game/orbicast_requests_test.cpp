// The promotion service's request addresses, store addresses, icon stamps and the checks on its answers.
#include <gtest/gtest.h>

#include "game/orbicast/CampaignSet.h"
#include "game/orbicast/GameInfo.h"
#include "game/orbicast/PromoRequests.h"

using namespace lullen::game;

namespace {

struct Encoded {
    const char* value;
    const char* sent;
};
// GoogleTest would otherwise print the struct's raw bytes, which are only pointers. Going through
// std::string prints the quoted text.
void PrintTo(const Encoded& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.value)); }
class EncodeValue : public ::testing::TestWithParam<Encoded> {};
// Letters, digits, underscores and commas pass unchanged, so an id list such as 31_101,32_102
// stays readable. The rest is escaped byte by byte: é is two bytes in UTF-8 and becomes %C3%A9. A
// space becomes %20 and a plus %2B, so the two cannot be mixed up on the other side.
TEST_P(EncodeValue, KeepsIdsAndListsAndEscapesTheRest) {
    EXPECT_EQ(promo::encodeValue(GetParam().value), GetParam().sent);
}
INSTANTIATE_TEST_SUITE_P(
    Values, EncodeValue,
    ::testing::Values(Encoded{"5f0c9a1e7b3d4c2a8e6f1b0d9c7a3e21", "5f0c9a1e7b3d4c2a8e6f1b0d9c7a3e21"},
                      Encoded{"31_101,32_102", "31_101,32_102"}, Encoded{"null", "null"}, Encoded{"a&b=c", "a%26b%3Dc"},
                      Encoded{"x#y z", "x%23y%20z"}, Encoded{"é", "%C3%A9"}, Encoded{"a+b%", "a%2Bb%25"}));

TEST(PromoRequests, AuthorizationReadsAsTheServiceExpects) {
    // The base goes in front exactly as given, with no separator added, so a real one has to end
    // ready for the route, as with "r=" here.
    EXPECT_EQ(promo::authorization("http://h/index.php?r=", "k1", true, "null", "null"),
              "http://h/index.php?r=getAuth/index&key=k1&install=true&udid=null&instantiate=true&installed_games=null");
    // Both id arguments go through the encoding: the & in id&x would otherwise start a new
    // parameter, while the comma of the game list stays.
    EXPECT_EQ(promo::authorization("u", "k", false, "id&x", "a,b"),
              "ugetAuth/index&key=k&install=false&udid=id%26x&instantiate=true&installed_games=a,b");
    EXPECT_EQ(promo::moreAppsClick("u", 12, 345, 7, "null"),
              "usendData/moreappsClick&id_campaign=12&game_id=345&master_id=7&device_id=null");
    // A banner click carries its values in a form, not in the address. Three of the arguments are
    // integers, so a swapped pair would still compile; the different numbers make such a swap show
    // up here.
    auto post = promo::bannerClick("u", 101, "d", 31, 4217);
    EXPECT_EQ(lullen::platform::encodeForm(post.form), "id_game=101&device_id=d&creative_id=31&master_id=4217");
}

struct Address {
    const char* given;
    const char* opened;
};
void PrintTo(const Address& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.given)); }
class StorePage : public ::testing::TestWithParam<Address> {};
TEST_P(StorePage, OnlyWebAndStoreAddressesOpen) {
    EXPECT_EQ(promo::storePageAddress(GetParam().given), GetParam().opened);
}
INSTANTIATE_TEST_SUITE_P(Addresses, StorePage,
                         ::testing::Values(Address{"https://play.google.com/store/apps/details?id=a.b",
                                                   "https://play.google.com/store/apps/details?id=a.b"},
                                           Address{"HTTP://x.example/", "HTTP://x.example/"},
                                           Address{
                                               "market://details?id=com.quillora.game106",
                                               "https://play.google.com/store/apps/details?id=com.quillora.game106"},
                                           Address{"file:///etc/passwd", ""}, Address{"javascript:alert(1)", ""},
                                           Address{"", ""}, Address{"market://search?q=x", ""}));

// The whole text has to be a number: 31a gives 0 and not the leading 31. A minus sign is accepted,
// and empty text counts as no number.
TEST(PromoRequests, NonNumericIdsAreSentAsZero) {
    EXPECT_EQ(promo::integerId("31"), 31);
    EXPECT_EQ(promo::integerId("-4"), -4);
    EXPECT_EQ(promo::integerId("31a"), 0);
    EXPECT_EQ(promo::integerId(""), 0);
}

struct Stamps {
    const char* candidate;
    const char* current;
    bool newer;
};
void PrintTo(const Stamps& c, std::ostream* os) { *os << c.candidate << " against " << c.current; }
class NewerStamp : public ::testing::TestWithParam<Stamps> {};
// Separators are ignored, so 2024/05/14 09.30.09 equals 2024-05-14 09:30:09 and is not newer. The
// digits are compared from the left and not as one number: 20240515 beats 202405142300 at the
// eighth digit, although the second is the larger number. Equal stamps are not newer, and an empty
// stamp is older than one with digits.
TEST_P(NewerStamp, ComparesDigitsOnly) {
    EXPECT_EQ(isNewerStamp(GetParam().candidate, GetParam().current), GetParam().newer);
}
INSTANTIATE_TEST_SUITE_P(Stamps, NewerStamp,
                         ::testing::Values(Stamps{"2024-05-14 09:30:10", "2024-05-14 09:30:09", true},
                                           Stamps{"2024-05-14 09:30:09", "2024-05-14 09:30:10", false},
                                           Stamps{"2024/05/14 09.30.09", "2024-05-14 09:30:09", false},
                                           Stamps{"2024-05-14", "2024-05-14", false},
                                           Stamps{"2024-05-15", "2024-05-14 23:00", true}, Stamps{"", "2024", false},
                                           Stamps{"1", "", true}));

TEST(GameInfoRecord, RoundTripsThroughItsRecord) {
    GameInfo g;
    g.campaign_id = 12;
    g.id_game = 345;
    // Greek text checks that letters outside ASCII survive the record.
    g.title = "Ελάτε στη φάρμα";
    g.featured = 1;
    g.icon_load_try = 2;
    auto back = GameInfo::fromJson(g.toRecord());
    ASSERT_TRUE(back);
    // The key joins campaign and game id in that order. Both have to come back from the record for
    // it to match.
    EXPECT_EQ(back->key(), "12_345");
    EXPECT_EQ(back->title, g.title);
    EXPECT_TRUE(back->icon_loaded);
    EXPECT_EQ(back->icon_load_try, 2);
    // The record keeps the member for the picture but holds null in it, so the picture itself does
    // not travel with the record.
    EXPECT_TRUE(g.toRecord()["icon_bmp"].is_null());
}

// Entries as real services send them: ids as numbers or numeric texts, flags as numbers or Booleans.
struct EntryShape {
    const char* json;
    const char* key;       ///< the entry's key, or "" when it is skipped
    const char* unusable;  ///< the member named when it is skipped
    // Compared only when the entry is taken; skipped rows leave it at 0.
    int featured = 0;
};
class EntryShapes : public ::testing::TestWithParam<EntryShape> {};
// A skipped entry gives no value and writes the name of the offending member into the second
// argument. For a taken entry that text has to stay empty, so both outcomes are checked on each
// row.
TEST_P(EntryShapes, AreTakenOrSkippedNamingTheMember) {
    std::string unusable;
    auto g = GameInfo::fromJson(nlohmann::json::parse(GetParam().json), &unusable);
    EXPECT_EQ(g ? g->key() : std::string(), GetParam().key) << GetParam().json;
    EXPECT_EQ(unusable, GetParam().unusable) << GetParam().json;
    if (g) {
        EXPECT_EQ(g->featured, GetParam().featured) << GetParam().json;
    }
}
// A numeric text counts only when all of it is the number: "3" is taken, " 3" is not. A number
// with a fraction part of zero is a valid id, so the third row fails on id_game and not on 12.0,
// while 1.5 is refused. A priority of 99999999999 does not fit 32 bits and skips the entry instead
// of wrapping round. A number as title is tolerated, but a list as market_url is not.
INSTANTIATE_TEST_SUITE_P(
    Entries, EntryShapes,
    ::testing::Values(EntryShape{R"({"campaign_id":12,"id_game":3})", "12_3", ""},
                      EntryShape{R"({"campaign_id":"12","id_game":"3"})", "12_3", ""},
                      EntryShape{R"({"campaign_id":12.0,"id_game":" 3"})", "", "id_game"},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"featured":true})", "1_2", "", 1},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"featured":"1","priority":"5"})", "1_2", "", 1},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"featured":false})", "1_2", ""},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"title":5})", "1_2", ""},
                      EntryShape{R"({"campaign_id":12})", "", "id_game"},
                      EntryShape{R"({"campaign_id":"x","id_game":1})", "", "campaign_id"},
                      EntryShape{R"({"campaign_id":1.5,"id_game":1})", "", "campaign_id"},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"featured":"yes"})", "", "featured"},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"market_url":["x"]})", "", "market_url"},
                      EntryShape{R"({"campaign_id":1,"id_game":2,"priority":99999999999})", "", "priority"},
                      EntryShape{R"([1,2])", "", "the entry itself"}));

TEST(GameInfoRecord, TextsAreCutToWhatTheRowShowsAndLongAddressesRefused) {
    nlohmann::json j = {{"campaign_id", 1}, {"id_game", 2}, {"title", std::string(5000, 'T')}};
    auto g = GameInfo::fromJson(j);
    ASSERT_TRUE(g);
    // The cut title is 99 letters and an ellipsis, so 100 characters but 102 bytes, as the
    // ellipsis takes three bytes in UTF-8.
    EXPECT_EQ(g->title, std::string(99, 'T') + "\xE2\x80\xA6");
    // An address cannot be shortened like a title, because the cut one would lead somewhere else,
    // so the whole entry is refused. The overlong title is still in place and was accepted above,
    // which leaves the address as the only cause.
    j["market_url"] = "https://example.org/" + std::string(5000, 'x');
    std::string unusable;
    EXPECT_FALSE(GameInfo::fromJson(j, &unusable));
    EXPECT_EQ(unusable, "market_url");
}

// Authorization answers: only text that is no JSON object (or is out of the bounds) is dropped whole; the
// master id is kept whatever `success` says; a member that cannot be used is left out.
struct AuthShape {
    std::string text;
    bool kept;
    std::int64_t masterId = 0;
    bool success = false;
    // -1 keeps an answer without usable banners apart from one whose banner list is empty, which
    // would give 0.
    int bannerGames = -1;  ///< games of `banners`, -1 when it has none
    int listed = 0;        ///< entries of `moreapps` the window takes
    int version = 0, align = 0;
};
class AuthShapes : public ::testing::TestWithParam<AuthShape> {};
TEST_P(AuthShapes, AreReadLeniently) {
    const auto& c = GetParam();
    auto a = authAnswerFromText(c.text);
    // Some rows are thousands of characters long, so the failure message shows only the beginning.
    ASSERT_EQ(a.has_value(), c.kept) << c.text.substr(0, 80);
    if (!a) return;
    // A master id that is absent or unusable reads as 0 here, so a row with "x" expects the same
    // as one without the member.
    EXPECT_EQ(a->master_id.value_or(0), c.masterId) << c.text;
    EXPECT_EQ(a->success, c.success) << c.text;
    EXPECT_EQ(a->banners ? static_cast<int>(a->banners->games.size()) : -1, c.bannerGames) << c.text;
    EXPECT_EQ(static_cast<int>(listedGames(a->moreapps).size()), c.listed) << c.text;
    EXPECT_EQ(a->banner_version, c.version) << c.text;
    EXPECT_EQ(a->banner_align, c.align) << c.text;
}
// For success the text "true" and the number 1 count as true, and a missing member as false. A
// games member that is no list costs only the banners, not the answer. Banner games are counted
// even without ids, so that row expects 2, while the moreapps row drops the entry lacking id_game
// and expects 1. An align of 5 and a version of 7 are outside the accepted values and read as 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, AuthShapes,
    ::testing::Values(
        AuthShape{"not json", false}, AuthShape{"[]", false},
        AuthShape{R"({"success":"true","master_id":"7"})", true, 7, true},
        AuthShape{R"({"success":false,"master_id":7})", true, 7, false},
        AuthShape{R"({"master_id":7.0})", true, 7, false}, AuthShape{R"({"success":1,"image_h":3})", true, 0, true},
        AuthShape{R"({"success":true,"master_id":"x","banners":{"games":"x"}})", true, 0, true},
        AuthShape{R"({"success":true,"banners":{"games":[{"name":1},{"game_id":"101","campaign_id":31}]}})", true, 0,
                  true, 2},
        AuthShape{R"({"success":true,"moreapps":{"total":"2","games":[{"campaign_id":1},)"
                  R"({"campaign_id":"31","id_game":"101","featured":true}]}})",
                  true, 0, true, -1, 1},
        AuthShape{R"({"success":true,"banner_align":"1","banner_version":"1"})", true, 0, true, -1, 0, 1, 1},
        AuthShape{R"({"success":true,"banner_align":5,"banner_version":7})", true, 0, true},
        AuthShape{std::string(2000, '[') + std::string(2000, ']'), false},
        AuthShape{R"({"success":true,"image_h":")" + std::string(300 * 1024, 'x') + R"("})", false}));

struct ListTotal {
    const char* total;
    std::size_t listed;
};
void PrintTo(const ListTotal& c, std::ostream* os) { *os << "total " << c.total; }
class ListedGames : public ::testing::TestWithParam<ListTotal> {};
// A total beyond what a size can hold used to be converted as it was, which is undefined and in practice
// gave an empty window.
TEST_P(ListedGames, TakeTheFirstTotalEntriesOnce) {
    // The total is pasted in as raw JSON, so a row can leave the member out, send it as text, or
    // give a number no integer type holds: 18446744073709551616 is one more than the largest
    // unsigned 64-bit value.
    auto list =
        nlohmann::json::parse(std::string(R"({"games":[{"campaign_id":1,"id_game":2},{"campaign_id":1,"id_game":2},)") +
                              R"({"campaign_id":"x"},{"campaign_id":3,"id_game":4}])" + GetParam().total + "}");
    auto games = listedGames(list);
    ASSERT_EQ(games.size(), GetParam().listed);
    if (!games.empty()) {
        EXPECT_EQ(games.front().key(), "1_2");
    }
    // With both games listed, the order of the service's list has to be kept.
    if (games.size() == 2) {
        EXPECT_EQ(games.back().key(), "3_4");
    }
}
INSTANTIATE_TEST_SUITE_P(Totals, ListedGames,
                         ::testing::Values(ListTotal{"", 2}, ListTotal{R"(,"total":4)", 2},
                                           ListTotal{R"(,"total":3.9)", 1}, ListTotal{R"(,"total":"1")", 1},
                                           ListTotal{R"(,"total":-1)", 0}, ListTotal{R"(,"total":1e300)", 2},
                                           ListTotal{R"(,"total":18446744073709551616)", 2}));

TEST(AuthAnswer, ReadsTheMembersItUses) {
    auto a = authAnswerFromText(
        R"({"success":true,"master_id":9,"banner_align":-1,"banners":{"total":1,"games":[{"game_id":101,"campaign_id":"31","icon":"i.png","market_url":"https://x/","name":"N"}]},"moreapps":{"total":1,"games":[{"campaign_id":31,"id_game":101}]}})");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->master_id, 9);
    EXPECT_EQ(a->banner_align, -1);
    ASSERT_TRUE(a->banners);
    // Banner entries name the game game_id and moreapps entries id_game, yet both have to give the
    // same campaign and game pair, here 31_101.
    EXPECT_EQ(a->banners->games.at(0).pair(), "31_101");
    EXPECT_EQ(campaignListOf(a->moreapps), "31_101");
}

}  // namespace
