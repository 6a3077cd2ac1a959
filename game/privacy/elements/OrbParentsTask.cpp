/*
 * Makes arithmetic tasks with six answers, shows them on a clip and judges the pressed caption. A
 * press on the clip goes through onPress to answer, which compares the number with the current
 * result and moves `state_`. A wrong answer with a retry left draws a new task, so result and
 * buttons change together.
 */
#include "game/privacy/elements/OrbParentsTask.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Event.h"
#include "engine/library/SymbolLibrary.h"
#include "game/privacy/elements/GateParts.h"

namespace lullen::game {

namespace {
// Yields 0 to n - 1 as long as `uniform` stays below 1; a value of 1 would give n and index past
// the six answers.
int pick(const std::function<double()>& uniform, int n) { return static_cast<int>(std::floor(uniform() * n)); }
}  // namespace

ParentsTaskShown makeParentsTask(int generator, const std::function<double()>& uniform) {
    ParentsTaskShown t;
    if (generator == 2) {
        // X lies in 11 to 60 and L is at most 38 above it. With `uniform` at 0.5, X is 36 and L is
        // 55, shown as "55 - X = 19".
        const int x = 11 + pick(uniform, 50);
        const int l = x + pick(uniform, 39);
        t.result = x;
        t.task = std::to_string(l) + " - X = " + std::to_string(l - x);
        t.x = "X=?";
        t.taskAboveX = 70;
        for (int i = 5; i >= 0; --i) t.answers[i] = 11 + pick(uniform, 89);
    } else {
        const int a = 1 + pick(uniform, 9), b = 1 + pick(uniform, 9);
        t.result = a * b;
        t.task = std::to_string(a) + " x " + std::to_string(b) + " = ";
        t.taskAboveX = 35;
        for (int i = 5; i >= 0; --i) t.answers[i] = pick(uniform, 100);
    }
    // Replaces one filler, so the right answer is present. A filler may equal it too, and then
    // both buttons count as right.
    t.answers[pick(uniform, 6)] = t.result;
    return t;
}

OrbParentsTask::OrbParentsTask(engine::SymbolLibrary& library, GateSources sources)
    : OrbEf(library), sources_(std::move(sources)) {}

void OrbParentsTask::build() {
    // Without the symbol `clip_` stays null, but a task is still made and can be answered through
    // answer().
    if (library_.find("McParentsTask")) {
        clip_ = library_.create("McParentsTask");
        clip_->setName("mc");
        addChild(clip_);
        if (auto* wrong = gateText(*clip_, "txt_wrong")) wrong->setVisible(false);
        clip_->addEventListener(
            engine::events::MouseDown, [this](engine::Event& e) { onPress(e); }, scope());
    }
    newTask();
}

engine::MovieClip* OrbParentsTask::answerButton(int i) const {
    return clip_ ? gatePart(*clip_, "b" + std::to_string(i)) : nullptr;
}

void OrbParentsTask::newTask() {
    shown_ = makeParentsTask(generator_, sources_.uniform);
    if (!clip_) return;
    auto* task = gateText(*clip_, "txt_task");
    auto* x = gateText(*clip_, "txt_X");
    showGateText(task, shown_.task);
    showGateText(x, shown_.x);
    if (task && x) task->setY(x->y() - shown_.taskAboveX);
    for (int i = 5; i >= 0; --i) {
        engine::MovieClip* b = answerButton(i);
        if (!b) continue;
        auto* t = gateText(*b, "txt");
        showGateText(t, std::to_string(shown_.answers[i]));
        // Keeps the caption from being the press target, since onPress needs the button clip
        // itself.
        if (t) t->setMouseEnabled(false);
    }
}

void OrbParentsTask::onPress(engine::Event& e) {
    auto* pressed = dynamic_cast<engine::MovieClip*>(e.target());
    if (!pressed || !gateText(*pressed, "txt")) return;  // not an answer button
    answer(gateCaption(*pressed));
}

void OrbParentsTask::answer(const std::string& caption) {
    char* end = nullptr;
    const long n = std::strtol(caption.c_str(), &end, 10);
    // strtol returns 0 for text without a number; `end` tells that apart from a real 0.
    if (end != caption.c_str() && n == shown_.result) {
        state_ = kRight;
        return;
    }
    ++errorK_;
    // With `errorMax_` at 2, the first error gives 1 < 2 and a retry, the second gives 2 < 2,
    // which is false, and fails.
    if (errorK_ < errorMax_) {
        state_ = kWrongRetry;
        if (clip_)
            if (auto* wrong = gateText(*clip_, "txt_wrong")) wrong->setVisible(true);
        newTask();
    } else {
        state_ = kFailed;
    }
}

std::optional<ConsentValue> OrbParentsTask::get(std::string_view p) {
    if (p == "state") return static_cast<std::int32_t>(state_);
    if (p == "result") return static_cast<std::int32_t>(shown_.result);
    if (p == "errorK") return static_cast<std::int32_t>(errorK_);
    if (p == "errorMax") return static_cast<std::int32_t>(errorMax_);
    return OrbEf::get(p);
}

bool OrbParentsTask::set(std::string_view p, const ConsentValue& v) {
    if (p == "version") {
        const int version = toInteger(v);
        // Other numbers keep the current generator, yet a new task is still drawn; the error count
        // stays.
        if (version == 1 || version == 2) generator_ = version;
        newTask();
        return true;
    }
    if (p == "errorMax") {
        errorMax_ = toInteger(v);
        return true;
    }
    if (p == "wrongText") {
        if (clip_) showGateText(gateText(*clip_, "txt_wrong"), toText(v));
        return true;
    }
    return OrbEf::set(p, v);
}

}  // namespace lullen::game
