// The level host: the hand-over behind the curtain, the advert break before level 4, the star burst
// and the more-games button, on the real document and library with a manual clock.
#include <gtest/gtest.h>

#include "shell_app_world.h"

using namespace lullen;
using namespace lullen::game;

namespace {

class HostTest : public ShellAppTest {
protected:
    void SetUp() override {
        start(1);
        waitFor([&] { return host_->bgClip() != nullptr; }, 3000);
    }
    std::string levelClass() {
        auto* l = host_->bgClip();
        return l && l->definition() ? l->definition()->className : "";
    }
    engine::DisplayObject& part(const std::string& name) {
        auto p = host_->getChildByName(name);
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
};

TEST_F(HostTest, HandOverSwapsTheLevelUnderTheCurtain) {
    EXPECT_EQ(levelClass(), "level1");
    auto& curtain = part("screen_mc");
    EXPECT_DOUBLE_EQ(curtain.y(), -993.75);
    host_->setLev(2);
    host_->removefun();
    wait(400);
    EXPECT_EQ(levelClass(), "level1");  // the curtain is still coming down
    EXPECT_LT(curtain.y(), 354);
    wait(110);
    EXPECT_EQ(levelClass(), "level2");
    EXPECT_DOUBLE_EQ(curtain.y(), 354);
    wait(450);
    EXPECT_DOUBLE_EQ(curtain.y(), 354);  // it lifts 500 ms after the swap
    wait(1100);
    EXPECT_DOUBLE_EQ(curtain.y(), -993.75);
}

TEST_F(HostTest, BreakBeforeLevelFourShowsNoCurtain) {
    auto& curtain = part("screen_mc");
    host_->setLev(4);
    host_->removefun();
    // Without adverts the level goes at once and the document comes back through "levelup1".
    EXPECT_EQ(host_->currentLabel(), "gamepage");
    EXPECT_DOUBLE_EQ(curtain.y(), -993.75);
    wait(600);
    EXPECT_DOUBLE_EQ(curtain.y(), -993.75);
    EXPECT_FALSE(rt().tweens().isTweening(&curtain));
}

TEST_F(HostTest, LevelNumbersAboveSixteenChangeNothing) {
    host_->setLev(17);
    host_->removefun();
    wait(2000);
    EXPECT_EQ(levelClass(), "level1");
    EXPECT_DOUBLE_EQ(part("screen_mc").y(), -993.75);
}

TEST_F(HostTest, SecondBurstDuringABurstPlaysNoSound) {
    auto& mixer = host_->sound().mixer();
    int before = mixer.startedCount("starmc");
    host_->blastFun();
    auto* blast = dynamic_cast<engine::MovieClip*>(&part("blast_mc"));
    ASSERT_NE(blast, nullptr);
    EXPECT_EQ(blast->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(blast->x(), 632);
    wait(200);
    int frame = blast->currentFrame();
    host_->blastFun();
    EXPECT_EQ(mixer.startedCount("starmc"), before + 1);
    EXPECT_EQ(blast->currentFrame(), frame);
    wait(1100);  // the burst's last frame parks it
    EXPECT_EQ(blast->currentFrame(), 1);
    EXPECT_DOUBLE_EQ(blast->x(), -624);
    EXPECT_DOUBLE_EQ(blast->y(), 626);
    host_->blastFun();
    EXPECT_EQ(mixer.startedCount("starmc"), before + 2);
}

TEST_F(HostTest, MoreGamesButtonByLevelNumber) {
    struct Case {
        int lev;
        bool shown;
        double x, y;
    };
    const Case cases[] = {{2, false, 94, 57}, {3, false, 94, 57}, {5, false, 94, 57}, {12, true, 94, 57},
                          {6, true, 809, 66}, {11, true, 94, 57}, {7, true, 94, 57},  {8, true, 334, 66}};
    auto& more = part("more_btn");
    EXPECT_FALSE(more.visible());  // level 1
    for (const auto& c : cases) {
        host_->setLev(c.lev);
        host_->removefun();
        wait(600);
        EXPECT_EQ(more.visible(), c.shown) << "level " << c.lev;
        EXPECT_DOUBLE_EQ(more.x(), c.x) << "level " << c.lev;
        EXPECT_DOUBLE_EQ(more.y(), c.y) << "level " << c.lev;
        wait(1500);
    }
}

}  // namespace

namespace {

TEST_F(HostTest, RemovedLevelsTimersNeverAct) {
    // Level 1 shows its arrow 1000 ms after it was created; removed before that, it never does.
    auto old = std::static_pointer_cast<engine::MovieClip>(host_->bgClip()->shared_from_this());
    auto arrow = old->getChildByName("arrow_mc");
    ASSERT_NE(arrow, nullptr);
    ASSERT_FALSE(arrow->visible());
    // A listener the level owns for leaving the stage still hears it: the level leaves the stage before
    // its scope is cancelled.
    int leftStage = 0;
    old->addEventListener(
        engine::events::RemovedFromStage, [&](engine::Event&) { ++leftStage; }, old->scope());
    host_->setLev(2);
    host_->removefun();
    wait(2000);
    EXPECT_EQ(levelClass(), "level2");
    EXPECT_EQ(leftStage, 1);
    EXPECT_EQ(old->stage(), nullptr);
    EXPECT_FALSE(arrow->visible());
    EXPECT_EQ(old->scope().activeCount(), 0u);
}

}  // namespace

TEST_F(HostTest, TheFinalScreensServicesAsTheScenesSeeThem) {
    LevelHost& services = *host_;
    EXPECT_EQ(services.moreGamesButton(), &part("more_btn"));
    ASSERT_NE(services.adManager(), nullptr);
    EXPECT_EQ(services.chartBoost(), nullptr);  // the second network never reports ready in this build
    EXPECT_FALSE(services.chartBoostInterstitial());
    services.setChartBoostInterstitial(true);
    EXPECT_EQ(host_->field("chartBoostInterstitial"), engine::ScenarioValue{true});
    services.goToStartPage();
    EXPECT_EQ(host_->currentLabel(), "startpage");
}

TEST_F(HostTest, TheStartPageDropsTheLevelItLeaves) {
    // Level 1 shows its arrow 1000 ms after it was created; sent to the start page before that, it
    // never does, and the host no longer holds it.
    auto old = std::static_pointer_cast<engine::MovieClip>(host_->bgClip()->shared_from_this());
    auto arrow = old->getChildByName("arrow_mc");
    ASSERT_NE(arrow, nullptr);
    std::weak_ptr<engine::MovieClip> gone = old;
    old.reset();
    host_->goToStartPage();
    EXPECT_EQ(host_->bgClip(), nullptr);
    EXPECT_EQ(host_->currentLabel(), "startpage");
    wait(1500);
    EXPECT_FALSE(arrow->visible());
    EXPECT_TRUE(gone.expired());
}
