// Outside numbers, server texts and JSON answers, checked before they are used.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/text/BoundedJson.h"
#include "platform/text/NumberText.h"
#include "platform/text/TextCap.h"

namespace lullen::platform {
namespace {

// Checks the limits that outside input meets: numbers and number texts against a range, texts
// against a character cap, and JSON answers against a size and a nesting depth. The helpers are
// called directly with literal inputs and share no state here, so the tests can run in any order.
// A refused number comes back as an empty optional or an error result, and a refused answer as a
// discarded JSON value.
TEST(NumberText, OnlyFiniteNumbersInRangeBecomeIntegers) {
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v;
        std::optional<std::int64_t> whole, cut;
    };
    // Both ends of the range 0 to 10 belong to it. For truncatedWithin the range applies after the
    // cut: -0.5 becomes 0 and 10.9 becomes 10, so both pass, while 11 and -1 do not.
    const Case cases[] = {{3, 3, 3},      {2.5, std::nullopt, 2}, {-0.5, std::nullopt, 0},
                          {nan, {}, {}},  {inf, {}, {}},          {-inf, {}, {}},
                          {1e30, {}, {}}, {1e18, {}, {}},         {10, 10, 10},
                          {10.9, {}, 10}, {11, {}, {}},           {-1, {}, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(wholeNumberWithin(c.v, 0, 10), c.whole) << c.v;
        EXPECT_EQ(truncatedWithin(c.v, 0, 10), c.cut) << c.v;
    }
}

TEST(NumberText, TextsSpellPlainDecimalNumbersOnly) {
    struct Case {
        const char* text;
        std::optional<double> v;
    };
    // The number must fill the whole text, so a blank at either end refuses it. 1e999 overflows a
    // double and gives nothing rather than infinity.
    const Case cases[] = {{"12", 12},   {"-3.5", -3.5}, {"1e3", 1000}, {"nan", {}}, {"inf", {}}, {"1e999", {}},
                          {"0x10", {}}, {" 1", {}},     {"1 ", {}},    {"", {}},    {"1,5", {}}, {"+2", 2}};
    for (const auto& c : cases) EXPECT_EQ(finiteNumber(c.text), c.v) << c.text;
    auto r = readWholeNumberWithin("nan", 1, 12, "--level");
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error, "--level: \"nan\" is not a whole number from 1 to 12");
    EXPECT_EQ(*readNumberWithin("60", 1, 240, "--frame-rate").value, 60);
}

TEST(TextCap, CutsAtCharactersAndMarksTheCut) {
    EXPECT_EQ(capText("short", 10), "short");
    EXPECT_EQ(capText("abcdef", 4), "abc\xE2\x80\xA6");
    // Two-byte letters are counted as one character each and never split.
    EXPECT_EQ(capText("\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4", 4), "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4");
    // Five letters against a cap of 4 keep three, because the mark takes the fourth place although
    // it is three bytes long.
    EXPECT_EQ(capText("\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\xCE\xB5", 4), "\xCE\xB1\xCE\xB2\xCE\xB3\xE2\x80\xA6");
    EXPECT_EQ(capText(std::string(1 << 20, 'x'), 400).size(), 399u + 3u);
}

TEST(BoundedJson, DeepOrLargeAnswersAreRefusedBeforeParsing) {
    EXPECT_TRUE(parseJsonAnswer(R"({"a":[{"b":[1,2]}],"s":"[[[[[[[[[[[[[[[[[[[[["})").is_object());
    EXPECT_TRUE(parseJsonAnswer(std::string(2 << 20, '[') + std::string(2 << 20, ']')).is_discarded());
    EXPECT_TRUE(parseJsonAnswer(std::string(17, '[') + std::string(17, ']')).is_discarded());
    EXPECT_FALSE(parseJsonAnswer(std::string(16, '[') + std::string(16, ']')).is_discarded());
    // The wrapper adds eight bytes to a string already at the limit, so size alone refuses this
    // shallow, well-formed answer.
    EXPECT_TRUE(parseJsonAnswer(R"({"t":")" + std::string(kMaxJsonAnswerBytes, 'x') + R"("})").is_discarded());
    EXPECT_TRUE(parseJsonAnswer("not json").is_discarded());
    // An escaped quote does not end a string.
    EXPECT_TRUE(jsonWithinBounds(R"(["\"[[[[[[[[[[[[[[[[[[[[[["])", 100, 2));
}

}  // namespace
}  // namespace lullen::platform
