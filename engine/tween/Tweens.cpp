/*
 * Interpolates display properties from their value at the start to a target value. start() records
 * the tracks and takes contested properties away from older tweens; update() writes the values for
 * the current clock time and runs completions. Finished and cancelled tweens share one dead flag
 * and stay in the list until update() sweeps them out, so the queries have to check it.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"

namespace lullen::engine {

namespace {

double read(const DisplayObject& o, TweenProp p) {
    switch (p) {
        case TweenProp::X:
            return o.x();
        case TweenProp::Y:
            return o.y();
        case TweenProp::Rotation:
            return o.rotation();
        case TweenProp::ScaleX:
            return o.scaleX();
        case TweenProp::ScaleY:
            return o.scaleY();
        case TweenProp::Width:
            return o.width();
        case TweenProp::Height:
            return o.height();
        case TweenProp::Alpha:
            return o.alpha();
    }
    return 0;
}

void write(DisplayObject& o, TweenProp p, double v) {
    switch (p) {
        case TweenProp::X:
            o.setX(v);
            break;
        case TweenProp::Y:
            o.setY(v);
            break;
        case TweenProp::Rotation:
            o.setRotation(v);
            break;
        case TweenProp::ScaleX:
            o.setScaleX(v);
            break;
        case TweenProp::ScaleY:
            o.setScaleY(v);
            break;
        case TweenProp::Width:
            o.setWidth(v);
            break;
        case TweenProp::Height:
            o.setHeight(v);
            break;
        case TweenProp::Alpha:
            o.setAlpha(v);
            break;
    }
}

}  // namespace

double easeValue(Ease e, double t) {
    // Times before the start or past the end hold the curve at 0 or 1.
    t = std::clamp(t, 0.0, 1.0);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::EaseOut:
            return t * (2 - t);
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseInOut:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

struct Tweens::Tween final : Cancellable {
    struct Track {
        TweenProp prop;
        double from, to;
    };
    std::weak_ptr<DisplayObject> target;
    // Used only to compare identity, never dereferenced; access to the object goes through the
    // weak pointer.
    const DisplayObject* raw = nullptr;
    std::vector<Track> tracks;
    double startMs = 0, durationMs = 0;
    Ease ease = Ease::EaseOut;
    std::function<void()> onComplete;
    bool dead = false;
    void cancel() override {
        dead = true;
        // Releases whatever the completion captured, even while a handle still holds the tween.
        onComplete = nullptr;
    }
    bool done() const override { return dead; }
};

std::shared_ptr<Tweens::Tween> Tweens::start(const std::shared_ptr<DisplayObject>& target, double seconds,
                                             std::vector<TweenTo> props, std::function<void()> onComplete, Ease ease) {
    auto tw = std::make_shared<Tween>();
    tw->target = target;
    tw->raw = target.get();
    tw->startMs = clock_.now();
    tw->durationMs = std::max(0.0, seconds * 1000.0);
    tw->ease = ease;
    tw->onComplete = std::move(onComplete);
    // The start value is the property's present one, so a tween that replaces a running one
    // continues from where that one had got to, without a jump.
    for (auto& p : props) tw->tracks.push_back({p.prop, target ? read(*target, p.prop) : 0, p.value});
    // Take the properties over from running tweens of the same object.
    for (auto& other : tweens_) {
        if (other->dead || other->raw != tw->raw) continue;
        // Only the properties named in the new tween are removed: an older tween of X and Y that
        // meets a new one of X keeps moving Y and still completes.
        std::erase_if(other->tracks, [&](const Tween::Track& tr) {
            return std::any_of(props.begin(), props.end(), [&](const TweenTo& p) { return p.prop == tr.prop; });
        });
        if (other->tracks.empty()) other->cancel();
    }
    tweens_.push_back(tw);
    return tw;
}

Handle Tweens::to(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<TweenTo> props,
                  std::function<void()> onComplete, Ease ease) {
    auto tw = start(target, seconds, std::move(props), std::move(onComplete), ease);
    // The target's scope owns the tween as well, so it ends along with the target's other
    // registrations.
    if (target) target->scope().own(tw);
    return Handle{tw};
}

Handle Tweens::to(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<TweenTo> props,
                  std::function<void()> onComplete, Ease ease, Scope& owner) {
    auto tw = start(target, seconds, std::move(props), std::move(onComplete), ease);
    if (target) target->scope().own(tw);
    // Both scopes now own the same tween, and the returned handle comes from the second.
    return owner.own(tw);
}

void Tweens::killTweensOf(const DisplayObject* target) {
    for (auto& t : tweens_)
        if (t->raw == target) t->cancel();
}

bool Tweens::isTweening(const DisplayObject* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [&](auto& t) { return !t->dead && t->raw == target; });
}

void Tweens::update() {
    double now = clock_.now();
    // Working on a copy keeps the iteration valid when a completion adds to the list; a tween
    // added that way gets its first write in the next update.
    auto list = tweens_;  // completions may start new tweens
    for (auto& tw : list) {
        if (tw->dead) continue;
        auto target = tw->target.lock();
        // The target is gone, or was null from the start; the tween ends without running its
        // completion.
        if (!target) {
            tw->cancel();
            continue;
        }
        // A zero duration counts as finished at once and avoids dividing by zero.
        double t = tw->durationMs <= 0 ? 1.0 : (now - tw->startMs) / tw->durationMs;
        double k = easeValue(tw->ease, t);
        // At the end the exact target value is written, free of rounding from the interpolation.
        // Halfway through an ease-out from 0 to 100, k is 0.75 and the value 75.
        for (auto& tr : tw->tracks) write(*target, tr.prop, t >= 1 ? tr.to : tr.from + (tr.to - tr.from) * k);
        if (t >= 1) {
            auto done = std::move(tw->onComplete);
            // Set before the completion runs, so inside it isTweening() no longer counts this
            // tween and a new one can start on the same property.
            tw->dead = true;
            if (done) done();
        }
    }
    std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

std::size_t Tweens::activeCount() const {
    return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->dead; });
}

}  // namespace lullen::engine
