// The "prtask" element: an arithmetic task that a parent solves by pressing one of six answers.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "game/privacy/elements/GateSources.h"
#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

/// One task as shown: the texts and the six answers.
struct ParentsTaskShown {
    std::string task, x;
    double taskAboveX = 0;  ///< how far txt_task stands above txt_X
    int result = 0;
    std::array<int, 6> answers{};
};

/// Makes one task with generator 1 (a × b) or 2 (L − X = d); `uniform` gives numbers in [0, 1).
ParentsTaskShown makeParentsTask(int generator, const std::function<double()>& uniform);

/// The parental task on the library clip McParentsTask.
class OrbParentsTask : public OrbEf {
public:
    /// No answer yet, right, wrong with a retry left, failed.
    static constexpr int kNoAnswer = -1, kRight = 1, kWrongRetry = 2, kFailed = 3;

    OrbParentsTask(engine::SymbolLibrary& library, GateSources sources);
    /// Makes the clip, hides txt_wrong, listens for answers and makes a task with generator 1.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::ParentsTask; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;

    int state() const { return state_; }
    int result() const { return shown_.result; }
    int errorK() const { return errorK_; }
    const ParentsTaskShown& shown() const { return shown_; }
    /// The answer button of index `i` (0 to 5), or null.
    engine::MovieClip* answerButton(int i) const;
    /// Judges a press on an answer button showing `caption`.
    void answer(const std::string& caption);

private:
    void newTask();
    void onPress(engine::Event& e);

    GateSources sources_;
    std::shared_ptr<engine::MovieClip> clip_;
    ParentsTaskShown shown_;
    int generator_ = 1;
    int state_ = kNoAnswer;
    int errorK_ = 0;
    int errorMax_ = 2;
};

}  // namespace lullen::game
