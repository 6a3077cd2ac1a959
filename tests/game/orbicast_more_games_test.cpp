// The more-games window: its shared cache, the icon update rules, the list file, arrows, limits and taps.
#include <fstream>

#include "engine/core/EventDispatcher.h"
#include "engine/display/PathLookup.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/picture_compare.h"
#include "engine/render/HeadlessTarget.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/MoreGamesCache.h"
#include "orbicast_world.h"
#include "platform/files/CountedTextFile.h"

using namespace lullen;
using lullen::game::OrbiCast;
namespace fs = std::filesystem;

namespace {

// Tests the more-games window with a filled list and cache. startFilled() brings the client up and
// waits for the icons; the tests then change the list, the cache files or the pointer and watch
// the entries, the download count and the rows. listed() rebuilds the service's list so that a
// changed copy can be handed straight to the window, without another request. Rows are found by
// their position in the list, counted from 0, and a row exists only for positions now shown. Time
// passes only through wait(), so gestures are made of pointer calls with waits between them.
class Window : public test_support::PromoWorld {
protected:
    // Starts a client and waits until every icon of the list has been downloaded.
    void startFilled(const std::string& key = kKey) {
        startApp(key);
        startClient();
        // The queue is empty before the list arrives too, so the list must be checked as well.
        ASSERT_TRUE(waitFor([&] { return !window().viewList().empty() && window().queued() == 0; }, 20000));
    }
    // Turns the served games.json into the form the window takes: game_id becomes id_game, name
    // becomes title, and the icon's file name becomes a full address. The total is counted here,
    // so a test that removes an entry has to correct it.
    nlohmann::json listed() {
        auto answer = nlohmann::json::parse(std::ifstream(dir_ / "promo/games.json"));
        nlohmann::json games = nlohmann::json::array();
        for (const auto& g : answer["games"])
            games.push_back({{"campaign_id", g["campaign_id"]},
                             {"id_game", g["game_id"]},
                             {"title", g["name"]},
                             {"icon_url", services_->promoBase() + "images/uploads/" + g["icon"].get<std::string>()},
                             {"icon_last_update", g["icon_last_update"]},
                             {"market_url", g["market_url"]},
                             {"priority", g["priority"]},
                             {"featured", g["featured"]}});
        return {{"total", games.size()}, {"games", games}};
    }
    fs::path cacheDir() { return dir_ / "documents/orbicastmoreApps"; }
    // Presses at one point, moves in six steps of 33 ms and releases at the other. From 700 to 200
    // the third step is at 450. With two equal points it is a plain tap, otherwise a drag.
    void tapAt(engine::Point from, engine::Point to) {
        stage().pointerDown(from.x, from.y);
        for (int i = 1; i <= 6; ++i) {
            wait(33);
            stage().pointerMove(from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6);
        }
        wait(33);
        stage().pointerUp(to.x, to.y);
        wait(200);
    }
    // A row that is not shown is recorded as a failure, but the test goes on with a default point,
    // as a function that returns a value cannot use the fatal assertions.
    engine::Point rowCentre(int position) {
        auto* row = window().view().rowShowing(position);
        EXPECT_NE(row, nullptr) << position;
        return row ? row->getBounds(&stage()).center() : engine::Point{};
    }
};

TEST_F(Window, IconsInTheSharedCacheServeAnotherGame) {
    startFilled();
    EXPECT_EQ(window().downloadsStarted(), 13);
    // An icon is stored by campaign and game, without the key of the game that fetched it, so
    // others can use it. The list file below does carry the key.
    EXPECT_TRUE(fs::exists(cacheDir() / "31/101/ico.ibm"));
    EXPECT_TRUE(fs::exists(cacheDir() / ("list_" + std::string(kKey) + ".jsn")));
    startApp("0123456789abcdef0123456789abcdef");  // another of the publisher's games on this device
    startClient();
    ASSERT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
    // Leaves time for downloads that must not happen.
    wait(3000);
    EXPECT_EQ(window().viewList().size(), 13u);
    EXPECT_EQ(window().downloadsStarted(), 0);
    // The icons were not fetched in this run, so they come from the shared cache.
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(window().getGameInfo(i)->icon_bmp) << i;
}

TEST_F(Window, IconsAreReleasedWhenTheWindowClosesAndComeBackFromTheCache) {
    startFilled();
    OrbiCast::showMoreGamesApp(&stage());
    ASSERT_TRUE(window().isOpen());
    for (int i = 0; i < 13; ++i) {
        ASSERT_TRUE(window().getGameInfo(i)->icon_bmp) << i;
        // Icons are kept at a limited size in memory, whatever size was served.
        EXPECT_LE(window().getGameInfo(i)->icon_bmp->width, game::MoreGamesApp::kKeptIconSide);
    }
    const int downloads = window().downloadsStarted();
    EXPECT_TRUE(window().hide());
    // Closing drops the pictures but keeps the entries, so their details can still be asked for.
    for (int i = 0; i < 13; ++i) EXPECT_FALSE(window().getGameInfo(i)->icon_bmp) << i;
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(window().getGameInfo(i)->icon_bmp) << i;
    // The count from before closing is unchanged: the pictures came back without the network.
    EXPECT_EQ(window().downloadsStarted(), downloads);
    EXPECT_FALSE(window().view().rowShowing(0)->getChildByName("loadingCircle")->visible());
}

TEST_F(Window, AServiceReachedOverHttpsGetsNoIconsOverPlainHttp) {
    startApp();
    // The window built below works with this dispatcher, so it is declared first and destroyed
    // last.
    engine::EventDispatcher dispatcher;
    game::MoreGamesApp::Client client{app_->runtime(), app_->http(), app_->context().folders,
                                      dispatcher,      [](bool) {},  true};
    // A window of its own, apart from the app's. The test hands it the list directly.
    game::MoreGamesApp https(
        "fedcba9876543210fedcba9876543210", [](const game::GameInfo&) {}, client);
    ::testing::internal::CaptureStderr();
    https.newGamesListFromServer(listed());
    wait(8000);  // every queued entry's turn has come
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(https.viewList().size(), 13u);
    // A refused icon starts no download, yet its entry leaves the queue and stays in the list, so
    // one refusal does not hold up the others.
    EXPECT_EQ(https.downloadsStarted(), 0);
    EXPECT_EQ(https.queued(), 0u);
    EXPECT_NE(err.find("not fetching the icon of 31_101: its address is not https"), std::string::npos) << err;
}

struct Update {
    const char* stamp;  ///< the new stamp of entry 31_101 (it was "2024-05-14 09:30:00")
    int featured;       ///< its new featured flag (it was 1)
    int downloads;      ///< downloads that follow
};
void PrintTo(const Update& c, std::ostream* os) { *os << "stamp " << c.stamp << ", featured " << c.featured; }
class IconUpdates : public Window, public ::testing::WithParamInterface<Update> {};
TEST_P(IconUpdates, FollowTheStampAndTheBadge) {
    startFilled();
    // The first fill has already counted 13 downloads, so the test compares the difference.
    int before = window().downloadsStarted();
    auto list = listed();
    // Entry 0 is 31_101, the one whose old values are given in Update.
    list["games"][0]["icon_last_update"] = GetParam().stamp;
    list["games"][0]["featured"] = GetParam().featured;
    window().newGamesListFromServer(list);
    wait(3000);
    EXPECT_EQ(window().downloadsStarted() - before, GetParam().downloads);
    EXPECT_EQ(window().getGameInfo(0)->featured, GetParam().featured);
    // Whether or not a new icon was fetched, the entry must end up with a picture.
    EXPECT_TRUE(window().getGameInfo(0)->icon_bmp);
}
// A stamp one second later fetches the icon again, an older one does not. Other separators for the
// same time make no difference. A changed featured flag fetches it again even with the same stamp.
INSTANTIATE_TEST_SUITE_P(Changes, IconUpdates,
                         ::testing::Values(Update{"2024-05-14 09:30:00", 1, 0}, Update{"2024-05-14 09:30:01", 1, 1},
                                           Update{"2024/05/14 09.30.00", 1, 0}, Update{"2024-05-14 09:30:00", 0, 1},
                                           Update{"2023-01-01 00:00:00", 1, 0}));

TEST_F(Window, AnEntryDroppedByTheServiceStaysUntilTheNextStart) {
    startFilled();
    auto list = listed();
    // Position 2 holds 33_103, the key searched for in the file below.
    list["games"].erase(list["games"].begin() + 2);
    list["total"] = 12;
    window().newGamesListFromServer(list);
    // The window keeps the dropped entry for this run, while the list file, read at the next
    // start, no longer has it.
    EXPECT_EQ(window().viewList().size(), 13u);
    auto file = platform::readCountedText(cacheDir(), "list_" + std::string(kKey) + ".jsn");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->find("33_103"), std::string::npos);
    // Guards against a file that lacks the key merely because it is empty or cut off.
    EXPECT_NE(file->find("34_104"), std::string::npos);
}

TEST_F(Window, AnInvalidCacheRecordIsSkipped) {
    startFilled();
    // Valid JSON with an id that is not a number. The next record is not JSON at all.
    ASSERT_TRUE(
        platform::writeCountedText(cacheDir(), "32/102/info.jsn", R"({"campaign_id":"thirty-two","id_game":102})"));
    ASSERT_TRUE(platform::writeCountedText(cacheDir(), "33/103/info.jsn", "{not json"));
    // Without the service the entries can only come from the cache, so a missing record is not
    // filled in again.
    options_.offline = true;
    restartServices();
    ::testing::internal::CaptureStderr();
    startApp();
    startClient();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("skipping the invalid cache record 32/102/info.jsn"), std::string::npos);
    // 13 entries less the two broken ones. There is no wait before this, so the cache must have
    // been read during the start.
    EXPECT_EQ(window().viewList().size(), 11u);
    EXPECT_TRUE(OrbiCast::moreGamesEnable());
}

TEST_F(Window, ATooLongListIsNotWrittenTruncated) {
    startFilled();
    // Works on the same folder and key as the app's window, so it sees the list that the window
    // has written.
    game::MoreGamesCache cache(app_->context().folders, kKey);
    std::vector<std::string> keys;
    // The keys run from "0_0" to "8999_8999". Their digits and underscores alone make 69,780 +
    // 9,000 = 78,780 bytes, too many for one file.
    for (int i = 0; i < 9000; ++i) keys.push_back(std::to_string(i) + "_" + std::to_string(i));
    EXPECT_FALSE(cache.writeList(keys));
    // A refused list must leave the old one complete.
    EXPECT_EQ(cache.readList().size(), 13u);
}

// The number of entries served, and whether the down arrow must show for it.
struct ShortList {
    int entries;
    bool downArrow;
};
void PrintTo(const ShortList& c, std::ostream* os) { *os << c.entries << " entries"; }
class Arrows : public Window, public ::testing::WithParamInterface<ShortList> {};
TEST_P(Arrows, ShowOnlyForLongLists) {
    auto answer = nlohmann::json::parse(std::ifstream(dir_ / "promo/games.json"));
    answer["games"].erase(answer["games"].begin() + GetParam().entries, answer["games"].end());
    // The temporary stream is closed at the end of this line, so the file is complete before the
    // client asks for it.
    std::ofstream(dir_ / "promo/games.json") << answer.dump();
    startFilled();
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    auto& skin = window().view().skin();
    // The list starts at its top, so there is nothing above to scroll to.
    EXPECT_FALSE(skin.getChildByName("btnUp")->visible());
    EXPECT_EQ(skin.getChildByName("btnDown")->visible(), GetParam().downArrow);
    // Dragging moves the list, within its limits.
    tapAt({640, 700}, {640, 200});
    wait(2000);
    // Even the list of 8, which shows no arrow, can be dragged upwards.
    EXPECT_LT(window().view().listY(), game::View::LIST_START);
    // The top of the last row on the stage: the holder, the list's offset and one pitch for each
    // row before it, 7 for 8 entries and 8 for 9. It must not rise above the limit.
    double lastTop = game::View::HOLDER_Y + window().view().listY() + (GetParam().entries - 1) * game::View::ROW_PITCH;
    EXPECT_GE(lastTop, game::View::LAST_TOP_LIMIT);
}
// The lengths lie on both sides of the boundary: 8 entries need no arrow, 9 do.
INSTANTIATE_TEST_SUITE_P(Lengths, Arrows, ::testing::Values(ShortList{8, false}, ShortList{9, true}));

TEST_F(Window, ADragReleasedOverAnotherRowOpensNothing) {
    startFilled();
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    // Pressed on row 1 and released over row 3, so neither of them counts as tapped.
    tapAt(rowCentre(1), rowCentre(3));
    EXPECT_EQ(game::checkOnShow(app_->registry()), nullptr) << "a drag asks for no check";
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(requests("sendData/moreappsClick"), 0u);
    // Asked for again, because the drag may have moved the rows.
    auto at = rowCentre(2);
    tapAt(at, at);
    EXPECT_TRUE(opened().empty()) << "a tap on a row asks the grown-ups' check first";
    EXPECT_EQ(requests("sendData/moreappsClick"), 0u);
    ASSERT_TRUE(solveGate());
    wait(500);
    EXPECT_EQ(opened().size(), 1u);
    // Position 2 is campaign 33 with game 103, which shows that the tapped row was reported.
    EXPECT_EQ(requests("sendData/moreappsClick&id_campaign=33&game_id=103"), 1u);
}

TEST_F(Window, HeldArrowScrollsAndRecyclesRows) {
    startFilled();
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    auto down = window().view().skin().getChildByName("btnDown")->getBounds(&stage()).center();
    stage().pointerDown(down.x, down.y);
    wait(2000);
    stage().pointerUp(down.x, down.y);
    wait(1000);
    // Two seconds are enough to reach the last of the 13 entries. Row 0 has gone, since its clip
    // is used for another position.
    EXPECT_NE(window().view().rowShowing(12), nullptr);
    EXPECT_EQ(window().view().rowShowing(0), nullptr);
    EXPECT_TRUE(window().view().skin().getChildByName("btnUp")->visible());
    // Pressing and releasing on the arrow must not count as a tap on a row.
    EXPECT_TRUE(opened().empty());
}

TEST_F(Window, RowsScrolledBackShowTheSamePictureFromTheSameIconDrawings) {
    startFilled();
    OrbiCast::showMoreGamesApp(&stage());
    wait(100);
    engine::HeadlessTarget out(stage());
    // Lets time pass one frame at a time and draws after each, because a single long wait would
    // skip the pictures in between.
    auto frames = [&](double ms) {
        for (double t = 0; t < ms; t += app_->runtime().frameInterval()) {
            wait(app_->runtime().frameInterval());
            out.renderer().renderIfChanged();
        }
    };
    // Finds the arrow, holds it for the given time, then leaves 300 ms for the list to settle.
    auto hold = [&](const char* arrow, double ms) {
        auto at = window().view().skin().getChildByName(arrow)->getBounds(&stage()).center();
        stage().pointerDown(at.x, at.y);
        frames(ms);
        stage().pointerUp(at.x, at.y);
        frames(300);
    };
    // Gives the drawing behind the row's icon, or null if the position is not shown. Equal results
    // mean the same drawing object, not merely an equal picture.
    auto iconShown = [&](int position) {
        auto* row = window().view().rowShowing(position);
        auto icon = row ? engine::findByPath<engine::Shape>(*row, "ico.icon") : nullptr;
        return icon ? icon->drawing() : nullptr;
    };
    frames(100);
    SDL_Surface* shown = out.snapshot();
    // A copy, so that drawing and taking another snapshot cannot change it. The copy belongs to
    // the test, which frees it at the end.
    SDL_Surface* before = SDL_DuplicateSurface(shown);
    const auto first = iconShown(0);
    ASSERT_NE(first, nullptr);
    hold("btnDown", 500);
    ASSERT_EQ(window().view().rowShowing(0), nullptr);  // its row clip shows another entry now
    hold("btnUp", 1000);                                // back to the top
    // The row has shown another entry in between and must have the first drawing back, not a newly
    // made one.
    EXPECT_EQ(iconShown(0), first);
    auto d = engine::test::comparePictures(out.snapshot(), before);
    // Not one pixel may differ. The message names the first that does, with both colours in hex.
    EXPECT_EQ(d.count, 0) << "first at (" << d.x << ", " << d.y << ") " << std::hex << d.got << " instead of "
                          << d.want;
    SDL_FreeSurface(before);
}

}  // namespace
