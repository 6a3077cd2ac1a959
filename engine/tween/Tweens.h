#pragma once
// Tweens of display properties over a duration, with an ease-out curve by default. A new tween of a
// property on an object takes that property over from a running tween; a tween that loses all its
// properties that way is dropped and its completion never runs.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/time/Clock.h"

namespace lullen::engine {

class DisplayObject;

/// The properties a tween can move.
enum class TweenProp { X, Y, Rotation, ScaleX, ScaleY, Width, Height, Alpha };

/// One property's end value.
struct TweenTo {
    TweenProp prop;
    double value;
};

/// Easing curves; `EaseOut` (quadratic) is the default.
enum class Ease { Linear, EaseOut, EaseIn, EaseInOut };

/// Runs every tween; updated once per frame tick.
class Tweens {
public:
    explicit Tweens(const Clock& clock) : clock_(clock) {}

    /// Moves `target`'s properties to the given values over `seconds`. The tween dies with the
    /// target (it holds it weakly) and with the target's scope; `onComplete` runs once at the end.
    Handle to(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<TweenTo> props,
              std::function<void()> onComplete = nullptr, Ease ease = Ease::EaseOut);
    /// The same, also owned by another scope (e.g. the scene that started it).
    Handle to(const std::shared_ptr<DisplayObject>& target, double seconds, std::vector<TweenTo> props,
              std::function<void()> onComplete, Ease ease, Scope& owner);
    /// Stops every tween of the target (no completions run).
    void killTweensOf(const DisplayObject* target);
    /// Whether some tween is moving the target.
    bool isTweening(const DisplayObject* target) const;

    /// Applies the tweens at the clock's current time and runs completions.
    void update();
    std::size_t activeCount() const;

private:
    struct Tween;
    std::shared_ptr<Tween> start(const std::shared_ptr<DisplayObject>& target, double seconds,
                                 std::vector<TweenTo> props, std::function<void()> onComplete, Ease ease);
    const Clock& clock_;
    std::vector<std::shared_ptr<Tween>> tweens_;
};

/// The value of an easing curve at t in [0, 1].
double easeValue(Ease e, double t);

}  // namespace lullen::engine
