// The grown-up's check before a store page: its task and answers, and which answers let the action through.
#include <set>

#include "engine/text/TextField.h"
#include "game/orbicast/ParentGate.h"
#include "orbicast_world.h"

using namespace lullen;

namespace {

using Gate = test_support::PromoWorld;

// A missing button or text field gives an empty string, so the caller compares texts without null
// checks.
std::string answerText(game::ParentGate& gate, int button) {
    auto b = std::dynamic_pointer_cast<engine::DisplayObjectContainer>(
        gate.clip().getChildByName("btnAnswer" + std::to_string(button)));
    auto t = b ? std::dynamic_pointer_cast<engine::TextField>(b->getChildByName("txt")) : nullptr;
    return t ? t->text() : "";
}

TEST_F(Gate, EveryTaskHasOneRightAnswerAmongDistinctOnes) {
    startApp();
    game::ParentGate gate(app_->runtime());
    // Tasks vary from one ask to the next, so many are tried on the same gate, each replacing the
    // last unanswered. The set drops duplicates, so three entries mean three different texts.
    for (int round = 0; round < 200; ++round) {
        gate.ask([] {});
        auto task = std::dynamic_pointer_cast<engine::TextField>(gate.clip().getChildByName("txtTask"))->text();
        int a = 0, b = 0;
        ASSERT_EQ(std::sscanf(task.c_str(), "%d + %d = ?", &a, &b), 2) << task;
        std::set<std::string> answers;
        for (int i = 1; i <= game::ParentGate::ANSWERS; ++i) answers.insert(answerText(gate, i));
        EXPECT_EQ(answers.size(), 3u) << task;
        EXPECT_EQ(answerText(gate, gate.rightButton()), std::to_string(a + b)) << task;
    }
}

struct Choice {
    const char* press;  ///< "right", "wrong" or "close"
    bool passes;
};
void PrintTo(const Choice& c, std::ostream* os) { *os << c.press; }
// WithParamInterface adds only the parameter, because PromoWorld already brings the Test base.
class Answers : public test_support::PromoWorld, public ::testing::WithParamInterface<Choice> {};
TEST_P(Answers, OnlyTheRightOneGoesOn) {
    startApp();
    game::ParentGate gate(app_->runtime());
    int passed = 0;
    gate.ask([&] { ++passed; });
    ASSERT_TRUE(gate.isOpen());
    std::string press = GetParam().press;
    // The wrong button is the one after the right one, wrapping round: with three answers 1 gives
    // 2, 2 gives 3 and 3 gives 1, so it never hits the right one.
    std::string name = press == "close" ? "btnClose"
                       : press == "right"
                           ? "btnAnswer" + std::to_string(gate.rightButton())
                           : "btnAnswer" + std::to_string(gate.rightButton() % game::ParentGate::ANSWERS + 1);
    auto at = gate.clip().getChildByName(name)->getBounds(&stage()).center();
    stage().pointerDown(at.x, at.y);
    stage().pointerUp(at.x, at.y);
    // Counting calls instead of setting a flag also catches an action that runs twice. All three
    // presses close the gate, the wrong answer included.
    EXPECT_EQ(passed, GetParam().passes ? 1 : 0);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.clip().parent(), nullptr);
}
INSTANTIATE_TEST_SUITE_P(Presses, Answers,
                         ::testing::Values(Choice{"right", true}, Choice{"wrong", false}, Choice{"close", false}));

}  // namespace
