// Sound recipes: note names and the errors a recipe line gives for a pitch that is no note.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/soundgen/Recipe.h"

using namespace lullen::soundgen;

namespace {

TEST(NoteFrequency, NamesGiveTheirPitchAndAnythingElseIsRefused) {
    struct Case {
        const char* note;
        double hz;  // negative: refused
    };
    // Twelve equal steps double the frequency, so one semitone is a factor of about 1.0595.
    const double semitone = std::pow(2.0, 1.0 / 12);
    // Octave numbers change at C, so C9 lies 51 semitones above A4, at about 8372 Hz. A4294967296
    // is 2 to the power 32, which would wrap to octave 0 in 32 bits and pass as a note.
    const Case cases[] = {
        {"A4", 440},
        {"A5", 880},
        {"a3", 220},
        {"A#4", 440 * semitone},
        {"Bb4", 440 * semitone},
        {"C9", 440 * std::pow(2.0, (120 - 69) / 12.0)},
        {"A10", -1},
        {"A99999999999", -1},  // once overflowed the octave before its range was checked
        {"A4294967296", -1},
        {"H4", -1},
        {"A", -1},
        {"A#", -1},
        {"A4x", -1},
    };
    for (const auto& c : cases) {
        const double f = noteFrequency(c.note);
        if (c.hz < 0)
            EXPECT_LT(f, 0) << c.note;
        else
            EXPECT_NEAR(f, c.hz, 1e-9) << c.note;
    }
}

TEST(Recipes, AToneWithAnOutOfRangeOctaveFailsOnItsLine) {
    // The tone stands on the third line of the text, which is the line number the message must
    // name.
    const std::string text = "sound s\n  voice v wave=sine\n  tone v at=0 dur=0.1 freq=A99999999999\nend\n";
    try {
        parseRecipes(text, "fuzz.txt");
        // Reached only when nothing was thrown. FAIL() records the failure and returns from the
        // test, so the handler below does not catch it.
        FAIL() << "parsed";
    } catch (const RecipeError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("fuzz.txt:3"), std::string::npos) << message;
        EXPECT_NE(message.find("A99999999999"), std::string::npos) << message;
    }
    // Octave 9 is still accepted where A10 is refused; A9 is 440 times 32, or 14080 Hz.
    const auto good = parseRecipes("sound s\n  voice v wave=sine\n  tone v at=0 dur=0.1 freq=A9\nend\n", "ok.txt");
    ASSERT_EQ(good.size(), 1u);
    ASSERT_EQ(good[0].events.size(), 1u);
    EXPECT_NEAR(good[0].events[0].freq, noteFrequency("A9"), 1e-9);
}

TEST(Recipes, RepeatsOfRepeatsStopBeforeTheyExhaustMemory) {
    std::string text = "sound s\n  voice v wave=sine\n  tone v at=0 dur=0.1 freq=A4\n";
    for (int i = 0; i < 6; ++i) text += "  repeat 1000 every=0.1\n";
    text += "end\n";
    try {
        parseRecipes(text, "fuzz.txt");
        FAIL() << "parsed";
    } catch (const RecipeError& e) {
        EXPECT_NE(std::string(e.what()).find("fuzz.txt:5"), std::string::npos) << e.what();
    }
    const auto good = parseRecipes(
        "sound s\n  voice v wave=sine\n  tone v at=0 dur=0.1 freq=A4\n"
        "  repeat 100 every=0.1\n  repeat 100 every=10\nend\n",
        "ok.txt");
    ASSERT_EQ(good.size(), 1u);
    // One tone times 100 times 100: the count includes the original, and the limit must leave room
    // for 10000 events.
    EXPECT_EQ(good[0].events.size(), 10000u);
}

}  // namespace
