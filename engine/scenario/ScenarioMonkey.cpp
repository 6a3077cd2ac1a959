// The scenario commands that act as a person would rather than as a test script: `solve NAME` (a grown-up
// types the answer of a check), `guess NAME [SEED]` (a child presses its keys at random) and `monkey MS
// [SEED]` (a small child let loose on the whole stage). All of them go through the real input path.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenario/ScenarioRunner.h"
#include "platform/text/NumberText.h"

namespace lullen::engine {

namespace {

// The largest duration or seed these commands take: nine digits, far beyond any scenario's need.
constexpr std::int64_t kMaxWord = 999'999'999;

// A whole-number word of a command (checked as every number from outside is), or false.
bool wholeNumber(const std::string& s, double& out) {
    const auto n = platform::readWholeNumberWithin(s, 0, kMaxWord, "");
    if (!n.ok()) return false;
    out = static_cast<double>(*n.value);
    return true;
}

}  // namespace

bool ScenarioRunner::playerCommand(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "solve") {
        if (w.size() != 2) throw Failure{"usage: solve parentgate"};
        solve(w[1]);
        return true;
    }
    if (cmd == "guess") {
        double seed = 0;
        if ((w.size() != 2 && w.size() != 3) || (w.size() == 3 && !wholeNumber(w[2], seed)))
            throw Failure{"usage: guess parentgate [SEED]"};
        if (w.size() == 3) guessRandom_.seed(static_cast<unsigned>(seed));
        guess(w[1]);
        return true;
    }
    if (cmd == "monkey") {
        double ms = 0, seed = 1;
        if ((w.size() != 2 && w.size() != 3) || !wholeNumber(w[1], ms) || (w.size() == 3 && !wholeNumber(w[2], seed)))
            throw Failure{"usage: monkey MS [SEED]"};
        monkey(ms, static_cast<unsigned>(seed));
        return true;
    }
    return false;
}

void ScenarioRunner::tapPath(const std::string& path) {
    Point p = targetPoint(path, true);  // fails when the key is not where a finger would find it
    pointer_ = p;
    auto& stage = app_->runtime().stage();
    stage.pointerDown(p.x, p.y);
    stage.pointerUp(p.x, p.y);
    app_->settle();
}

void ScenarioRunner::solve(const std::string& name) {
    std::string error;
    auto answer = app_->read(name + ".answer", error);
    if (!answer || !std::holds_alternative<double>(*answer))
        throw Failure{"there is no " + (error.empty() ? name + ".answer" : error)};
    const std::string digits = std::to_string(static_cast<long long>(std::get<double>(*answer)));
    for (char d : digits) tapPath(name + ".key." + std::string(1, d));
    tapPath(name + ".ok");
}

void ScenarioRunner::guess(const std::string& name) {
    std::uniform_int_distribution<int> length(1, 4), digit(0, 9);
    const int n = length(guessRandom_);
    // A child presses on regardless: with no check showing, or a locked one, the presses change nothing.
    std::string error;
    auto locked = app_->read(name + ".locked", error);
    if (!locked || (std::holds_alternative<bool>(*locked) && std::get<bool>(*locked))) return;
    for (int k = 0; k < n; ++k) tapPath(name + ".key." + std::to_string(digit(guessRandom_)));
    tapPath(name + ".ok");
}

void ScenarioRunner::monkey(double ms, unsigned seed) {
    auto& rt = app_->runtime();
    auto& stage = rt.stage();
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> across(0, stage.stageWidth()), down(0, stage.stageHeight());
    std::uniform_int_distribution<int> percent(0, 99), pause(1, 15), span(5, 40), jitter(-60, 60);
    const double end = rt.clock().now() + ms;
    auto moveTo = [&](double x, double y) {
        pointer_ = {std::clamp(x, 0.0, stage.stageWidth()), std::clamp(y, 0.0, stage.stageHeight())};
        stage.pointerMove(pointer_.x, pointer_.y);
    };
    while (rt.clock().now() < end && !rt.exitRequested()) {
        const int what = percent(random);
        pointer_ = {across(random), down(random)};
        if (what < 55) {  // a tap
            stage.pointerDown(pointer_.x, pointer_.y);
            stage.pointerUp(pointer_.x, pointer_.y);
        } else if (what < 70) {  // a drag to somewhere else, one move a frame
            const Point from = pointer_, to{across(random), down(random)};
            const int steps = span(random);
            stage.pointerDown(from.x, from.y);
            for (int k = 1; k <= steps && !rt.exitRequested(); ++k) {
                const double t = double(k) / steps;
                moveTo(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
                stepFrame();
            }
            stage.pointerUp(pointer_.x, pointer_.y);
        } else if (what < 80) {  // a hold
            stage.pointerDown(pointer_.x, pointer_.y);
            for (int k = span(random); k > 0 && !rt.exitRequested(); --k) stepFrame();
            stage.pointerUp(pointer_.x, pointer_.y);
        } else if (what < 97) {  // a rub around one place
            const Point at = pointer_;
            stage.pointerDown(at.x, at.y);
            for (int k = span(random); k > 0 && !rt.exitRequested(); --k) {
                moveTo(at.x + jitter(random), at.y + jitter(random));
                stepFrame();
            }
            stage.pointerUp(pointer_.x, pointer_.y);
        } else {
            stage.key(what < 99 ? DeviceKey::Back : DeviceKey::Menu);
        }
        app_->settle();
        for (int k = pause(random); k > 0 && !rt.exitRequested() && rt.clock().now() < end; --k) stepFrame();
    }
}

}  // namespace lullen::engine
