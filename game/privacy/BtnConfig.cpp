/*
 * Places the settings button and takes it away again. On first reaching the stage it finds its
 * screen quarter, moves and scales its holder, clamps itself to the screen and puts the manager's
 * main buttons into its menu. From then on it watches the anchor, the clip its holder was placed
 * in, and removes the holder when that clip leaves the frame it had at setup.
 */
#include "game/privacy/BtnConfig.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "game/privacy/PrivacyPolicy.h"

namespace lullen::game {

namespace {

// How far the holder is pushed towards its corner before the clamp brings the gear back on screen.
constexpr double kMagnetPush = 5000;

engine::MovieClip* childClip(engine::DisplayObjectContainer& c, const char* name) {
    return dynamic_cast<engine::MovieClip*>(c.getChildByName(name).get());
}

// Puts `button` in place of the slot's placeholder.
void fillSlot(engine::MovieClip* slot, engine::MovieClip* button) {
    if (!slot || !button) return;
    if (auto placeholder = slot->getChildByName("placeholder")) slot->removeChild(placeholder.get());
    slot->addChild(button->shared_from_this());
}

}  // namespace

int BtnConfig::quadrantOf(engine::Point p, double w, double h) {
    const double cx = w / 2, cy = h / 2;
    if (p.x > cx && p.y < cy) return 2;
    if (p.x > cx && p.y > cy) return 3;
    if (p.x < cx && p.y > cy) return 4;
    return 1;  // top-left, and any point on a centre line
}

void BtnConfig::onAddedToStage() {
    if (!setUp_) setUp();
}

void BtnConfig::setUp() {
    // Marked before the checks, so a missing part ends the setup for good and a later return to
    // the stage does not repeat it.
    setUp_ = true;
    engine::Stage* s = stage();
    auto* holder = parent();
    auto* anchor = holder ? holder->parent() : nullptr;
    auto* menu = childClip(*this, "menu");
    auto* gear = childClip(*this, "btnConfig");
    PrivacyPolicy* pp = PrivacyPolicy::existing();
    if (!s || !holder || !anchor || !menu || !gear) return;

    // Measured before the magnet push below, which would otherwise decide the quarter.
    quadrant_ = quadrantOf(localToGlobal({0, 0}), s->stageWidth(), s->stageHeight());
    gear->addEventListener(
        engine::events::MouseDown, [this](engine::Event&) { toggleMenu(); }, scope());
    // Each quarter owns two menu frames: 1, 3, 5 and 7 without the consent button, and the one
    // after it with. Quarter 3 stops on 5, and nextFrame() at the end moves it to 6 if the consent
    // button is shown.
    menu->gotoAndStop(1 + 2 * (quadrant_ - 1));
    menu->setVisible(false);
    gear->gotoAndStop(1);

    const bool magnet = pp && pp->btnConfigMagnetCorner;
    if (magnet) {
        static constexpr double kCorner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        holder->setPosition(holder->x() + kMagnetPush * kCorner[quadrant_ - 1][0],
                            holder->y() + kMagnetPush * kCorner[quadrant_ - 1][1]);
    }
    const double size = pp ? pp->btnConfigSize : 1;
    holder->setScaleX(size);
    holder->setScaleY(size);
    // A negative result lets the gear overhang the edge: a border of -12 gives b = -22, so a gear
    // 100 wide may have its centre at x = 28 instead of 50. std::clamp needs its lower bound not
    // above the upper, so half the gear plus b must stay within half the stage.
    const double b = (pp ? pp->btnConfigBorder : 5) - 10;
    const double halfW = gear->width() / 2, halfH = gear->height() / 2;
    const engine::Point at = localToGlobal({0, 0});
    const engine::Point clamped{std::clamp(at.x, halfW + b, s->stageWidth() - halfW - b),
                                std::clamp(at.y, halfH + b, s->stageHeight() - halfH - b)};
    // The holder stays where the push left it; the button's own offset inside the holder brings
    // the gear back on screen.
    const engine::Point local = holder->globalToLocal(clamped);
    setPosition(local.x, local.y);

    if (pp) {
        fillSlot(childClip(*menu, "btnPrv"), pp->btnMainPrivacy());
        fillSlot(childClip(*menu, "btnCns"), pp->btnMainConsent());
    }
    anchor->raiseToTop(holder);
    if (auto* anchorClip = dynamic_cast<engine::MovieClip*>(anchor)) anchorFrame_ = anchorClip->currentFrame();
    anchor_ = anchor->shared_from_this();
    if (auto* rt = runtime())
        rt->timers().everyFrame([this] { watchAnchor(); }, scope(), [this] { return anchorLeft(); });
    if (pp && pp->btnMainConsent() && pp->btnMainConsent()->scaleX() > 0) menu->nextFrame();
}

// An anchor that was destroyed, or that is no movie clip, also counts as left.
bool BtnConfig::anchorLeft() const {
    auto anchor = anchor_.lock();
    auto* anchorClip = dynamic_cast<engine::MovieClip*>(anchor.get());
    return !(stage() && anchorClip && anchorClip->currentFrame() == anchorFrame_);
}

void BtnConfig::watchAnchor() {
    if (!anchorLeft()) return;
    auto anchor = anchor_.lock();
    // Ends the frame watch and the gear's press listener together, since both were registered on
    // this scope.
    scope().cancelAll();
    auto* holder = parent();
    if (!holder || !anchor) return;
    const auto keep = holder->shared_from_this();  // this button goes with its holder once the frame is done
    anchor->asContainer()->removeChild(holder);
}

void BtnConfig::toggleMenu() {
    auto* menu = childClip(*this, "menu");
    auto* gear = childClip(*this, "btnConfig");
    if (!menu || !gear) return;
    menu->setVisible(!menu->visible());
    gear->gotoAndStop(menu->visible() ? 2 : 1);
}

}  // namespace lullen::game
