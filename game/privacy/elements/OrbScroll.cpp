/*
 * Turns drags and held buttons into one-year steps of a chosen birth year and shows the years
 * around it. A press only sets the press state; the per-frame step then feeds a counter from that
 * state, and when the counter passes the threshold the year moves by one and the text is redrawn.
 * A button press also steps once at once. Scripts read the year and the age from it, and can set
 * the starting age.
 */
#include "game/privacy/elements/OrbScroll.h"

#include <algorithm>

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

OrbScroll::OrbScroll(engine::SymbolLibrary& library, GateSources sources)
    : OrbEf(library), sources_(std::move(sources)) {}

void OrbScroll::build() {
    yearUser_ = sources_.currentYear() - 18;
    // Without the clip there are no buttons and no text, but dragging still moves the year.
    if (library_.find("McScroll")) {
        clip_ = library_.create("McScroll");
        clip_->setName("mc");
        addChild(clip_);
        if (auto* up = gatePart(*clip_, "btnUp"))
            up->addEventListener(
                engine::events::MouseDown, [this](engine::Event&) { pressButton(Press::UpHeld, -1); }, scope());
        if (auto* down = gatePart(*clip_, "btnDown"))
            down->addEventListener(
                engine::events::MouseDown, [this](engine::Event&) { pressButton(Press::DownHeld, 1); }, scope());
    }
    // The buttons' own handlers run before the press bubbles here, so a button press starts no drag.
    addEventListener(
        engine::events::MouseDown, [this](engine::Event&) { startDrag(); }, scope());
    addEventListener(
        engine::events::AddedToStage,
        [this](engine::Event&) {
            // The release is heard on the stage, so letting go outside the scroller also ends the
            // press.
            stage()->addEventListener(
                engine::events::MouseUp, [this](engine::Event&) { press_ = Press::Idle; }, scope());
        },
        scope());
    if (auto* rt = library_.runtime()) rt->timers().everyFrame([this] { frame(); }, scope());
    redraw();
}

double OrbScroll::pointerY() const {
    const engine::Stage* s = stage();
    return s ? s->mouseY() : 0;
}

void OrbScroll::pressButton(Press held, int shift) {
    // Tells startDrag, which gets the same press as it bubbles, to leave this one alone.
    buttonPressed_ = true;
    counter_ = 0;
    press_ = held;
    step(shift);
}

void OrbScroll::startDrag() {
    if (buttonPressed_) {
        buttonPressed_ = false;
        return;
    }
    if (press_ != Press::Idle) return;
    press_ = Press::Dragging;
    counter_ = 0;
    reference_ = pointerY();
}

void OrbScroll::frame() {
    // Clears a mark that no bubbling press has used up, so it cannot swallow a later drag.
    buttonPressed_ = false;
    if (press_ == Press::Idle) return;
    // The distance from the reference point is added again on each frame, so a drag acts like a
    // speed: a pointer resting 5 below the reference gives -5 a frame, and the fifth frame (-25)
    // steps one year later. The step moves the reference to the pointer, which stops the movement
    // until the pointer moves again.
    if (press_ == Press::Dragging)
        counter_ += reference_ - pointerY();
    else if (press_ == Press::DownHeld)
        counter_ -= kButtonSpeed;
    else
        counter_ += kButtonSpeed;
    // The comparison is strict: a held button adds 3 a frame, so 21 after seven frames is not
    // enough and the eighth (24) steps.
    if (counter_ > kThreshold) {
        counter_ = 0;
        reference_ = pointerY();
        step(-1);
    } else if (counter_ < -kThreshold) {
        counter_ = 0;
        reference_ = pointerY();
        step(1);
    }
}

// With 2007 selected at the start, a first step of -1 keeps 2007 and a first step of +1 gives
// 2008.
void OrbScroll::step(int shift) {
    // The first upward step only brings the start year into the middle.
    if (!yearMoved_ && shift == -1) shift = 0;
    yearMoved_ = true;
    startDisplay_ = false;
    yearUser_ = std::min(yearUser_ + shift, sources_.currentYear());
    redraw();
}

std::string OrbScroll::shownText() const {
    if (startDisplay_) return std::to_string(yearUser_) + "\n---\n" + std::to_string(yearUser_ + 1) + "\n";
    // At the current year the line below stays blank but keeps its line break, so the selected
    // year stays in the middle.
    const std::string below = yearUser_ + 1 > sources_.currentYear() ? "" : std::to_string(yearUser_ + 1);
    return std::to_string(yearUser_ - 1) + "\n" + std::to_string(yearUser_) + "\n" + below + "\n";
}

void OrbScroll::redraw() {
    if (clip_) showGateText(gateText(*clip_, "txt"), shownText());
}

std::optional<ConsentValue> OrbScroll::get(std::string_view p) {
    if (p == "yearUser") return static_cast<std::int32_t>(yearUser_);
    if (p == "userAge") return static_cast<std::int32_t>(userAge());
    if (p == "yearMoved") return yearMoved_;
    return OrbEf::get(p);
}

bool OrbScroll::set(std::string_view p, const ConsentValue& v) {
    // An age of 16 in 2025 selects 2009 and brings back the starting view; yearMoved_ is left as
    // it was.
    if (p == "ageAdult") {
        yearUser_ = sources_.currentYear() - toInteger(v);
        startDisplay_ = true;
        redraw();
        return true;
    }
    return OrbEf::set(p, v);
}

}  // namespace lullen::game
