#pragma once
// The counting rules of the gestures: strokes that must last long enough (a press starts one, every
// frame tick lengthens it, the release judges it: 3 ticks or fewer refused, 4 or more accepted), and
// rubs that count pointer moves, not distance.

namespace lullen::game {

/// Counts one stroke at a time while armed.
class StrokeRules {
public:
    enum class Result { None, Refused, Accepted };
    static constexpr int kShortest = 4;  ///< ticks an accepted stroke needs

    void arm() { armed_ = true; }
    /// Stops the rules; a stroke under way is dropped.
    void disarm() {
        armed_ = active_ = false;
        count_ = 0;
    }
    bool armed() const { return armed_; }
    bool active() const { return active_; }
    int count() const { return count_; }

    /// A press anywhere: starts a stroke when armed and none is active.
    void press() {
        if (armed_ && !active_) {
            active_ = true;
            count_ = 0;
        }
    }
    /// A frame tick: lengthens the active stroke.
    void tick() {
        if (active_) ++count_;
    }
    /// A release anywhere: ends the active stroke and judges it; the count returns to 0 either way.
    Result release() {
        if (!active_) return Result::None;
        active_ = false;
        Result r = count_ >= kShortest ? Result::Accepted : Result::Refused;
        count_ = 0;
        return r;
    }

private:
    bool armed_ = false;
    bool active_ = false;
    int count_ = 0;
};

/// Counted pointer moves: every fifth counted move (or every n-th) is one step of progress.
class RubCounter {
public:
    static constexpr int kMovesPerStep = 5;
    /// Counts one move; true when it completes a step (the count then starts again from 0).
    bool count(int movesPerStep = kMovesPerStep) {
        if (++moves_ < movesPerStep) return false;
        moves_ = 0;
        return true;
    }
    void reset() { moves_ = 0; }
    int moves() const { return moves_; }

private:
    int moves_ = 0;
};

}  // namespace lullen::game
