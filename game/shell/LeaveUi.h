#pragma once
// The leave and resume dialog between the game and the device's lifecycle: the back and menu keys
// open its leave panel ("exit the game?"), a trip to the background mutes the game and leaves its
// resume panel up until the player taps it. While it is up it carries a promotion banner and keeps
// the ad banner hidden.
#include <limits>
#include <memory>

#include "engine/display/MovieClip.h"

namespace lullen::engine {
class KeyboardEvent;
class Runtime;
}  // namespace lullen::engine

namespace lullen::game {

class AdMobAsV3;

/// What the dialog asks of the document.
class LeaveUiDocument {
public:
    virtual ~LeaveUiDocument() = default;
    /// A full-screen advert (or the preloader's first seconds) takes the foreground: leaving is expected.
    virtual bool preloaderActive() const = 0;
    /// The next trip to the background is announced (a promotion click or the second network's advert).
    virtual bool chartBoostInterstitial() const = 0;
    virtual void setChartBoostInterstitial(bool on) = 0;
    /// Game sound off, or the music back on.
    virtual void activateSound(bool on) = 0;
    /// The ad manager, or null.
    virtual AdMobAsV3* adManager() = 0;
};

/// The dialog's size on the stage and its ratios to the 800 × 480 design size of the panels.
struct LeaveUiSize {
    int width = 0, height = 0;
    double widthRatio = 1, heightRatio = 1;
};
/// With neither size given (0) the dialog takes 95 % of the stage's width; a missing side follows
/// from the other one in the design's proportions. Sides are cut to whole units.
LeaveUiSize leaveUiSize(double stageWidth, int uiWidth, int uiHeight);

/// Where the promotion banner goes in the dialog, in dialog units (the promotion client's `show`).
struct LeaveUiBanner {
    double x, y, width, height;
    double containerX, containerY, containerWidth, containerHeight, thumbSize;
};
LeaveUiBanner leaveUiBanner(const LeaveUiSize& size);

/// The class "LeaveUi": the panels `leave_ui` (text `exit`, buttons `leaveui_yes`, `leaveui_no`) and
/// `resume_ui` (text `resume`, button `ok`).
class LeaveUi : public engine::MovieClip {
public:
    static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
    static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
    static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
    static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";
    static constexpr int kDesignWidth = 800, kDesignHeight = 480;
    /// The priority at which the dialog keeps the back key from closing the app: ahead of every other key
    /// listener (an advert's, the more-games window's), so that none of them can stop the key before it.
    static constexpr int kBackKeyPriority = std::numeric_limits<int>::max();

    /// The dialog for `rt`'s stage and the document `mc`, with its parts from the symbol library. It listens
    /// to the keys and the lifecycle from now on, for as long as it lives. Sizes of 0 are derived.
    static std::shared_ptr<LeaveUi> create(engine::Runtime& rt, LeaveUiDocument& mc, int uiWidth = 0, int uiHeight = 0);
    LeaveUi(engine::Runtime& rt, LeaveUiDocument& mc, int uiWidth, int uiHeight);

    /// The resume panel is up.
    bool resumeOn() const { return resumeOn_; }
    /// The app is in the background (from a deactivation to the next activation).
    bool backgroundMode() const { return backgroundMode_; }
    const LeaveUiSize& size() const { return size_; }

protected:
    void onConstruct() override;
    void onAddedToStage() override;
    void onRemovedFromStage() override;

private:
    void deactivated();
    void keyPressed(engine::KeyboardEvent& e);
    void putOnStage();
    void showResume();
    void showLeave();
    void resume();
    void no();
    void showBanner();
    void setAdBannerVisible(bool visible);
    std::shared_ptr<engine::MovieClip> panel(const char* name) const;

    engine::Runtime& rt_;
    LeaveUiDocument& mc_;
    LeaveUiSize size_;
    double stageWidth_, stageHeight_;
    bool resumeOn_ = false;
    bool backgroundMode_ = false;
};

}  // namespace lullen::game
