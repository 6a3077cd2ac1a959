// The age and parental gates: keypad, board, scroller and task, pressed where they are drawn.
#include <gtest/gtest.h>

#include <cmath>

#include <deque>
#include <set>

#include "engine/display/PathLookup.h"
#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/ConsentScenario.h"
#include "game/privacy/ScriptProperties.h"
#include "game/privacy/elements/GateParts.h"
#include "game/privacy/elements/OrbAge20Btn.h"
#include "game/privacy/elements/OrbAge9Btn.h"
#include "game/privacy/elements/OrbGrownUpGate.h"
#include "game/privacy/elements/OrbParentsTask.h"
#include "game/privacy/elements/OrbScroll.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

// Presses the age inputs, the year scroller, the sum task and the grown-ups' check on their drawn
// parts and reads back text, age and state. The fixture replaces the two outside sources, the
// current year and the random draws, so that birth years and tasks can be worked out by hand.
// Element tests build a gate with make() and clear the container between cases. Two tests call the
// task generators directly with a seeded engine, and the last two parse a script whose commands
// turn gate states into consent values.
constexpr int kYear = 2031;

// Gates over the real library on the stage, with a fixed year and a scripted chance.
class ConsentGates : public testing::ConsentDisplayWorld {
protected:
    // The base set-up comes first, because the display it prepares is used right after. The
    // sources must be replaced before a gate is made, since a task draws its numbers at
    // construction.
    void SetUp() override {
        ConsentDisplayWorld::SetUp();
        GateSources sources;
        sources.currentYear = [] { return kYear; };
        sources.uniform = [this] {
            // An empty queue yields 0.5, so gates made without scripted draws still get a
            // repeatable task.
            if (draws.empty()) return 0.5;
            const double d = draws.front();
            draws.pop_front();
            return d;
        };
        display->setGateSources(sources);
        display->controllerClip()->setPosition(640, 384);
    }
    // Taps the part `name` of a gate where it is drawn.
    void tapPart(engine::DisplayObject& gate, const std::string& name) {
        // The assertion leaves only this helper when the part is absent; the calling test goes on.
        engine::DisplayObject* part = popupPart(gate, name);
        ASSERT_NE(part, nullptr) << name;
        pressOn(*part);
    }
    // Exactly `n` frame ticks.
    void ticks(int n) {
        // The loop watches the runtime's own tick counter and does not assume that one frame()
        // call is one tick.
        const auto until = rt->ticks() + n;
        while (rt->ticks() < until) frame();
    }
    std::string ageShown(OrbAgeInput& gate) { return gateText(*gate.clip(), "txt_age")->text(); }
    std::uint32_t ageColour(OrbAgeInput& gate) {
        // Reads the format of the first character, so it needs a non-empty text. A format without
        // a colour counts as black.
        return gateText(*gate.clip(), "txt_age")->getTextFormat(0).color.value_or(0);
    }

    std::deque<double> draws;
};

// WCAG contrast of a colour against white, the age display's box.
double contrastOnWhite(std::uint32_t rgb) {
    // Turns an sRGB channel into linear light: a straight piece near black, a power curve above
    // it; 0 gives 0 and 255 gives 1.
    auto channel = [](std::uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The three weights add up to 1, so black has luminance 0 and white 1.
    const double l =
        0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
    // White's 1 + 0.05 over the colour's own luminance + 0.05: black gives 1.05 / 0.05 = 21, white
    // gives 1.
    return 1.05 / (l + 0.05);
}

TEST_F(ConsentGates, TypedDigitsAreDarkOnLight) {
    for (auto kind : {ScriptObjectKind::AgeKeypad, ScriptObjectKind::AgeBoard}) {
        auto& gate = make<OrbAgeInput>(kind, kind == ScriptObjectKind::AgeKeypad ? "agebtns9_age" : "agebtns20_age");
        tapPart(gate, "b4");
        // The entry has to be a valid age first, because an invalid one is drawn in another
        // colour. Part b4 is the digit 4 on the keypad and 19 - 4 = 15 on the board.
        ASSERT_EQ(toText(*gate.get("correctValue")), "1");
        // 7 to 1 is the WCAG level for enhanced contrast of normal text.
        EXPECT_GE(contrastOnWhite(ageColour(gate)), 7.0);
        display->clearContainer();
    }
}

TEST_F(ConsentGates, KeypadEntries) {
    struct Case {
        std::vector<std::string> taps;
        std::string shown;
        int age, correct;
        std::uint32_t colour;
    };
    // An entry holds two digits at most, so the 7 after 42 is dropped. A leading zero stays in the
    // text but not in the age (05 is 5). Age 0 counts as incorrect, and deleting from an empty
    // entry changes nothing.
    const Case cases[] = {
        {{"b0"}, "0", 0, 0, OrbAgeInput::kInvalidColour},
        {{"b0", "b5"}, "05", 5, 1, OrbAgeInput::kEntryColour},
        {{"b4", "b2", "b7"}, "42", 42, 1, OrbAgeInput::kEntryColour},
        {{"b9", "b9"}, "99", 99, 1, OrbAgeInput::kEntryColour},
        {{"b1", "b2", "bb"}, "1", 1, 1, OrbAgeInput::kEntryColour},
        {{"b3", "bb", "bb"}, "", 0, 0, OrbAgeInput::kEntryColour},
    };
    for (const auto& c : cases) {
        auto& pad = make<OrbAge9Btn>(ScriptObjectKind::AgeKeypad, "agebtns9_age");
        for (const auto& t : c.taps) tapPart(pad, t);
        EXPECT_EQ(ageShown(pad), c.shown) << c.shown;
        EXPECT_EQ(pad.userAge(), c.age) << c.shown;
        EXPECT_EQ(toText(*pad.get("correctValue")), std::to_string(c.correct)) << c.shown;
        // An empty text has no first character whose colour could be read.
        if (!c.shown.empty()) {
            EXPECT_EQ(ageColour(pad), c.colour) << c.shown;
        }
        display->clearContainer();
    }
}

TEST_F(ConsentGates, KeypadMissingDigitEndsSetUp) {
    // A keypad clip without its key 6: keys 9 to 7 work, 6 down to 0 and the delete key don't.
    auto def = *rt->library().find("McAge9");
    // Changes a copy of the clip definition; adding it again under the same class name makes the
    // next keypad use it.
    std::erase_if(def.children, [](const engine::ChildDef& c) { return c.name == "b6"; });
    def.className = "McAge9";
    rt->library().add(def);
    auto& pad = make<OrbAge9Btn>(ScriptObjectKind::AgeKeypad, "agebtns9_age");
    tapPart(pad, "b8");
    tapPart(pad, "b5");
    tapPart(pad, "bb");
    EXPECT_EQ(pad.entered(), "8");
    // The caption is checked beside the entry because 8, then 5, then a working delete would leave
    // 8 as well.
    EXPECT_EQ(gateCaption(dynamic_cast<engine::MovieClip&>(*popupPart(pad, "b5"))), "") << "never labelled";
    EXPECT_EQ(gateCaption(dynamic_cast<engine::MovieClip&>(*popupPart(pad, "b7"))), "7");
    EXPECT_EQ(ageShown(pad), "8");
}

TEST_F(ConsentGates, BoardCells) {
    struct Case {
        std::vector<std::string> taps;
        std::string shown;
        int age, correct;
    };
    // Cells count down from 19, so b12 is 7 and b18 is 1; b1 shows 18+ and counts as 18. A tap
    // replaces the earlier one: b0 then b12 gives 7, not 197.
    const Case cases[] = {
        {{"b1"}, "18+", 18, 1}, {{"b0"}, "19", 19, 1},    {{"b18"}, "1", 1, 1},
        {{"b19"}, "0", 0, 0},   {{"b1", "bb"}, "", 0, 0}, {{"b0", "b12"}, "7", 7, 1},
    };
    for (const auto& c : cases) {
        auto& board = make<OrbAge20Btn>(ScriptObjectKind::AgeBoard, "agebtns20_age");
        for (const auto& t : c.taps) tapPart(board, t);
        EXPECT_EQ(ageShown(board), c.shown) << c.shown;
        EXPECT_EQ(board.userAge(), c.age) << c.shown;
        EXPECT_EQ(board.correctValue(), c.correct) << c.shown;
        display->clearContainer();
    }
    auto& board = make<OrbAge20Btn>(ScriptObjectKind::AgeBoard, "agebtns20_age");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gateCaption(dynamic_cast<engine::MovieClip&>(*popupPart(board, "b" + std::to_string(i)))),
                  i == 1 ? "18+" : std::to_string(19 - i));
}

TEST_F(ConsentGates, ScrollerSteps) {
    const auto y = [](int d) { return std::to_string(kYear + d); };
    struct Case {
        std::vector<std::string> taps;
        std::string shown;
        int age;
        bool moved;
    };
    // With the year 2031 the untouched scroller shows a gap between 2013 and 2014. One step up
    // puts 2013 in the middle and keeps age 18, one step down puts 2014 there and gives 17. Only
    // from the second step up does the age grow: 2012 gives 19. The moved flag tells an untouched
    // 18 from a chosen one.
    const Case cases[] = {
        {{}, y(-18) + "\n---\n" + y(-17) + "\n", 18, false},
        {{"btnUp"}, y(-19) + "\n" + y(-18) + "\n" + y(-17) + "\n", 18, true},
        {{"btnUp", "btnUp"}, y(-20) + "\n" + y(-19) + "\n" + y(-18) + "\n", 19, true},
        {{"btnDown"}, y(-18) + "\n" + y(-17) + "\n" + y(-16) + "\n", 17, true},
    };
    for (const auto& c : cases) {
        auto& sc = make<OrbScroll>(ScriptObjectKind::Scroll, "scroll_year");
        for (const auto& t : c.taps) {
            tapPart(sc, t);
            frame();
        }
        EXPECT_EQ(sc.shownText(), c.shown);
        EXPECT_EQ(sc.userAge(), c.age);
        EXPECT_EQ(sc.yearMoved(), c.moved);
        display->clearContainer();
    }
    // At the current year the selection stays and the bottom line is empty.
    auto& sc = make<OrbScroll>(ScriptObjectKind::Scroll, "scroll_year");
    // An adult age of 1 puts the gap between 2030 and 2031: the first press down already selects
    // 2031, and the other two find no later year.
    ASSERT_TRUE(sc.set("ageAdult", std::int32_t{1}));
    for (int i = 0; i < 3; ++i) tapPart(sc, "btnDown");
    EXPECT_EQ(sc.yearUser(), kYear);
    EXPECT_EQ(sc.shownText(), y(-1) + "\n" + y(0) + "\n\n");
}

TEST_F(ConsentGates, ScrollerHeldButtonStepsEveryEightFramesAndDragSteps) {
    auto& sc = make<OrbScroll>(ScriptObjectKind::Scroll, "scroll_year");
    const engine::Rect b = popupPart(sc, "btnUp")->getBounds(nullptr);
    // The pointer goes down without coming up, which holds the button. The press itself makes the
    // first step, before a tick has passed.
    rt->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(sc.yearUser(), kYear - 18) << "the first upward step only fills the middle";
    ticks(8);
    EXPECT_EQ(sc.yearUser(), kYear - 19);
    ticks(8);
    EXPECT_EQ(sc.yearUser(), kYear - 20);
    rt->stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    // Sixteen ticks would be two more steps if the repeat were still running.
    ticks(16);
    EXPECT_EQ(sc.yearUser(), kYear - 20) << "a release anywhere stops the steps";
    EXPECT_EQ(sc.pressState(), OrbScroll::Press::Idle);

    // Dragging the window: the distance from the reference adds up every frame; past 21 units one step is
    // made and the reference follows the pointer.
    const engine::Rect w = sc.clip()->getChildByName("window")->getBounds(nullptr);
    const double cx = w.x + w.width / 2, cy = w.y + w.height / 2;
    rt->stage().pointerDown(cx, cy);
    EXPECT_EQ(sc.pressState(), OrbScroll::Press::Dragging);
    // The first frame adds 30, which is past 21: one step, and the reference moves to the pointer.
    // The other two frames then add 0, so three frames make one step.
    rt->stage().pointerMove(cx, cy + 30);
    ticks(3);
    EXPECT_EQ(sc.yearUser(), kYear - 19) << "down: a later year";
    rt->stage().pointerMove(cx, cy + 10);
    ticks(1);
    EXPECT_EQ(sc.yearUser(), kYear - 19) << "20 units above: not yet";
    ticks(2);
    EXPECT_EQ(sc.yearUser(), kYear - 20) << "held 20 above: 40 after the second frame, one earlier year";
    // The reference now stands at cy + 10, so this is 40 units above it and a single frame is
    // enough.
    rt->stage().pointerMove(cx, cy - 30);
    ticks(1);
    EXPECT_EQ(sc.yearUser(), kYear - 21);
    rt->stage().pointerUp(cx, cy + 30);
}

TEST_F(ConsentGates, TaskWrongOnceThenTwice) {
    // Generator 1 draws a, b, six answers from 5 down to 0, then the place of the result.
    draws = {0.35, 0.8, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.0};
    // The queued draws trace as 1 + int(0.35 * 9) = 4 and 1 + int(0.8 * 9) = 8. The next six give
    // 10 up to 60, filled from the last button to the first, and the final 0.0 puts the result 32
    // on the first button in place of 60.
    auto& task = make<OrbParentsTask>(ScriptObjectKind::ParentsTask, "prtask_sum");
    EXPECT_EQ(task.result(), 4 * 8);
    EXPECT_EQ(task.shown().task, "4 x 8 = ");
    EXPECT_EQ(task.shown().answers, (std::array<int, 6>{32, 50, 40, 30, 20, 10}));
    EXPECT_EQ(task.state(), OrbParentsTask::kNoAnswer);
    auto* wrong = gateText(*dynamic_cast<engine::MovieClip*>(task.getChildByName("mc").get()), "txt_wrong");
    EXPECT_FALSE(wrong->visible());

    // These have to be queued before the tap, since a wrong answer builds the next task at once.
    // They give 1 x 1, with 90 on the other buttons.
    draws = {0.1, 0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.5};
    tapPart(task, "wrong");
    EXPECT_EQ(task.state(), OrbParentsTask::kWrongRetry);
    EXPECT_EQ(task.errorK(), 1);
    EXPECT_TRUE(wrong->visible());
    EXPECT_EQ(task.result(), 1) << "a fresh task";
    tapPart(task, "wrong");
    EXPECT_EQ(task.state(), OrbParentsTask::kFailed);

    // A new element starts without the earlier errors. The queue is used up, so each draw is 0.5:
    // the task is 5 x 5 = 25 beside answers of 50.
    auto& again = make<OrbParentsTask>(ScriptObjectKind::ParentsTask, "prtask_b");
    tapPart(again, "right");
    EXPECT_EQ(again.state(), OrbParentsTask::kRight);
}

TEST_F(ConsentGates, TaskPressOffTheAnswersIsIgnored) {
    auto& task = make<OrbParentsTask>(ScriptObjectKind::ParentsTask, "prtask_sum");
    auto* mc = dynamic_cast<engine::MovieClip*>(task.getChildByName("mc").get());
    pressOn(*gateText(*mc, "txt_X"));
    pressOn(*gateText(*mc, "txt_task"));
    EXPECT_EQ(task.state(), OrbParentsTask::kNoAnswer);
    // A press beside the answers must not use up the single retry.
    EXPECT_EQ(task.errorK(), 0);
}

TEST(ParentsTaskGenerators, RangesOverManyDraws) {
    // A fixed seed makes the run repeatable.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> u(0, 1);
    const std::function<double()> uniform = [&] { return u(gen); };
    std::set<int> xs, diffs, products;
    for (int i = 0; i < 20000; ++i) {
        const ParentsTaskShown t2 = makeParentsTask(2, uniform);
        xs.insert(t2.result);
        int l = 0, d = 0;
        // Two converted numbers mean that the text has the expected form, with both operands
        // readable.
        ASSERT_EQ(std::sscanf(t2.task.c_str(), "%d - X = %d", &l, &d), 2) << t2.task;
        EXPECT_EQ(l - t2.result, d);
        diffs.insert(d);
        EXPECT_EQ(t2.x, "X=?");
        // Without the result among the six buttons the task could not be solved.
        EXPECT_NE(std::find(t2.answers.begin(), t2.answers.end(), t2.result), t2.answers.end());
        for (int a : t2.answers) EXPECT_TRUE(a >= 11 && a <= 99) << a;
        const ParentsTaskShown t1 = makeParentsTask(1, uniform);
        products.insert(t1.result);
        for (int a : t1.answers) EXPECT_TRUE(a >= 0 && a <= 99) << a;
    }
    // Over 20000 rounds each of the 50 results should come about 400 times, and each end of the
    // products about 247 times, so the exact limits can be expected to turn up.
    EXPECT_EQ(*xs.begin(), 11);
    EXPECT_EQ(*xs.rbegin(), 60);
    EXPECT_EQ(xs.size(), 50u);
    EXPECT_EQ(*diffs.begin(), 0);
    EXPECT_EQ(*diffs.rbegin(), 38);
    EXPECT_EQ(*products.begin(), 1);
    EXPECT_EQ(*products.rbegin(), 81);
}

TEST(ParentsTaskGenerators, RandomTapsPassAsOftenAsTheGeneratorsAllow) {
    // A tap on one of six buttons at random, with the one retry a wrong answer leaves. The right number
    // stands on its own button, and each of the five others shows it by chance: 1 in 100 for generator 1
    // (0 to 99), 1 in 89 for generator 2 (11 to 99, and the result lies in 11 to 60).
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(0, 1);
    const std::function<double()> uniform = [&] { return u(gen); };
    for (const auto& [generator, others] : {std::pair{1, 100.0}, std::pair{2, 89.0}}) {
        // For generator 1 this is 1/6 + 5/600 = 0.175 for one tap, and 1 - 0.825 * 0.825 = 0.319
        // with the retry. Generator 2 gives 0.176 and 0.321.
        const double once = 1.0 / 6 + 5.0 / 6 / others;
        const double expected = 1 - (1 - once) * (1 - once);
        const int trials = 200000;
        int passed = 0;
        for (int t = 0; t < trials; ++t) {
            for (int attempt = 0; attempt < 2; ++attempt) {
                const ParentsTaskShown task = makeParentsTask(generator, uniform);
                // A draw lies below 1, so the index runs from 0 to 5.
                if (task.answers[static_cast<int>(u(gen) * 6)] == task.result) {
                    ++passed;
                    break;
                }
            }
        }
        // With 200000 trials the standard deviation is about 0.001, so the tolerance leaves nearly
        // five of them.
        EXPECT_NEAR(static_cast<double>(passed) / trials, expected, 0.005) << "generator " << generator;
    }
}

TEST_F(ConsentGates, ScriptReadsGatesIntoConsentValues) {
    ctrl->parse(
        "onStart:'int_x=0;' popup_group:{ p:{ agebtns9_age:{ x:'0'} btn_ok:{ onPress:'if(agebtns9_age.correctValue==1)"
        "[int_age=agebtns9_age.userAge;];'} prtask_t:{ version:'2', onEf:'if(prtask_t.state==1)[int_ok=1;];'} } }");
    auto* pad = dynamic_cast<OrbAge9Btn*>(ctrl->element("agebtns9_age"));
    auto* task = dynamic_cast<OrbParentsTask*>(ctrl->element("prtask_t"));
    ASSERT_TRUE(pad && task);
    EXPECT_GE(task->result(), 11) << "generator 2";
    auto* ok = dynamic_cast<OrbEf*>(ctrl->element("btn_ok"));
    // With an empty pad correctValue is not 1, so the button's condition fails and the age stays
    // unset.
    ok->press();
    EXPECT_EQ(toText(ctrl->getVal("int_age")), "null") << "nothing entered yet";
    pad->enterDigit('7');
    ok->press();
    EXPECT_EQ(toText(ctrl->getVal("int_age")), "7");
    task->answer(std::to_string(task->result()));
    // The task's onEf commands run in the frame step, so the answer reaches int_ok only after it.
    ctrl->enterFrame();
    EXPECT_EQ(toText(ctrl->getVal("int_ok")), "1");
}

TEST_F(ConsentGates, TheGrownUpsCheckElementActsOnlyOnTheTypedAnswer) {
    ctrl->parse(
        "onStart:'int_x=0;' popup_group:{ p:{ pgate_c:{ onPass:'int_passed=1; goto=q;', onClose:'int_closed=1;'} } "
        "q:{ ctrl_d:{ x:'0'} } }");
    auto* gate = dynamic_cast<OrbGrownUpGate*>(ctrl->element("pgate_c"));
    // The inner check must exist too, because the key presses below look up their parts in its
    // clip.
    ASSERT_TRUE(gate && gate->check());
    EXPECT_EQ(toText(*gate->get("state")), "-1");
    const PropertyDecl* state = findProperty(ScriptObjectKind::GrownUpGate, "state");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->access, PropertyAccess::Read) << "a script cannot say the check was passed";
    auto tapKey = [&](const std::string& path) {
        auto part = engine::findByPath(*gate->check()->clip(), path);
        ASSERT_NE(part, nullptr) << path;
        pressOn(*part);
    };
    tapKey("key.0");
    tapKey("ok");
    frame();
    EXPECT_EQ(toText(*gate->get("state")), "-1") << "a wrong answer gives a new task";
    EXPECT_EQ(toText(ctrl->getVal("int_passed")), "null");
    tapKey("btnClose");
    frame();
    EXPECT_EQ(toText(ctrl->getVal("int_closed")), "1");
    // The answer is read only now, because the wrong try replaced the task. It is typed one key
    // per digit, so 42 would be key.4 and key.2.
    for (char d : std::to_string(gate->check()->answer())) tapKey("key." + std::string(1, d));
    tapKey("ok");
    // The state changes with the press itself, while the onPass commands wait for the next frame.
    EXPECT_EQ(toText(*gate->get("state")), "1");
    frame();
    EXPECT_EQ(toText(ctrl->getVal("int_passed")), "1");
    EXPECT_NE(ctrl->element("ctrl_d"), nullptr) << "its commands moved on to the next popup";
}

}  // namespace
}  // namespace lullen::game
