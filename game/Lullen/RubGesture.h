#pragma once
// Rubbing: counted pointer moves that step a progress clip (a meter, the target) until it reaches its
// end frame. Where the moves come from, which of them count and how many make a step are data.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "game/Lullen/StrokeRules.h"

namespace lullen::game {

class Scene;

/// One rub of a scene. The move count survives `stop()`, so a rub broken off resumes where it was.
class RubGesture {
public:
    struct Setup {
        std::string source;     ///< moves over this part count (from the scene); empty: moves anywhere on the stage
        std::string overlapOf;  ///< with `overlapWith`: only moves while these two overlap count
        std::string overlapWith;
        std::function<bool()> when;  ///< a further condition for a move to count
        int movesPerStep = 5;
        std::vector<std::string> stepped;  ///< clips moved on by a step
        int framesPerStep = 1;
        std::vector<std::string> shownOnStep;  ///< shown by each step (the meter)
        std::string endClip;                   ///< the gesture is done when this clip reaches `endFrame`
        int endFrame = 0;
        std::function<bool()> finished;   ///< instead of `endClip`: done when this holds after a counted move
        int hintFrame = 0;                ///< the gesture hint panel's frame while the rub is wanted; 0: none
        std::string loopSound;            ///< started on the host's common channel at the first move (any move)
        std::function<void()> firstMove;  ///< runs on the first move after `start()`
        /// Every counted move, with the moves since the last step (this one included).
        std::function<void(int moves)> counted;
        std::function<void()> step;  ///< every step, after the stepped clips moved
        std::function<void()> done;  ///< the gesture has stopped at its end
    };

    RubGesture(Scene& scene, Setup setup) : scene_(scene), setup_(std::move(setup)) {}

    /// Starts listening; shows the hint panel when the rub has one.
    void start();
    /// Stops listening and hides the hint panel; the count stays.
    void stop();
    /// Puts the move count back to 0.
    void reset() { counter_.reset(); }
    bool running() const { return listening_.active(); }
    /// Counted moves since the last step.
    int moves() const { return counter_.moves(); }
    /// Handles one pointer move (the listener calls it; scenes may too).
    void move();

    Setup& setup() { return setup_; }

private:
    bool isFinished() const;
    Scene& scene_;
    Setup setup_;
    RubCounter counter_;
    bool moved_ = false;
    engine::Handle listening_;
};

}  // namespace lullen::game
