/*
 * Moves a playhead over a clip's frames and keeps the placed children in step with it. Ticks,
 * steps and jumps all end in enterFrame, which sets current_, lets materialize create, move or
 * dispose children, then runs the frame's script. A new clip starts through enterFirstFrame
 * instead, which also sizes the per-child slots that materialize indexes, so it must come first on
 * a bound clip. Scripts may call the jump methods again, which makes enterFrame re-entrant.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cstdio>

#include "engine/library/SymbolDef.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "platform/log/Log.h"

namespace lullen::engine {

namespace {
constexpr int kMaxNestedJumps = 32;  // a script that jumps into a script that jumps back...

double eased(double t, double ease) {
    if (ease > 0) return t + ease * (t * (2 - t) - t);  // towards ease-out
    if (ease < 0) return t - ease * (t * t - t);        // towards ease-in
    return t;
}
}  // namespace

int MovieClip::totalFrames() const { return def_ ? def_->totalFrames : 1; }

int MovieClip::frameOfLabel(const std::string& label) const {
    if (!def_) return 0;
    auto it = def_->labels.find(label);
    return it == def_->labels.end() ? 0 : it->second;
}

std::string MovieClip::currentLabel() const {
    if (!def_) return {};
    std::string best;
    // The map is ordered by name, not by frame, so the highest frame so far is tracked; of two
    // labels on one frame, the alphabetically first wins.
    int bestFrame = 0;
    for (auto& [name, f] : def_->labels)
        if (f <= current_ && f > bestFrame) best = name, bestFrame = f;
    return best;
}

std::string MovieClip::currentFrameLabel() const {
    if (!def_) return {};
    for (auto& [name, f] : def_->labels)
        if (f == current_) return name;
    return {};
}

void MovieClip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(frame);
}

void MovieClip::gotoAndPlay(int frame) {
    // Set before entering, so the frame's own script can still call stop() and have the last word.
    playing_ = true;
    enterFrame(frame);
}

void MovieClip::gotoAndStop(const std::string& label) {
    // Frames count from 1, so 0 can stand for "no such label"; the playhead and playing_ then stay
    // as they were.
    if (int f = frameOfLabel(label)) return gotoAndStop(f);
    platform::logPrintf("[engine] %s: no frame labelled \"%s\"\n", path().c_str(), label.c_str());
}

void MovieClip::gotoAndPlay(const std::string& label) {
    if (int f = frameOfLabel(label)) return gotoAndPlay(f);
    platform::logPrintf("[engine] %s: no frame labelled \"%s\"\n", path().c_str(), label.c_str());
}

void MovieClip::nextFrame() {
    playing_ = false;
    if (current_ < totalFrames()) enterFrame(current_ + 1);
}

void MovieClip::prevFrame() {
    playing_ = false;
    if (current_ > 1) enterFrame(current_ - 1);
}

// Replaces any earlier script for the frame. One attached to the current frame waits until that
// frame is entered again.
void MovieClip::addFrameScript(int frame, std::function<void()> script) { scripts_[frame] = std::move(script); }

void MovieClip::addFrameScript(const std::string& label, std::function<void()> script) {
    if (int f = frameOfLabel(label))
        addFrameScript(f, std::move(script));
    else
        platform::logPrintf("[engine] %s: no frame labelled \"%s\" for a script\n", path().c_str(), label.c_str());
}

void MovieClip::advanceFrame() {
    // The tick count goes up as a tick starts, so a clip born in this very tick still has its count.
    Runtime* rt = runtime();
    bool bornThisTick = rt && rt->ticks() == bornTick_;
    if (!bornThisTick && playing_ && totalFrames() > 1) {
        // Playing past the last frame wraps to frame 1.
        enterFrame(current_ >= totalFrames() ? 1 : current_ + 1);
    }
    DisplayObjectContainer::advanceFrame();
}

bool MovieClip::wantsFrames() const { return (playing_ && totalFrames() > 1) || DisplayObjectContainer::wantsFrames(); }

void MovieClip::begin(const SymbolDef* def, SymbolLibrary* lib) {
    bind(def, lib);
    enterFirstFrame();
}

void MovieClip::bind(const SymbolDef* def, SymbolLibrary* lib) {
    def_ = def;
    lib_ = lib;
}

// Does its own entry because current_ is already 1, and enterFrame would return early.
void MovieClip::enterFirstFrame() {
    current_ = 1;
    if (Runtime* rt = runtime()) bornTick_ = rt->ticks();
    if (def_) {
        instances_.assign(def_->children.size(), {});
        inSpan_.assign(def_->children.size(), false);
        setButtonMode(def_->buttonMode);
        setMouseChildren(def_->mouseChildren);
    }
    // Cleared before the hook and script run, so either can still call play().
    if (def_ && def_->stopsOnEveryFrame) playing_ = false;
    materialize(1);
    onConstruct();
    runScript(1);
}

void MovieClip::enterFrame(int frame) {
    // On a 10-frame clip, 0 becomes 1 and 99 becomes 10.
    frame = std::clamp(frame, 1, totalFrames());
    if (frame == current_) return;  // already there: the frame is not entered again
    // Bounds the recursion when, say, frame 1's script jumps to 2 and frame 2's jumps back to 1.
    // The refused jump leaves current_ alone.
    if (depth_ >= kMaxNestedJumps) {
        platform::logPrintf("[engine] %s: frame scripts keep jumping; stopped at frame %d\n", path().c_str(), frame);
        return;
    }
    ++depth_;
    current_ = frame;
    // Overrides the playing_ = true that gotoAndPlay has just set.
    if (def_ && def_->stopsOnEveryFrame) playing_ = false;
    materialize(frame);
    markChanged();
    runScript(frame);
    --depth_;
}

void MovieClip::runScript(int frame) {
    auto it = scripts_.find(frame);
    if (it == scripts_.end()) return;
    auto keepAlive = weak_from_this().lock();
    auto script = it->second;  // the script may replace itself
    script();
}

void MovieClip::materialize(int frame) {
    if (!def_ || !lib_) return;
    auto& defs = def_->children;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const ChildDef& cd = defs[i];
        bool in = frame >= cd.from && frame <= cd.to;
        auto inst = instances_[i].lock();
        // A child that was moved to another parent is no longer disposed or placed by this
        // timeline.
        bool ours = inst && inst->parent() == this;
        if (!in) {
            if (ours) inst->dispose();
            instances_[i].reset();
            inSpan_[i] = false;
            continue;
        }
        // inSpan_ is kept apart from the instance so that a child removed by a script, or one that
        // could not be created, is not made again on each later frame of its span. Leaving the
        // span clears it, and re-entry creates a new instance.
        if (!inSpan_[i]) {
            // Entering the child's span: a new instance, stacked above the placed children below it.
            auto created = lib_->createChild(cd);
            if (!created) {
                inSpan_[i] = true;
                continue;
            }
            int index = 0;
            // Finds the nearest lower definition still present here. If child 1 is absent and
            // child 0 sits at index 0, child 2 goes in at index 1.
            for (std::size_t j = i; j-- > 0;) {
                auto below = instances_[j].lock();
                if (below && below->parent() == this) {
                    index = getChildIndex(below.get()) + 1;
                    break;
                }
            }
            // Stored before placeChild, which looks the instance up in this slot. The slot is
            // weak, so created keeps the object alive until it is added.
            instances_[i] = created;
            inSpan_[i] = true;
            placeChild(i, frame);
            addChildAt(created, index);
            // A placed clip enters its frame 1 once it is in the tree, so its scripts reach the root.
            if (auto* clip = dynamic_cast<MovieClip*>(created.get()); clip && clip->pendingStart_) {
                clip->pendingStart_ = false;
                clip->enterFirstFrame();
            }
        } else if (ours && inst->timelineControlled()) {
            placeChild(i, frame);
        }
    }
}

void MovieClip::placeChild(std::size_t index, int frame) {
    auto inst = instances_[index].lock();
    const ChildDef& cd = def_->children[index];
    if (!inst || cd.keys.empty()) return;
    auto& keys = cd.keys;
    std::size_t k = 0;
    while (k + 1 < keys.size() && keys[k + 1].frame <= frame) ++k;
    Placement p = keys[k];
    // With keys at frames 1 and 5 and x going from 0 to 100, frame 2 gives t = 1/4 and, without
    // ease, x = 25. The last key simply holds.
    if (p.tween && k + 1 < keys.size() && frame > p.frame) {
        const Placement& q = keys[k + 1];
        double t = eased(double(frame - p.frame) / double(q.frame - p.frame), p.ease);
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        // Rotate the short way round, as the authoring tools do.
        double dr = q.rotation - p.rotation;
        // From 170 to -170, dr is -340 and becomes 20, so halfway is 180 rather than 0.
        if (dr > 180) dr -= 360;
        if (dr < -180) dr += 360;
        p = {frame,
             mix(p.x, q.x),
             mix(p.y, q.y),
             mix(p.scaleX, q.scaleX),
             mix(p.scaleY, q.scaleY),
             p.rotation + dr * t,
             mix(p.alpha, q.alpha)};
    }
    inst->applyTimelinePlacement(p.x, p.y, p.scaleX, p.scaleY, p.rotation, p.alpha);
}

}  // namespace lullen::engine
