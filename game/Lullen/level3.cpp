#include "game/Lullen/level3.h"
#include "game/Lullen/HandOver.h"

#include "engine/runtime/Runtime.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kTapScale = 2.7;  // the zoom of a tap on the hotspot
constexpr double kAutoScale = 2;   // the scene's own zoom
constexpr double kAutoZoomMs = 2000;
constexpr int kMonitorClear = 35;  // the monitor's last stepped frame
constexpr int kMonitorPlaysFrom = 45;
constexpr Point kOnMother{492, 337};      // in the picture: where the hand points while an item is dragged
constexpr Point kBesideMother{492, 336};  // in the picture: where item 3 comes back from
constexpr int kItems = 3;
constexpr int kNextLevel = 12;
constexpr double kHandOverMs = 1000;

RubGesture::Setup movesOverMonitor() {
    RubGesture::Setup s;
    s.source = "baseImage.tv";  // moves count only while the pointer is over the monitor
    s.stepped = {"baseImage.tv"};
    s.endClip = "baseImage.tv";
    s.endFrame = kMonitorClear;
    s.hintFrame = 1;
    return s;
}
}  // namespace

level3::level3() : moves_(*this, movesOverMonitor()), zoom_(*this, kTapScale) {
    addFrameScript(1, [this] {
        stop();
        zoom_.setUp("baseImage", "hit1", "pback_btn", "stop_mc");
        show("stop_mc", false);
    });
    for (int n = 1; n <= kItems; ++n) {
        Item::Setup s;
        s.path = "baseImage.item" + std::to_string(n);
        s.hand = "baseImage.hand_mc";
        s.handAbove = 40;
        s.glow = true;
        s.pickUpSound = "btpress";
        s.soundOnEveryPress = true;
        s.aim = Item::at(kOnMother);
        items_[n - 1] = std::make_unique<Item>(*this, std::move(s));
        item(n).onDrop("baseImage.mom.hit1", [this, n] {
            if (auto it = item(n).clip()) it->setVisible(false);
            if (auto mom = part("baseImage.mom")) mom->gotoAndPlay(mom->currentFrame() + 1);
        });
    }
    moves_.setup().done = [this] { monitorClear(); };
}

std::optional<double> level3::stateValue(const std::string& name) const {
    if (name == "nxtVar") return nxtVar_;
    if (name == "cutCnt") return moves_.moves();
    return std::nullopt;
}

void level3::onConstruct() {
    show("baseImage.tv.arrow_mc", false);
    show("stop_mc", false);
    clearDragged();
    // Two timers of the same delay: the hint and the moves, and the scene's own zoom.
    after(kAutoZoomMs, [this] { watchMonitor(); });
    after(kAutoZoomMs, [this] { zoom_.zoomOnHotspot(kAutoScale); });
}

void level3::watchMonitor() {
    show("baseImage.tv.arrow_mc", true);
    moves_.start();  // shows the gesture hint with its demonstration
}

void level3::monitorClear() {
    show("baseImage.hand_mc", false);
    show("baseImage.tv.arrow_mc", false);
    if (auto* h = host()) h->blastFun();
    show("stop_mc", false);
    zoom_.zoomBack(
        [this] {
            if (auto tv = part("baseImage.tv")) tv->gotoAndPlay(kMonitorPlaysFrom);
            if (auto mom = part("baseImage.mom")) mom->gotoAndPlay(2);
        },
        false);
}

void level3::startfun() {
    if (nxtVar_ <= kItems) item(nxtVar_).offer();
}

void level3::tweenfun1() {
    clearDragged();
    ++nxtVar_;
    startfun();
}

void level3::tweenfun() {
    if (auto mom = part("baseImage.mom")) mom->stop();
    item(kItems).bringBack(kBesideMother, [this] { handOver(*this, kNextLevel, kHandOverMs); });
}

}  // namespace lullen::game
