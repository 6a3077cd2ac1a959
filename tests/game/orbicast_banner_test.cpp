// The promotion banner built by a placed banner area: its layout from the area's size, the carousel's pause in
// the background, impressions per build, and what taking the area off the screen closes.
#include <algorithm>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "game/orbicast/Frame1.h"
#include "game/orbicast/OrbicastClip.h"
#include "orbicast_world.h"

using namespace lullen;
using lullen::game::OrbiCast;

namespace {

// Checks the promotion banner through a running app: place() starts the app and the client, waits
// for the authorization and puts an area of the chosen size on the stage, where the banner is then
// built. The tests read the result from the static state of OrbiCast, from the area itself and
// from the requests counted by the local service. A test that needs another campaign set has to
// serve it before place(), because the client fetches the set during that call. Waits are in
// milliseconds and follow a carousel that moves on about every 5 s.
class Banner : public test_support::PromoWorld {
protected:
    // Places a banner area of the given size once the first campaign set is in, and waits for the build.
    std::shared_ptr<game::Orbicast> place(double width, double height) {
        startApp();
        startClient();
        EXPECT_TRUE(waitFor([] { return OrbiCast::authState() == 1; }, 3000));
        auto clip = std::dynamic_pointer_cast<game::Orbicast>(app_->runtime().library().create("Orbicast"));
        // The size is given as a scale of a 780 by 300 clip: a 390 by 150 area gets 0.5 on both
        // axes, a 300 by 780 one about 0.38 and 2.6. It is set before addChild() so that the build
        // finds the final size.
        clip->setScaleX(width / 780);
        clip->setScaleY(height / 300);
        clip->setPosition(100, 100);
        stage().addChild(clip);
        wait(300);
        return clip;
    }
    // Gives null while no banner is built, so callers assert on the result first. The pointer does
    // not own the child and is valid only while the banner keeps it.
    engine::DisplayObject* iconContainer() {
        auto* base = OrbiCast::bannerBase();
        return base ? base->getChildByName("iconCont").get() : nullptr;
    }
};

// The size of the placed area, then the position and width its icon container must get within its
// parent.
struct Area {
    double width, height;
    double contX, contY, contWidth;
};
void PrintTo(const Area& c, std::ostream* os) { *os << c.width << "x" << c.height; }
class Layout : public Banner, public ::testing::WithParamInterface<Area> {};
TEST_P(Layout, TheAreaGivesTheIconContainer) {
    auto clip = place(GetParam().width, GetParam().height);
    auto* cont = iconContainer();
    ASSERT_NE(cont, nullptr);
    EXPECT_DOUBLE_EQ(cont->x(), GetParam().contX);
    EXPECT_DOUBLE_EQ(cont->y(), GetParam().contY);
    EXPECT_DOUBLE_EQ(cont->width(), GetParam().contWidth);
    // The scale, 0.5 for the 390 by 150 area, is back at 1 after the build: the size has gone into
    // the layout instead.
    EXPECT_DOUBLE_EQ(clip->scaleX(), 1);
    EXPECT_FALSE(clip->getChildByName("orbicast_btn")->visible());
}
// Halving an area halves its layout: 780 by 300 gives 20, 20, 742 and 390 by 150 gives 10, 10,
// 371. The last two are the same pair for upright areas.
INSTANTIATE_TEST_SUITE_P(Areas, Layout,
                         ::testing::Values(Area{390, 150, 10, 10, 371}, Area{780, 300, 20, 20, 742},
                                           Area{300, 780, 18, 28, 264}, Area{150, 390, 9, 14, 132}));

TEST_F(Banner, AStripReportsItsSetWithIntegerIds) {
    servePromoFile("auth.json", R"({"success":true,"master_id":5,"banner_version":1,"banners":{"total":3,"games":[)"
                                R"({"game_id":"101","campaign_id":"31","icon":"a.png","name":"A"},)"
                                R"({"game_id":"x","campaign_id":"32.5","icon":"b.png","name":"B"},)"
                                R"({"game_id":103,"campaign_id":33,"icon":"c.png","name":"C"}]}})");
    auto clip = place(780, 300);
    // One request reports the whole set as campaign_game pairs. The texts "31" and "101" count as
    // numbers, while "32.5" and "x" become 0, so the second game is reported as 0_0 and keeps its
    // place.
    EXPECT_EQ(requests("sendData/impression&id_campaigns=31_101,0_0,33_103&master_id=5&"), 1u);
}

// Without a total the set counts as long as its list: every game in it is shown.
TEST_F(Banner, AStripWithoutATotalShowsEveryGame) {
    servePromoFile("auth.json", R"({"success":true,"master_id":5,"banner_version":1,"banners":{"games":[)"
                                R"({"game_id":101,"campaign_id":31,"icon":"a.png","name":"A"},)"
                                R"({"game_id":102,"campaign_id":32,"icon":"b.png","name":"B"},)"
                                R"({"game_id":103,"campaign_id":33,"icon":"c.png","name":"C"}]}})");
    auto clip = place(780, 300);
    // The cast of a null pointer is null too, so the assertion below covers both a banner that was
    // not built and a container of another type.
    auto* cont = dynamic_cast<engine::DisplayObjectContainer*>(iconContainer());
    ASSERT_NE(cont, nullptr);
    auto icons = std::count_if(cont->children().begin(), cont->children().end(),
                               [](const auto& c) { return dynamic_cast<game::Frame1*>(c.get()) != nullptr; });
    EXPECT_EQ(icons, 3);
}

TEST_F(Banner, TheCarouselRestsInTheBackground) {
    auto clip = place(780, 300);
    std::string first = OrbiCast::bannerGame();
    ASSERT_FALSE(first.empty());
    app_->runtime().setActive(false);
    app_->runtime().lifecycle().dispatch(engine::events::Deactivate);
    // At 5 s a game, a carousel still running would now show the third game. A wait of about 15 s
    // would prove nothing, since three games bring it back to the first.
    wait(12000);
    EXPECT_EQ(OrbiCast::bannerGame(), first);
    app_->runtime().setActive(true);
    app_->runtime().lifecycle().dispatch(engine::events::Activate);
    wait(5100);
    EXPECT_NE(OrbiCast::bannerGame(), first);
}

TEST_F(Banner, EveryBuildReportsItsGamesAgain) {
    auto clip = place(780, 300);
    std::string first = OrbiCast::bannerGame();
    // bannerGame() has the form campaign_game, so "31_101" gives "31". The "&" after it in the
    // searches keeps 31 from matching a longer number.
    auto campaign = first.substr(0, first.find('_'));
    EXPECT_EQ(requests("sendData/impression&id_campaign=" + campaign + "&"), 1u);
    wait(15100);  // round the three games and back to the first
    EXPECT_EQ(OrbiCast::bannerGame(), first);
    EXPECT_EQ(requests("sendData/impression&id_campaign=" + campaign + "&"), 1u);
    // Three games give three reports, although the first game has been shown twice by now.
    EXPECT_EQ(requests("sendData/impression&id_campaign="), 3u);
    // A new showing swaps in the next set and builds again.
    clip->show();
    wait(300);
    EXPECT_EQ(requests("sendData/impression&id_campaign="), 4u);
}

TEST_F(Banner, TakingTheAreaOffTheScreenClosesTheWindow) {
    auto clip = place(780, 300);
    OrbiCast::showMoreGamesApp(&stage());
    ASSERT_TRUE(window().isOpen());
    int dismissed = 0;
    OrbiCast::DISPACHER().addEventListener(
        OrbiCast::MOREAPPS_DISMISSED, [&](engine::Event&) { ++dismissed; }, scope_);
    // The test still holds the clip, so what follows comes from leaving the stage and not from the
    // clip's destruction.
    stage().removeChild(clip.get());
    EXPECT_FALSE(window().isOpen());
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(OrbiCast::bannerBase(), nullptr);
    EXPECT_EQ(game::Orbicast::getInstance(stage()), nullptr);
}

}  // namespace
