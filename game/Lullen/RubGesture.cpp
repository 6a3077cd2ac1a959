/*
 * Turns pointer moves into steps of progress: a move passes the overlap and condition filters,
 * then the counter, and a completed step advances the clips. The end is tested after each counted
 * move, and reaching it stops the listening before the done callback runs.
 */
#include "game/Lullen/RubGesture.h"

#include "engine/runtime/Runtime.h"
#include "game/Lullen/HintPanel.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

void RubGesture::start() {
    // Cancelled first so that a repeated start does not leave two listeners counting the same
    // move.
    listening_.cancel();
    moved_ = false;
    if (setup_.source.empty()) {
        listening_ = scene_.onStage(events::MouseMove, [this](Event&) { move(); });
    } else if (auto src = scene_.part<DisplayObject>(setup_.source)) {
        listening_ = src->addEventListener(
            events::MouseMove, [this](Event&) { move(); }, scene_.scope());
    }
    if (setup_.hintFrame > 0)
        if (auto* h = scene_.host()) showHint(h->dis_screen1(), setup_.hintFrame);
}

void RubGesture::stop() {
    listening_.cancel();
    if (setup_.hintFrame > 0)
        if (auto* h = scene_.host()) hideHint(h->dis_screen1());
}

void RubGesture::move() {
    auto* host = scene_.host();
    // Handled ahead of the filters, so the sound and the callback come even when this move does
    // not count.
    if (!moved_) {
        moved_ = true;
        if (!setup_.loopSound.empty() && host && !host->wtVar()) {
            host->setWtVar(true);
            host->commonSnd(setup_.loopSound);
        }
        if (setup_.firstMove) setup_.firstMove();
    }
    if (!setup_.overlapOf.empty()) {
        auto a = scene_.part<DisplayObject>(setup_.overlapOf);
        auto b = scene_.part<DisplayObject>(setup_.overlapWith);
        if (!a || !b || !a->hitTestObject(*b)) return;
    }
    if (setup_.when && !setup_.when()) return;
    bool stepped = counter_.count(setup_.movesPerStep);
    // A completed step has already put the counter back to 0, so the full number is passed
    // instead: with 5 moves per step the callback sees 1, 2, 3, 4, 5.
    if (setup_.counted) setup_.counted(stepped ? setup_.movesPerStep : counter_.moves());
    if (stepped) {
        for (const auto& path : setup_.shownOnStep) scene_.show(path, true);
        for (const auto& path : setup_.stepped)
            if (auto c = scene_.part(path))
                for (int i = 0; i < setup_.framesPerStep; ++i) c->nextFrame();
        if (setup_.step) setup_.step();
    }
    if (!isFinished()) return;
    // Stopping comes first so that the callback may start the rub again without having it undone
    // here.
    stop();
    if (setup_.done) setup_.done();
}

bool RubGesture::isFinished() const {
    if (setup_.finished) return setup_.finished();
    if (setup_.endClip.empty()) return false;
    auto c = scene_.part(setup_.endClip);
    return c && c->currentFrame() >= setup_.endFrame;
}

}  // namespace lullen::game
