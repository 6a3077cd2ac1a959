// The leave and resume dialog on the real document, library, string tables and mixer (SDL's dummy
// audio driver), with a manual clock: its size rules and banner place, the keys, the trips to the
// background and back, and its buttons as a finger presses them.
#include <gtest/gtest.h>

#include "engine/display/PathLookup.h"
#include "engine/text/TextField.h"
#include "game/shell/LeaveUi.h"
#include "shell_app_world.h"

using namespace lullen;
using namespace lullen::game;

namespace {

TEST(LeaveUiSize, FollowsTheStageOrTheGivenSide) {
    struct Case {
        double stageWidth;
        int width, height;
        int wantWidth, wantHeight;
    };
    const Case cases[] = {
        {1280, 0, 0, 1216, 729},  // 0.95 × 1280, then 1216 × 480 / 800 = 729.6 cut to 729
        {1000, 0, 0, 950, 570},     {1280, 600, 0, 600, 360},
        {1280, 0, 300, 500, 300},   {1280, 0, 100, 166, 100},  // 800 × 100 / 480 = 166.7 cut to 166
        {1280, 500, 500, 500, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stageWidth << " " << c.width << "x" << c.height);
        LeaveUiSize s = leaveUiSize(c.stageWidth, c.width, c.height);
        EXPECT_EQ(s.width, c.wantWidth);
        EXPECT_EQ(s.height, c.wantHeight);
        EXPECT_DOUBLE_EQ(s.widthRatio, c.wantWidth / 800.0);
        EXPECT_DOUBLE_EQ(s.heightRatio, c.wantHeight / 480.0);
    }
}

class LeaveUiTest : public ShellAppTest {
protected:
    /// The game on level 1 (`startLevel`) or at its boot (0), with the dialog's events recorded.
    void begin(int startLevel) {
        start(startLevel);
        ui_ = host_->leaveui();
        ASSERT_NE(ui_, nullptr);
        for (const char* t : {LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN, LeaveUi::EVENT_RESUME_CLOSE,
                              LeaveUi::EVENT_LEAVE_CLOSE})
            ui_->addEventListener(
                t, [this](engine::Event& e) { events_.push_back(e.type()); }, scope_);
        if (startLevel) wait(200);
    }
    platform::Mixer& mixer() { return host_->sound().mixer(); }
    bool shown() { return ui_->parent() == &rt().stage() && ui_->visible(); }
    engine::DisplayObject& part(const std::string& path) {
        auto p = engine::findByPath(*ui_, path);
        EXPECT_NE(p, nullptr) << path;
        return p ? *p : *ui_;
    }
    /// A press and release where the part is drawn, as a finger makes them.
    void tap(const std::string& path) {
        auto at = part(path).getBounds(nullptr).center();
        rt().stage().pointerDown(at.x, at.y);
        rt().stage().pointerUp(at.x, at.y);
    }
    /// A looping game sound, so that muting shows.
    void startLoop() {
        host_->commonSnd("wat1");
        ASSERT_TRUE(mixer().isPlaying("wat1"));
    }

    LeaveUi* ui_ = nullptr;
    std::vector<std::string> events_;
    engine::Scope scope_;
};

TEST_F(LeaveUiTest, HiddenOffStageUntilNeeded) {
    begin(1);
    EXPECT_EQ(ui_->parent(), nullptr);
    EXPECT_FALSE(ui_->visible());
    EXPECT_FALSE(ui_->resumeOn());
    EXPECT_FALSE(ui_->backgroundMode());
    EXPECT_EQ(ui_->size().width, 1216);
    EXPECT_EQ(ui_->size().height, 729);
}

TEST_F(LeaveUiTest, BackKeyOpensTheLeavePanelCentredOnTopAndKeepsTheAppRunning) {
    begin(1);
    startLoop();
    EXPECT_FALSE(rt().stage().key(engine::DeviceKey::Back));  // the default action is suppressed
    ASSERT_TRUE(shown());
    EXPECT_EQ(rt().stage().children().back().get(), ui_);
    EXPECT_DOUBLE_EQ(ui_->x(), 32);
    EXPECT_DOUBLE_EQ(ui_->y(), 19.5);
    auto& leave = part("leave_ui");
    EXPECT_TRUE(leave.visible());
    EXPECT_FALSE(part("resume_ui").visible());
    EXPECT_DOUBLE_EQ(leave.scaleX(), 1216 / 800.0);
    EXPECT_DOUBLE_EQ(leave.scaleY(), 729 / 480.0);
    EXPECT_EQ(events_, std::vector<std::string>{LeaveUi::EVENT_LEAVE_OPEN});
    EXPECT_TRUE(mixer().isPlaying("wat1"));  // the back key leaves the sound alone
    // The leave panel's texts, one line each, in their case modes.
    struct Text {
        const char* path;
        const char* want;
    };
    for (const Text& t : {Text{"leave_ui.exit", "Exit the game?"}, Text{"leave_ui.leaveui_yes.yes", "YES"},
                          Text{"leave_ui.leaveui_no.no", "NO"}}) {
        auto* f = dynamic_cast<engine::TextField*>(&part(t.path));
        ASSERT_NE(f, nullptr) << t.path;
        EXPECT_EQ(f->text(), t.want);
        EXPECT_EQ(f->numLines(), 1);
    }
}

TEST_F(LeaveUiTest, EachKeyAsThePlayerPressesIt) {
    struct Case {
        engine::DeviceKey key;
        bool opens, suppressed, mutes;
    };
    const Case cases[] = {
        {engine::DeviceKey::Back, true, true, false},
        {engine::DeviceKey::Menu, true, false, false},
        {engine::DeviceKey::Search, false, false, false},
        {engine::DeviceKey::Other, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.key));
        begin(1);
        startLoop();
        EXPECT_EQ(!rt().stage().key(c.key), c.suppressed);
        EXPECT_EQ(shown(), c.opens);
        EXPECT_EQ(part("leave_ui").visible() && shown(), c.opens);
        EXPECT_EQ(mixer().isPlaying("wat1"), !c.mutes);
        EXPECT_EQ(events_.size(), c.opens ? 1u : 0u);
        events_.clear();
        app_.reset();
    }
}

// A layer over the game (an advert, the more-games window, a grown-ups' check) answers the keys ahead of
// the dialog, at any priority below the dialog's guard, and stops them; the back key's default action
// stays the dialog's all the same.
TEST_F(LeaveUiTest, TheBackKeyNeverClosesTheAppWhicheverLayerAnswersIt) {
    begin(1);
    int answered = 0;
    rt().stage().addEventListener(
        engine::events::KeyDown,
        [&answered](engine::Event& e) {
            ++answered;
            e.stopImmediatePropagation();
        },
        scope_, engine::ListenOptions{false, LeaveUi::kBackKeyPriority - 1});
    EXPECT_FALSE(rt().stage().key(engine::DeviceKey::Back));
    EXPECT_TRUE(rt().stage().key(engine::DeviceKey::Menu));  // only the back key has a default to keep
    EXPECT_EQ(answered, 2);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(events_.empty());
}

TEST_F(LeaveUiTest, BackgroundMutesAndShowsTheResumePanelUntilItIsTapped) {
    begin(1);
    startLoop();
    rt().setActive(false);
    EXPECT_TRUE(ui_->backgroundMode());
    ASSERT_TRUE(shown());
    EXPECT_TRUE(ui_->resumeOn());
    EXPECT_TRUE(part("resume_ui").visible());
    EXPECT_FALSE(part("leave_ui").visible());
    EXPECT_FALSE(mixer().isPlaying("wat1"));
    auto* ok = dynamic_cast<engine::TextField*>(&part("resume_ui.resumeui_ok.ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");

    rt().setActive(true);  // coming back changes nothing but the flag
    wait(2000);
    EXPECT_FALSE(ui_->backgroundMode());
    EXPECT_TRUE(shown());
    EXPECT_TRUE(ui_->resumeOn());
    EXPECT_FALSE(mixer().isPlaying(SoundManager::kMusic));

    tap("resume_ui.card");  // anywhere on the panel
    EXPECT_FALSE(shown());
    EXPECT_FALSE(ui_->resumeOn());
    EXPECT_TRUE(mixer().isPlaying(SoundManager::kMusic));
    EXPECT_EQ(events_, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_RESUME_CLOSE}));
}

TEST_F(LeaveUiTest, AnAnnouncedTripIsSparedOnceAndClearsTheFlag) {
    begin(1);
    startLoop();
    host_->setChartBoostInterstitial(true);
    rt().setActive(false);
    EXPECT_TRUE(ui_->backgroundMode());
    EXPECT_FALSE(shown());
    EXPECT_TRUE(mixer().isPlaying("wat1"));
    EXPECT_FALSE(host_->chartBoostInterstitial());
    rt().setActive(true);
    EXPECT_FALSE(ui_->backgroundMode());
    rt().setActive(false);  // the next trip is not announced
    EXPECT_TRUE(shown());
    EXPECT_TRUE(ui_->resumeOn());
    EXPECT_FALSE(mixer().isPlaying("wat1"));
}

TEST_F(LeaveUiTest, ThePreloadersFirstSecondsSpareTheTrip) {
    begin(0);
    wait(1000);
    ASSERT_TRUE(host_->preloaderActive());
    rt().setActive(false);
    EXPECT_TRUE(ui_->backgroundMode());
    EXPECT_FALSE(shown());
    rt().setActive(true);
    EXPECT_FALSE(ui_->backgroundMode());
    wait(4500);  // the minimum time is over: the next trip shows the panel
    ASSERT_FALSE(host_->preloaderActive());
    rt().setActive(false);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(ui_->resumeOn());
}

TEST_F(LeaveUiTest, BackOverTheResumePanelThenNoLeavesTheSoundOff) {
    begin(1);
    startLoop();
    rt().setActive(false);
    rt().setActive(true);
    rt().stage().key(engine::DeviceKey::Back);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(ui_->resumeOn());
    EXPECT_TRUE(part("leave_ui").visible());
    EXPECT_FALSE(part("resume_ui").visible());
    tap("leave_ui.leaveui_no");
    EXPECT_FALSE(shown());
    EXPECT_FALSE(ui_->resumeOn());
    EXPECT_FALSE(mixer().isPlaying("wat1"));
    EXPECT_FALSE(mixer().isPlaying(SoundManager::kMusic));
    EXPECT_FALSE(rt().exitRequested());
    EXPECT_EQ(events_, (std::vector<std::string>{LeaveUi::EVENT_RESUME_OPEN, LeaveUi::EVENT_LEAVE_OPEN,
                                                 LeaveUi::EVENT_LEAVE_CLOSE}));
}

TEST_F(LeaveUiTest, BackgroundOverTheLeavePanelSwitchesToTheResumePanel) {
    begin(1);
    rt().stage().key(engine::DeviceKey::Menu);
    rt().setActive(false);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(ui_->resumeOn());
    EXPECT_TRUE(part("resume_ui").visible());
    EXPECT_FALSE(part("leave_ui").visible());
}

TEST_F(LeaveUiTest, YesAsksTheAppToExitAndExitingTurnsTheSoundOff) {
    begin(1);
    startLoop();
    rt().stage().key(engine::DeviceKey::Back);
    tap("leave_ui.leaveui_yes");
    EXPECT_TRUE(rt().exitRequested());
    EXPECT_TRUE(mixer().isPlaying("wat1"));  // until the app is exiting
    rt().lifecycle().dispatch(engine::events::Exiting);
    EXPECT_FALSE(mixer().isPlaying("wat1"));
}

TEST_F(LeaveUiTest, ThePromotionBannerGoesBelowTheButtonsInsideTheDialog) {
    begin(1);
    rt().stage().key(engine::DeviceKey::Back);
    const LeaveUiBanner b = leaveUiBanner(ui_->size());
    // The place in design units (206, 300, 386 × 148) times the ratios 1.52 and 1.51875.
    EXPECT_NEAR(b.x, 313.12, 1e-9);
    EXPECT_NEAR(b.y, 455.625, 1e-9);
    EXPECT_NEAR(b.width, 586.72, 1e-9);
    EXPECT_NEAR(b.height, 224.775, 1e-9);
    // The icon strip of the 780 × 300 reference, scaled to the banner and then by the ratios.
    EXPECT_NEAR(b.containerX, 20 * 386.0 / 780 * 1.52, 1e-9);
    EXPECT_NEAR(b.containerY, 20 * 148.0 / 300 * 1.51875, 1e-9);
    EXPECT_NEAR(b.containerWidth, 742 * 386.0 / 780 * 1.52, 1e-9);
    EXPECT_NEAR(b.containerHeight, 264 * 148.0 / 300 * 1.51875, 1e-9);
    EXPECT_NEAR(b.thumbSize, 242 * 386.0 / 780 * 1.52, 1e-9);
    // The drawn buttons stay clear of it, and it stays inside the dialog.
    for (const char* button : {"leave_ui.leaveui_yes", "leave_ui.leaveui_no", "resume_ui.resumeui_ok"}) {
        engine::Rect r = part(button).getBounds(ui_);
        EXPECT_LT(r.y + r.height, b.y) << button;
    }
    EXPECT_LE(b.x + b.width, ui_->size().width);
    EXPECT_LE(b.y + b.height, ui_->size().height);
}

}  // namespace
