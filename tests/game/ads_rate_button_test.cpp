// The rate-us button hides itself when the player rates through the dialog, wherever the dialog came from.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/display/PathLookup.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/RateBoxExample.h"
#include "game/game_time.h"
#include "game/parentgate/CheckOnShow.h"
#include "game/parentgate/GrownUpCheck.h"
#include "game/run/GameApp.h"
#include "game/shell/Mainclass.h"

using namespace lullen;
using namespace lullen::game;

namespace {

TEST(RateUsButton, HidesWhenThePlayerRates) {
    auto dir = std::filesystem::temp_directory_path() / ("lullen-rate-button-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Options o;
    o.dataDir = (dir / "data").string();
    o.documentsDir = (dir / "docs").string();
    o.homeDir = dir.string();
    o.consentBase = "http://127.0.0.1:9/";  // nothing listens: the consent defaults apply
    o.ads = "local";
    o.headless = true;
    {
        GameApp app(o, std::make_unique<engine::ManualClock>());
        auto* host = dynamic_cast<Mainclass*>(app.document());
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(test_support::runGameUntil(
            app, [&] { return host->currentLabel() == "startpage"; }, 20000));
        auto button = host->getChildByName("rateus_btn");
        ASSERT_NE(button, nullptr);
        button->setVisible(true);  // as on a later visit of the menu
        // The button's own click opens the dialog.
        engine::Event click(engine::events::Click);
        button->dispatchEvent(click);
        auto* dialog = host->rateBox()->shownDialog();
        ASSERT_NE(dialog, nullptr);
        auto rate = dialog->getChildByName("rate_btn");
        ASSERT_NE(rate, nullptr);
        engine::Event press(engine::events::Click);
        rate->dispatchEvent(press);
        EXPECT_EQ(host->rateBox()->shownDialog(), nullptr);
        // The store page waits for the grown-ups' check: not rated yet.
        auto* check = checkOnShow(app.registry());
        ASSERT_NE(check, nullptr);
        EXPECT_TRUE(button->visible());
        auto pressKey = [&](const std::string& path) {
            engine::Event key(engine::events::Click);
            engine::findByPath(*check->clip(), path)->dispatchEvent(key);
        };
        for (char d : std::to_string(check->answer())) pressKey("key." + std::string(1, d));
        pressKey("ok");
        EXPECT_FALSE(button->visible());
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
