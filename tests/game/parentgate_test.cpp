// The grown-ups' check: how likely random presses pass it (computed from the task generator), its words in
// every language, and the modal check's answers, lock, close and owner.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/core/Event.h"
#include "engine/display/PathLookup.h"
#include "engine/text/TextField.h"
#include "game/localization/Languages.h"
#include "game/parentgate/GateTask.h"
#include "game/parentgate/GateWording.h"
#include "game/parentgate/ParentGate.h"
#include "orbicast_world.h"

using namespace lullen;

namespace {

// The chances come from the generator's own list of answers, not from sampling, so the bound does
// not depend on luck. It applies to a whole check with all its tries, not to a single attempt.
TEST(GateTasks, RandomPressesPassAtMostOneCheckInAThousand) {
    game::GateTaskGenerator generator;
    const auto answers = generator.answerChances();
    double total = 0;
    for (const auto& [answer, chance] : answers) {
        total += chance;
        EXPECT_GE(answer, 100) << "every answer has at least three digits";
        EXPECT_LE(answer, 9999) << "and fits the keypad's four";
    }
    // The chances have to add up to 1. If the list left out some answers, the figures computed
    // from it would mean nothing.
    EXPECT_NEAR(total, 1.0, 1e-9);
    const double attempt = game::randomAttemptChance(answers), check = game::randomCheckChance(answers);
    std::printf("random presses: %.6f per attempt, %.6f per check of %d tries; best blind guess %.6f per attempt\n",
                attempt, check, game::GateTaskGenerator::kTriesPerCheck, game::bestGuessChance(answers));
    EXPECT_LE(check, 1.0 / 1000);
    // Guards against an empty or broken list, which would meet the upper bound with a chance of
    // zero.
    EXPECT_GT(check, 0) << "the computation sees the answers at all";
    // What the generator draws is what was enumerated.
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
        auto t = generator.next(random);
        ASSERT_TRUE(answers.count(t.answer)) << t.answer;
        // A multiplication is answered by its product, a number to type by the number itself, held
        // in the first operand.
        EXPECT_EQ(t.answer, t.kind == game::GateTask::Kind::Times ? t.a * t.b : t.a);
    }
}

TEST(GateTasks, AnEasierGeneratorWouldFailTheBound) {
    // The chance is computed, not assumed: two-digit answers alone (as in "seven times six") would be far weaker.
    std::map<int, double> easy;
    // All 81 ordered pairs are equally likely and equal products add up: 12 comes from 2 times 6,
    // 3 times 4 and both reversed, so its chance is 4/81.
    for (int a = 1; a <= 9; ++a)
        for (int b = 1; b <= 9; ++b) easy[a * b] += 1.0 / 81;
    EXPECT_GT(game::randomCheckChance(easy), 1.0 / 1000);
}

TEST(GateWords, NumbersAreWrittenOutInTheLanguage) {
    // The members are the kind, the two operands and the answer. Typing a number leaves the second
    // operand at 0.
    game::GateTask number{game::GateTask::Kind::TypeNumber, 4712, 0, 4712};
    game::GateTask times{game::GateTask::Kind::Times, 47, 6, 282};
    EXPECT_EQ(game::gateTaskSentence(number, "Type the number {0}", "{0} times {1}", "en_US"),
              "Type the number four thousand seven hundred twelve");
    EXPECT_EQ(game::gateTaskSentence(times, "Type the number {0}", "How much is {0} times {1}?", "en_GB"),
              "How much is forty-seven times six?");
    for (const char* locale : {"ar", "th", "ja", "hi", "zh", "ko", "ru"}) {
        std::string words = game::spellOutNumber(4712, locale);
        EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos) << locale << ": " << words;
    }
}

TEST(GateWords, EveryTableHasBothSentencesWithTheirNumbers) {
    for (const auto& lang : game::kLanguages) {
        auto path = game::stringTablePath(LULLEN_SOURCE_DIR "/assets", "LocalizationGAMETITLE", lang.assetSuffix);
        std::ifstream in(path, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        // Finds one line of the table. The newline in front keeps the search from matching the end
        // of a longer key, and the 2 skips that newline and the equals sign. The value ends before
        // the carriage return, which is why the file is opened in binary. A missing key gives an
        // empty string, which then fails the expectations below.
        auto value = [&](const std::string& key) {
            auto at = text.find("\n" + key + "=");
            if (at == std::string::npos) return std::string();
            at += key.size() + 2;
            return text.substr(at, text.find('\r', at) - at);
        };
        EXPECT_NE(value("IDS_TR_GATE_TYPE_NUMBER").find("{0}"), std::string::npos) << lang.assetSuffix;
        auto times = value("IDS_TR_GATE_TIMES");
        EXPECT_NE(times.find("{0}"), std::string::npos) << lang.assetSuffix;
        EXPECT_NE(times.find("{1}"), std::string::npos) << lang.assetSuffix;
        EXPECT_FALSE(value("IDS_TR_GATE_LOCKED").empty()) << lang.assetSuffix;
    }
}

class Gate : public test_support::PromoWorld {
protected:
    // Presses and releases at the middle of the part in stage coordinates, so the tap takes the
    // same route as a finger. The assertion leaves only this helper; the calling test runs on.
    void tapPart(game::GrownUpCheck& check, const std::string& path) {
        auto part = engine::findByPath(*check.clip(), path);
        ASSERT_NE(part, nullptr) << path;
        auto at = part->getBounds(&stage()).center();
        stage().pointerDown(at.x, at.y);
        stage().pointerUp(at.x, at.y);
    }
    // Nothing is cleared first, so the entry has to be empty when this is called, or the digits
    // are added to what is there. A right answer closes the gate.
    void type(game::GrownUpCheck& check, int number) {
        for (char d : std::to_string(number)) tapPart(check, "key." + std::string(1, d));
        tapPart(check, "ok");
    }
    std::string shown(game::GrownUpCheck& check, const char* part) {
        auto t = engine::findByPath<engine::TextField>(*check.clip(), part);
        // The marker tells a missing text field from one that is there but empty.
        return t ? t->text() : "<none>";
    }
};

TEST_F(Gate, OnlyTheTypedAnswerGoesOnAndAWrongOneGivesANewTask) {
    startApp();
    game::ParentGate gate(app_->context());
    int passed = 0;
    gate.ask(nullptr, [&] { ++passed; });
    ASSERT_TRUE(gate.isOpen());
    auto* check = gate.check();
    EXPECT_NE(shown(*check, "txtTask").find_first_not_of(" "), std::string::npos) << "the task is in words";
    EXPECT_EQ(shown(*check, "txtTask").find_first_of("0123456789"), std::string::npos) << shown(*check, "txtTask");
    const int first = check->answer();
    // One more than the answer is always wrong. Even 9999 works: 10000 has five digits, of which
    // the keypad takes four, and those cannot be 9999.
    type(*check, first + 1);
    EXPECT_EQ(passed, 0);
    ASSERT_TRUE(gate.isOpen());
    EXPECT_FALSE(shown(*check, "txtMessage").empty()) << "a wrong answer says so";
    EXPECT_EQ(check->entry(), "");
    tapPart(*check, "key.1");
    tapPart(*check, "clear");
    EXPECT_EQ(check->entry(), "");
    for (int i = 0; i < 6; ++i) tapPart(*check, "key.9");
    EXPECT_EQ(check->entry(), "9999") << "four digits at most";
    tapPart(*check, "clear");
    // The answer is read again because the wrong one brought a new task, so the value kept in
    // first no longer applies.
    type(*check, check->answer());
    EXPECT_EQ(passed, 1);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.holder().parent(), nullptr);
}

TEST_F(Gate, ThreeWrongAnswersLockEveryCheckForAMinute) {
    startApp();
    game::ParentGate gate(app_->context());
    int passed = 0;
    gate.ask(nullptr, [&] { ++passed; });
    // The check is fetched from the gate for each use, since closing and asking again may put
    // another in its place.
    for (int i = 0; i < 2; ++i) type(*gate.check(), gate.check()->answer() + 1);
    EXPECT_FALSE(gate.check()->locked());
    // Closing and asking again gives no fresh tries.
    gate.close();
    gate.ask(nullptr, [&] { ++passed; });
    // The third wrong answer in total, but the first since asking again: the count has to outlive
    // the single check for this to lock.
    type(*gate.check(), gate.check()->answer() + 1);
    ASSERT_TRUE(gate.check()->locked());
    EXPECT_FALSE(shown(*gate.check(), "txtTask").empty()) << "the lock says so where the task stood";
    EXPECT_FALSE(engine::findByPath(*gate.check()->clip(), "txtEntry")->visible());
    // Calls the check directly instead of tapping, so the lock has to hold in the check itself and
    // not only by keeping taps away from the keys.
    gate.check()->pressDigit(1);
    EXPECT_EQ(gate.check()->entry(), "") << "the keys do nothing while locked";
    gate.close();
    gate.ask(nullptr, [&] { ++passed; });
    EXPECT_TRUE(gate.check()->locked()) << "a new check is locked too";
    // The clock is the test's own, so the minute takes no real waiting. The lock still holds after
    // 59 seconds and is gone at 60.5, which leaves some room for frame steps.
    wait(59000);
    EXPECT_TRUE(gate.check()->locked());
    wait(1500);
    ASSERT_FALSE(gate.check()->locked());
    type(*gate.check(), gate.check()->answer());
    // Three asks were made, but only the last was answered. The actions of the two closed ones
    // must not run later.
    EXPECT_EQ(passed, 1);
}

struct Leaving {
    const char* how;  ///< "close", "back", "menu" or "owner"
};
void PrintTo(const Leaving& l, std::ostream* os) { *os << l.how; }
class GateLeft : public Gate, public ::testing::WithParamInterface<Leaving> {};
TEST_P(GateLeft, ClosingOrLosingTheAskerOpensNothing) {
    startApp();
    game::ParentGate gate(app_->context());
    engine::Scope owner;
    int passed = 0, keysBelow = 0;
    // Registered on the stage itself to count keys that get past the check. It sits in the
    // fixture's scope, which is cancelled before the app is torn down.
    stage().addEventListener(
        engine::events::KeyDown, [&](engine::Event&) { ++keysBelow; }, scope_);
    gate.ask(&owner, [&] { ++passed; });
    auto* check = gate.check();
    const int answer = check->answer();
    std::string how = GetParam().how;
    if (how == "close") tapPart(*check, "btnClose");
    if (how == "back") stage().key(engine::DeviceKey::Back);
    if (how == "menu") stage().key(engine::DeviceKey::Menu);
    // Stands for the asker going away while the check is open: cancelling its scope has to close
    // the gate without running the action.
    if (how == "owner") owner.cancelAll();
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(gate.holder().parent(), nullptr);
    EXPECT_EQ(keysBelow, 0) << "a key over the check reaches nothing below it";
    // Gives an action put off to a later frame the time to show itself before the count is read.
    wait(100);
    EXPECT_EQ(passed, 0);
    (void)answer;
    owner.cancelAll();  // a later teardown of the asker does nothing more
    EXPECT_FALSE(gate.isOpen());
}
INSTANTIATE_TEST_SUITE_P(Ways, GateLeft,
                         ::testing::Values(Leaving{"close"}, Leaving{"back"}, Leaving{"menu"}, Leaving{"owner"}));

TEST_F(Gate, TheRunsOpenerIsTheGatedOne) {
    startApp();
    auto& opener = game::runUrlOpener(app_->context());
    ASSERT_TRUE(opener.guarded()) << "the check is on by default";
    int after = 0;
    // True means only that the request was accepted. The address is handed on after the right
    // answer, so the list of opened ones is still empty on the next line.
    EXPECT_TRUE(opener.openUrl("https://store.example/app", nullptr, [&] { ++after; }));
    EXPECT_TRUE(opened().empty());
    ASSERT_NE(game::runParentGate(app_->context()), nullptr);
    ASSERT_TRUE(game::runParentGate(app_->context())->isOpen());
    ASSERT_TRUE(solveGate());
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], "https://store.example/app");
    // The follow-up runs once, and only after the check was passed.
    EXPECT_EQ(after, 1);
}

}  // namespace
