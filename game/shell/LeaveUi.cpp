/*
 * Sizes, places and drives the dialog that answers the back and menu keys and the app's trips to
 * the background. Listeners set up at construction stay in place between showings; a key or a
 * deactivation puts the dialog on the stage and picks one of its two panels. Entering the stage
 * places the dialog, asks for the promotion banner and hides the ad banner, and leaving the stage
 * brings the ad banner back. The document supplies the sound switch and the flags that tell an
 * expected departure from one that calls for the resume panel.
 */
#include "game/shell/LeaveUi.h"

#include <cstdio>
#include <stdexcept>

#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/StageAdPresenter.h"
#include "game/orbicast/OrbiCast.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// The promotion banner's place in the panels' design units, and its icon strip in the banner's own
// 780 × 300 reference.
constexpr double kBannerX = 206, kBannerY = 300, kBannerWidth = 386, kBannerHeight = 148;
constexpr double kReferenceWidth = 780, kReferenceHeight = 300;
constexpr double kStripX = 20, kStripY = 20, kStripWidth = 742, kStripHeight = 264, kThumb = 242;
// The dim layer's size as the library draws it: the design stage.
constexpr double kShieldWidth = 1280, kShieldHeight = 768;
}  // namespace

// Works the missing side out from the other and then both ratios. On a 1280 wide stage with 0 and
// 0 given, the width is 1216 and the height 1216 × 480 / 800 = 729.6, cut to 729. When both sides
// are given they stand as they are, even out of proportion.
LeaveUiSize leaveUiSize(double stageWidth, int uiWidth, int uiHeight) {
    LeaveUiSize s;
    s.width = uiWidth;
    s.height = uiHeight;
    if (s.width == 0 && s.height == 0) s.width = static_cast<int>(stageWidth * 0.95);
    if (s.height == 0)
        s.height = static_cast<int>(double(s.width) * LeaveUi::kDesignHeight / LeaveUi::kDesignWidth);
    else if (s.width == 0)
        s.width = static_cast<int>(double(LeaveUi::kDesignWidth) * s.height / LeaveUi::kDesignHeight);
    // The ratios come from the cut sides, so they can differ slightly: 1216 / 800 = 1.52 against
    // 729 / 480 = 1.51875. Each axis therefore keeps its own ratio.
    s.widthRatio = double(s.width) / LeaveUi::kDesignWidth;
    s.heightRatio = double(s.height) / LeaveUi::kDesignHeight;
    return s;
}

// The strip is scaled twice, from the banner's reference to its place in the design and from there
// to the dialog. At ratio 1 `across` is 386 / 780, about 0.495, so the strip is about 367 wide.
// The thumb is one number for both directions and follows the horizontal scale.
LeaveUiBanner leaveUiBanner(const LeaveUiSize& size) {
    const double across = kBannerWidth / kReferenceWidth * size.widthRatio;
    const double down = kBannerHeight / kReferenceHeight * size.heightRatio;
    return {kBannerX * size.widthRatio,
            kBannerY * size.heightRatio,
            kBannerWidth * size.widthRatio,
            kBannerHeight * size.heightRatio,
            kStripX * across,
            kStripY * down,
            kStripWidth * across,
            kStripHeight * down,
            kThumb * across};
}

// Throws when the library lacks the symbol. The dialog has to be owned by a shared_ptr, because
// putOnStage() hands the stage shared_from_this().
std::shared_ptr<LeaveUi> LeaveUi::create(Runtime& rt, LeaveUiDocument& mc, int uiWidth, int uiHeight) {
    auto& lib = rt.library();
    const SymbolDef* def = lib.find("LeaveUi");
    if (!def) throw std::runtime_error("the symbol library has no LeaveUi");
    auto ui = std::make_shared<LeaveUi>(rt, mc, uiWidth, uiHeight);
    ui->setRuntime(&rt);
    ui->begin(def, &lib);
    return ui;
}

// The stage's size is read once here; placing the dialog and stretching the dim layer both work
// from these copies.
LeaveUi::LeaveUi(Runtime& rt, LeaveUiDocument& mc, int uiWidth, int uiHeight)
    : rt_(rt),
      mc_(mc),
      size_(leaveUiSize(rt.stage().stageWidth(), uiWidth, uiHeight)),
      stageWidth_(rt.stage().stageWidth()),
      stageHeight_(rt.stage().stageHeight()) {
    setName("leaveui");
}

std::shared_ptr<MovieClip> LeaveUi::panel(const char* name) const { return child<MovieClip>(name); }

void LeaveUi::onConstruct() {
    stop();
    // The panels are scaled rather than the dialog itself: the banner's place is worked out with
    // the ratios already in it and would otherwise be scaled twice.
    for (const char* name : {"leave_ui", "resume_ui"}) {
        if (auto p = panel(name)) {
            p->setScaleX(size_.widthRatio);
            p->setScaleY(size_.heightRatio);
        }
    }
    if (auto leave = panel("leave_ui")) {
        if (auto yes = leave->child<DisplayObject>("leaveui_yes"))
            yes->addEventListener(
                events::MouseDown,
                [this](Event&) {
                    platform::logPrintf("[LeaveUi] exit\n");
                    rt_.requestExit();
                },
                scope());
        if (auto no = leave->child<DisplayObject>("leaveui_no"))
            no->addEventListener(
                events::MouseDown, [this](Event&) { this->no(); }, scope());
    }
    if (auto resumePanel = panel("resume_ui"))
        resumePanel->addEventListener(
            events::Click, [this](Event&) { resume(); }, scope());

    auto& life = rt_.lifecycle();
    life.addEventListener(
        events::Deactivate, [this](Event&) { deactivated(); }, scope());
    // Coming back clears just the background flag. The resume panel and resumeOn_ stay as they are
    // until resume() or the leave panel changes them.
    life.addEventListener(
        events::Activate, [this](Event&) { backgroundMode_ = false; }, scope());
    life.addEventListener(
        events::Exiting, [this](Event&) { mc_.activateSound(false); }, scope());
    // The one owner of the back key's default action (closing the app): whoever answers the key, an advert,
    // the more-games window or this dialog, the app is left only by the leave panel's yes.
    rt_.stage().addEventListener(
        events::KeyDown,
        [](Event& e) {
            // The event is not stopped here, so keyPressed() and other listeners can still act on
            // the key.
            if (static_cast<KeyboardEvent&>(e).key == DeviceKey::Back) e.preventDefault();
        },
        scope(), ListenOptions{false, kBackKeyPriority});
    rt_.stage().addEventListener(
        events::KeyDown, [this](Event& e) { keyPressed(static_cast<KeyboardEvent&>(e)); }, scope());
    // A leave panel opened just before an advert came up would wait under it, and greet the child with its
    // big yes when the advert closes: the advert's arrival answers it as "no" does.
    rt_.stage().addEventListener(
        StageAdPresenter::FULL_SCREEN_SHOWN,
        [this](Event&) {
            auto leave = panel("leave_ui");
            if (parent() && leave && leave->visible() && !resumeOn_) no();
        },
        scope());
    setVisible(false);
}

void LeaveUi::onAddedToStage() {
    setVisible(true);
    setPosition((stageWidth_ - size_.width) / 2, (stageHeight_ - size_.height) / 2);
    // The dim layer covers the whole stage, so nothing of the game around the panels takes a press.
    if (auto shield = child<DisplayObject>("shield")) {
        // The dim layer is a child of the dialog, so the dialog's own offset is taken back to
        // start it at the stage's corner. A 1216 × 729 dialog on a 1280 × 768 stage sits at 32,
        // 19.5 and its layer at -32, -19.5.
        shield->setPosition(-x(), -y());
        shield->setScaleX(stageWidth_ / kShieldWidth);
        shield->setScaleY(stageHeight_ / kShieldHeight);
    }
    showBanner();
    setAdBannerVisible(false);
}

void LeaveUi::onRemovedFromStage() {
    setVisible(false);
    setAdBannerVisible(true);
}

void LeaveUi::setAdBannerVisible(bool visible) {
    if (auto* ad = mc_.adManager(); ad && ad->isSupported()) ad->setVisibility(visible);
}

void LeaveUi::showBanner() {
    const LeaveUiBanner b = leaveUiBanner(size_);
    OrbiCast::show("horizontal", b.x, b.y, b.width, b.height, this, b.containerX, b.containerY, b.containerWidth,
                   b.containerHeight, b.thumbSize);
}

// An active preloader flag or an announced departure keeps the dialog and the mute away. The
// announcement is good for one deactivation and is cleared below even when the preloader flag had
// already held the panel back.
void LeaveUi::deactivated() {
    backgroundMode_ = true;
    if (!mc_.preloaderActive() && !mc_.chartBoostInterstitial()) {
        mc_.activateSound(false);
        putOnStage();
        showResume();
    }
    if (mc_.chartBoostInterstitial()) mc_.setChartBoostInterstitial(false);
}

void LeaveUi::keyPressed(KeyboardEvent& e) {
    switch (e.key) {
        case DeviceKey::Back:
            putOnStage();
            showLeave();
            break;
        case DeviceKey::Menu:
            putOnStage();
            showLeave();
            break;
        case DeviceKey::Search:
            break;
        case DeviceKey::Other:
            // Another of a device's hardware keys; a desktop keyboard's ordinary keys never come here.
            mc_.activateSound(false);
            break;
    }
}

void LeaveUi::putOnStage() { rt_.stage().addChild(shared_from_this()); }

// The event goes out before the panels and resumeOn_ change, so a listener that reads resumeOn()
// during it gets the earlier value.
void LeaveUi::showResume() {
    platform::logPrintf("[LeaveUi] resume panel\n");
    dispatch(EVENT_RESUME_OPEN);
    if (auto p = panel("leave_ui")) p->setVisible(false);
    if (auto p = panel("resume_ui")) p->setVisible(true);
    resumeOn_ = true;
}

void LeaveUi::showLeave() {
    platform::logPrintf("[LeaveUi] leave panel\n");
    dispatch(EVENT_LEAVE_OPEN);
    if (auto p = panel("leave_ui")) p->setVisible(true);
    if (auto p = panel("resume_ui")) p->setVisible(false);
    resumeOn_ = false;
}

void LeaveUi::resume() {
    platform::logPrintf("[LeaveUi] resumed\n");
    dispatch(EVENT_RESUME_CLOSE);
    if (auto p = panel("resume_ui")) p->setVisible(false);
    // Members are still used after the removal, so the parent's reference must not be the last
    // one; Mainclass holds its own in leaveui_.
    if (auto* p = parent()) p->removeChild(this);
    resumeOn_ = false;
    mc_.activateSound(true);
}

// Reached from the "no" button and from a full-screen advert's arrival. Unlike resume(), it leaves
// the sound alone.
void LeaveUi::no() {
    platform::logPrintf("[LeaveUi] stayed\n");
    dispatch(EVENT_LEAVE_CLOSE);
    if (auto* p = parent()) p->removeChild(this);
    resumeOn_ = false;
}

}  // namespace lullen::game
