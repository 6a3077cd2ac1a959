// The game binary's command line: flags, values and the errors for bad ones.
#include <gtest/gtest.h>

#include "game/run/Options.h"

using lullen::game::parseOptions;

// One command line mixes flags that take a value with one that stands alone, so a flag that took a
// word too many or too few would upset the settings after it.
TEST(Options, FlagsSetTheirSettings) {
    std::string error;
    auto o = parseOptions({"--level", "2", "--lang", "de", "--no-accelerometer", "--frame-rate", "60", "--game-key",
                           "0123456789abcdef0123456789abcdef"},
                          error);
    // A failed ASSERT leaves the test here, so the result is not dereferenced when parsing gave
    // none.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->startLevel, 2);
    EXPECT_EQ(o->lang, "de");
    EXPECT_TRUE(o->noAccelerometer);
    EXPECT_DOUBLE_EQ(o->frameRate, 60);
    EXPECT_FALSE(o->version);
    auto v = parseOptions({"--version"}, error);
    ASSERT_TRUE(v) << error;
    EXPECT_TRUE(v->version);
    // A tool's name first hands over the whole line: the closing "--level" would fail for want of
    // a value as a game flag, but here it stays a plain word of the command.
    auto tool = parseOptions({"strings", "dump", "f.txt", "--level"}, error);
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->command, (std::vector<std::string>{"strings", "dump", "f.txt", "--level"}));
    // A plea for help after a tool's name shows the usage instead of being taken for a file name.
    for (auto args : {std::vector<std::string>{"l10n-sheet", "--help"}, {"strings", "check", "-h"}}) {
        auto help = parseOptions(args, error);
        ASSERT_TRUE(help) << error;
        EXPECT_TRUE(help->help) << args[0];
    }
}

// The flag's value is optional: a following "on" or "off" belongs to it, while another flag after
// it is left to be parsed by itself. With "--parent-gate-links --lang de" the check stays on and
// lang still becomes "de".
TEST(Options, TheGrownUpsCheckIsOnUnlessTurnedOff) {
    struct Case {
        std::vector<std::string> args;
        bool on;
        std::string lang;  ///< shows that the word after the flag was or was not taken as its value
    };
    const Case cases[] = {
        {{}, true, ""},
        {{"--parent-gate-links"}, true, ""},
        {{"--parent-gate-links", "on"}, true, ""},
        {{"--parent-gate-links", "off"}, false, ""},
        {{"--parent-gate-links", "--lang", "de"}, true, "de"},
        {{"--parent-gate-links", "off", "--lang", "fr"}, false, "fr"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = parseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        EXPECT_EQ(o->parentGateLinks, c.on) << c.args.size();
        EXPECT_EQ(o->lang, c.lang);
    }
}

// Each row must be refused, with an error that contains the row's message.
TEST(Options, BadArgumentsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        // Matched as a substring, so a row may give just the part of the error that matters to it.
        const char* message;
    };
    // The first key has the right length and fails on its capitals alone; "abc" fails on its
    // length. Every row needs at least one word, since the loop prints args[0].
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--level"}, "--level needs a value"},
        {{"--level", "0"}, "--level: \"0\" is not a whole number from 1 to 12"},
        // Values that strtod reads but no integer or loop can take.
        {{"--level", "nan"}, "--level: \"nan\" is not a whole number from 1 to 12"},
        {{"--level", "inf"}, "--level: \"inf\" is not a whole number"},
        {{"--level", "1e30"}, "--level: \"1e30\" is not a whole number"},
        {{"--level", "2.5"}, "--level: \"2.5\" is not a whole number"},
        {{"--level", " 3"}, "--level: \" 3\" is not a whole number"},
        {{"--frame-rate", "fast"}, "--frame-rate: \"fast\" is not a number from 1 to 240"},
        {{"--frame-rate", "inf"}, "--frame-rate: \"inf\" is not a number from 1 to 240"},
        {{"--frame-rate", "nan"}, "--frame-rate: \"nan\" is not a number"},
        {{"--frame-rate", "0x40"}, "--frame-rate: \"0x40\" is not a number"},
        {{"--run-ms", "-5"}, "--run-ms: \"-5\" is not a number from 0 to 86400000"},
        {{"--run-ms", "1e18"}, "--run-ms: \"1e18\" is not a number from 0"},
        {{"--game-key", "ABCDEF0123456789ABCDEF0123456789"}, "32 lower-case hexadecimal digits"},
        {{"--game-key", "abc"}, "32 lower-case hexadecimal digits"},
        {{"--ads", "maybe"}, "--ads is local or none"},
        {{"--install-store", "market"}, "--install-store is unknown, google, amazon or appstore"},
        {{"l10n-sheet"}, "l10n-sheet takes one file name"},
        {{"l10n-sheet", "a.png", "b.png"}, "l10n-sheet takes one file name"},
        {{"l10n-sheet", "--out"}, "l10n-sheet takes one file name"},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a message left by an earlier row cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.args[0];
        EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
    }
}

// The mode is settled in two steps: parsing takes the flag, then resolveAdsMode fills in what was
// not given. An explicit "none" holds with services present, and an explicit "local" without them.
TEST(Options, TheAdModeFollowsTheLocalServicesUnlessGiven) {
    struct Case {
        std::vector<std::string> args;
        bool withServices;
        const char* mode;
    };
    const Case cases[] = {{{}, true, "local"},
                          {{}, false, "none"},
                          {{"--ads", "none"}, true, "none"},
                          {{"--ads", "local"}, false, "local"}};
    for (const auto& c : cases) {
        std::string error;
        auto o = parseOptions(c.args, error);
        ASSERT_TRUE(o) << error;
        // Changes the options in place, so ads is compared only after this call.
        lullen::game::resolveAdsMode(*o, c.withServices);
        // The failure text reads args[1], so a row has either no words or at least two.
        EXPECT_EQ(o->ads, c.mode) << (c.args.empty() ? "(no flag)" : c.args[1]) << " services " << c.withServices;
    }
}
