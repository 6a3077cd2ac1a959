// The answers of the local services have the shapes the game's clients read.
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "services_test_support.h"

namespace lullen::services {
namespace {

using nlohmann::json;

// Starts the local services, asks them over HTTP as a client would, and checks the members and
// types of what comes back. Each test calls startAll() first, because the base addresses are read
// from the running services. JSON routes go through fetchJson, while pages and images are fetched
// directly, and PngReader feeds a fetched image to cairo to prove that it decodes. Expected list
// lengths come from the shipped catalogue file, so most of them follow a change of that file, but
// the sets and banners are expected to hold three games whatever its size.
class AnswersTest : public testing::ServicesFixture {
protected:
    // The game's key differs from the three promoted games' keys.
    const std::string key = "00112233445566778899aabbccddeeff";
    /// The number of games the shipped catalogue promotes.
    std::size_t catalogSize() const {
        return json::parse(std::ifstream(LULLEN_SOURCE_DIR "/services/data/promo/games.json"))["games"].size();
    }

    // Parsing runs with exceptions off, so a malformed body gives a discarded value and a missing
    // answer gives null. A failed expectation here does not end the test, so callers that index
    // the result check its shape first.
    json fetchJson(const std::string& url) {
        auto r = fetch(url, 2);
        EXPECT_TRUE(r && r->ok) << url;
        return r ? json::parse(r->body, nullptr, false) : json();
    }
};

struct PngReader {
    // Held by reference, so the string must outlive the reader and stay unchanged while cairo
    // reads.
    const std::string& bytes;
    std::size_t at = 0;
    // Cairo calls this through a plain function pointer, so it is static and gets its reader back
    // through the closure pointer. Each call continues at the offset where the previous one ended.
    static cairo_status_t read(void* self, unsigned char* data, unsigned int length) {
        auto* r = static_cast<PngReader*>(self);
        // A request is met in full or refused: with 10 bytes left, a request for 12 is an error
        // and the offset stays where it was.
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::copy_n(r->bytes.data() + r->at, length, data);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    }
};

TEST_F(AnswersTest, ConsentServerAnswers) {
    startAll();
    auto script = fetch(services->consentBase() + "consent.php?&application_id=com.lullen.game&os=LNX", 2);
    ASSERT_TRUE(script && script->ok);
    EXPECT_NE(script->body.find("onStart:'"), std::string::npos);
    EXPECT_NE(script->body.find("goto=game;'"), std::string::npos);

    json report = fetchJson(services->consentBase() + "consent.php?int_iba=0&int_agree=1&int_callback=1");
    // The default of false makes an answer without the member fail just like a reported failure.
    EXPECT_EQ(report.value("success", false), true);

    json eu = fetchJson(services->consentBase() + "cookie.privacy.php");
    ASSERT_TRUE(eu.is_object());
    EXPECT_TRUE(eu["ans"].is_boolean());
    for (const char* member : {"text_msg", "learn_more_msg", "learn_more_link", "okay_button_msg"}) {
        EXPECT_TRUE(eu[member].is_string()) << member;
    }
    EXPECT_EQ(eu["learn_more_link"], services->privacyPageUrl());
}

TEST_F(AnswersTest, PrivacyPageIsALongHtmlPage) {
    startAll();
    auto page = fetch(services->privacyPageUrl(), 2);
    ASSERT_TRUE(page && page->ok);
    auto body = page->body.find("<body>");
    auto end = page->body.find("</body>");
    // Both tags must be found before the subtraction below, since npos in it would give a
    // meaningless length.
    ASSERT_NE(body, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_GT(end - body, 3000u);
    EXPECT_NE(page->body.find("<a href="), std::string::npos);
}

TEST_F(AnswersTest, AuthorizationListsGamesAndBanners) {
    startAll();
    json auth = fetchJson(services->promoBase() + "index.php?r=getAuth/index&key=" + key +
                          "&install=true&udid=null&instantiate=true&installed_games=null");
    ASSERT_TRUE(auth.is_object());
    EXPECT_EQ(auth["success"], true);
    EXPECT_TRUE(auth["master_id"].is_number_integer());
    for (const char* image : {"image_h", "image_v"}) {
        // The answer names its images by file name alone, so the upload folder is put in front
        // before fetching.
        auto png = fetch(services->promoBase() + "images/uploads/" + auth[image].get<std::string>(), 2);
        EXPECT_TRUE(png && png->ok) << image;
    }
    EXPECT_EQ(auth["banners"]["total"], 3);
    EXPECT_EQ(auth["moreapps"]["total"], catalogSize());
    for (const auto& g : auth["moreapps"]["games"]) {
        for (const char* m : {"campaign_id", "id_game", "priority", "featured"})
            EXPECT_TRUE(g[m].is_number_integer()) << m;
        for (const char* m : {"title", "icon_url", "icon_last_update", "market_url"})
            EXPECT_TRUE(g[m].is_string()) << m;
    }

    // A bad key is refused inside the JSON: fetchJson still expects the HTTP request itself to
    // succeed.
    json bad = fetchJson(services->promoBase() + "index.php?r=getAuth/index&key=not-a-key");
    EXPECT_EQ(bad["success"], false);
}

TEST_F(AnswersTest, ListsLeaveOutInstalledGamesAndIconsAreRealPngs) {
    startAll();
    json all = fetchJson(services->promoBase() + "index.php?r=campaign/view&key=" + key + "&installed_games=null");
    ASSERT_EQ(all["games"].size(), 3u);
    for (const auto& g : all["games"]) {
        for (const char* m : {"game_id", "campaign_id"}) EXPECT_TRUE(g[m].is_number_integer()) << m;
        for (const char* m : {"icon", "market_url", "name"}) EXPECT_TRUE(g[m].is_string()) << m;
    }
    json fewer = fetchJson(services->promoBase() + "index.php?r=campaign/viewMoreapps&key=" + key +
                           "&installed_games=6b1f0a3c9d2e4f5a8b7c6d5e4f3a2b1c");
    // The one key passed as installed takes one game off the list. The total must shrink together
    // with the list, and this route returns the whole remainder rather than a set of three.
    EXPECT_EQ(fewer["total"], catalogSize() - 1);
    ASSERT_EQ(fewer["games"].size(), catalogSize() - 1);

    auto icon = fetch(fewer["games"][0]["icon_url"].get<std::string>(), 2);
    ASSERT_TRUE(icon && icon->ok);
    PngReader reader{icon->body};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(PngReader::read, &reader);
    // Cairo hands back an error surface instead of a null pointer when decoding fails, so the
    // status tells whether the bytes were a real PNG. That surface may be destroyed like any
    // other.
    EXPECT_EQ(cairo_surface_status(surface), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(surface), 256);
    cairo_surface_destroy(surface);

    auto missing = fetch(services->promoBase() + "images/uploads/nothing.png", 2);
    // Only the presence of an answer is required here, as a 404 is an answer too and its status is
    // what counts.
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(AnswersTest, CampaignSetsTakeTurnsThroughTheCatalogue) {
    startAll();
    std::vector<std::int64_t> shown;
    // Rounds the division up and adds one set. A catalogue of 7 gives (7 + 2) / 3 + 1 = 4 sets,
    // which is 12 games and so reaches past the first round.
    std::size_t sets = (catalogSize() + 2) / 3 + 1;  // once round and into the next round
    for (std::size_t i = 0; i < sets; ++i) {
        json set = fetchJson(services->promoBase() + "index.php?r=campaign/view&key=" + key + "&installed_games=null");
        ASSERT_EQ(set["games"].size(), 3u);
        for (const auto& g : set["games"]) shown.push_back(g["game_id"].get<std::int64_t>());
    }
    // Index 3 opens the second set. The catalogue must hold more than three games for this, since
    // with exactly three the turns would already be back at the first.
    EXPECT_NE(shown[0], shown[3]);
    // Every game of the catalogue takes its turn, and the turns wrap round to the first.
    std::set<std::int64_t> distinct(shown.begin(), shown.end());
    EXPECT_EQ(distinct.size(), catalogSize());
    // The index equal to the catalogue size is the first turn of the next round: with 7 games,
    // shown[7] is the second game of the third set.
    EXPECT_EQ(shown[catalogSize()], shown[0]);
}

}  // namespace
}  // namespace lullen::services
