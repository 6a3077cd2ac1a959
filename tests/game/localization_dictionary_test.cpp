// The string-table parser, the look-up with its English fallback, the consistency check, diagnostics.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/localization/LocalizationDictionary.h"

namespace lullen::game {
namespace {

// Feeds small hand-written tables to LocalizationDictionary and compares both the answers and the
// complete list of diagnostics. Parsing fills the map, getTxt looks there and then in the reserve
// dictionary, and checkForError compares the map with a list of keys. Diagnostics go to a sink or
// are kept in the dictionary: a new one writes to standard error and keeps nothing, so the tests
// that read diagnostics() first set an empty sink.
const std::string kPrefix(LocalizationDictionary::ERROR_PREFIX);

// One table and one key to look for. In stored, nullopt means that the key must not be in the map,
// while an empty string means that it is there with an empty text.
struct ParseCase {
    const char* name;
    std::string table;
    std::string key;
    std::optional<std::string> stored;  // what the map holds for `key` after the parse
    // Empty by default, and the test compares the whole list, so a case that names no diagnostics
    // also proves that the parser stayed silent.
    std::vector<std::string> diagnostics = {};
};

// GoogleTest finds this by the argument's type, so it must stay in the type's namespace; a failing
// case is then shown by its name and not as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, StoresWhatTheLineSays) {
    const ParseCase& c = GetParam();
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic(c.table);

    const auto it = dictionary.entries().find(c.key);
    if (c.stored) {
        ASSERT_NE(it, dictionary.entries().end()) << "key not stored: [" << c.key << "]";
        EXPECT_EQ(it->second, *c.stored);
    } else {
        // The message is built only when the check fails, and then the iterator points to an
        // entry, so reading it->second is valid.
        EXPECT_EQ(it, dictionary.entries().end()) << "unexpected value: [" << it->second << "]";
    }
    std::vector<std::string> expected;
    for (const auto& d : c.diagnostics) expected.push_back(kPrefix + d);
    EXPECT_EQ(dictionary.diagnostics(), expected);
}

// Starts with a slash, so the parser ignores it; it follows the tested line so that this line is
// not the last of the table.
const std::string kEnd = "// end of document DO NOT REMOVE THAT LINE\r\n";

// The cases fit a parser that splits at LF and takes the last character of a line for the CR.
// "IDS_TR_A=abc" plus CR therefore gives "abc", and with a bare LF only "ab". The CR counts
// towards the minimum length: "a=b" plus CR has four characters and is skipped, "a=bc" plus CR has
// five and is read. Line numbers count from 1 and include ignored lines: in the last case the
// comment, the blank line and "abc" come first, so the broken line is number 4.
INSTANTIATE_TEST_SUITE_P(
    TableLines, ParseTest,
    ::testing::Values(
        ParseCase{"ByteOrderMarkNeverReachesTheFirstKey", "\xEF\xBB\xBFIDS_TR_PLAY=Play\r\n" + kEnd, "IDS_TR_PLAY",
                  "Play"},
        ParseCase{"CrLfKeepsTheWholeValue", "IDS_TR_A=abc\r\n" + kEnd, "IDS_TR_A", "abc"},
        ParseCase{"BareLfLosesTheLastLetter", "IDS_TR_A=abc\n" + kEnd, "IDS_TR_A", "ab"},
        ParseCase{"LastLineWithoutLineEndLosesTheLastLetter", "IDS_TR_B=x\r\nIDS_TR_A=abc", "IDS_TR_A", "ab"},
        ParseCase{"BareLfDropsAWholeCharacterNeverAByte", "IDS_TR_A=äö\n", "IDS_TR_A", "ä"},
        ParseCase{"FourCharacterLineIsIgnored", "a=b\r\n" + kEnd, "a", std::nullopt},
        ParseCase{"FiveCharacterLineIsRead", "a=bc\r\n" + kEnd, "a", "bc"},
        ParseCase{"ShortLineWithoutEqualsIsIgnoredSilently", "abc\r\nIDS_TR_A=x\r\n", "IDS_TR_A", "x"},
        ParseCase{"BackslashIsALineBreak", "IDS_TR_A=two\\lines\\here\r\n", "IDS_TR_A", "two\nlines\nhere"},
        ParseCase{"KeyWithASpaceIsStoredAsWritten", "IDS_TR_MORE GAMES=More\r\n", "IDS_TR_MORE GAMES", "More"},
        ParseCase{"KeyWithASpaceNeverMatchesTheConstant", "IDS_TR_MORE GAMES=More\r\n", "IDS_TR_MORE_GAMES",
                  std::nullopt},
        ParseCase{"KeyIsNotTrimmed", "IDS_TR_A =x y\r\n", "IDS_TR_A ", "x y"},
        ParseCase{"LaterEntryWins", "IDS_TR_A=first\r\nIDS_TR_A=second\r\n", "IDS_TR_A", "second"},
        ParseCase{"NothingAfterEqualsStoresEmpty", "IDS_TR_A=\r\n", "IDS_TR_A", ""},
        ParseCase{"EqualsAsLastCharacterStoresEmpty", "IDS_TR_A=", "IDS_TR_A", ""},
        ParseCase{"FurtherEqualsBelongToTheValue", "IDS_TR_A=1+1=2\r\n", "IDS_TR_A", "1+1=2"},
        ParseCase{"LeadingTabOfValueStays", "IDS_TR_A=\tx\r\n", "IDS_TR_A", "\tx"},
        ParseCase{"LineStartingWithSpaceIsIgnored", " IDS_TR_A=indented\r\n", " IDS_TR_A", std::nullopt},
        ParseCase{"CommentLineIsIgnored", "//IDS_TR_A=commented\r\n", "//IDS_TR_A", std::nullopt},
        ParseCase{"SlashLineIsIgnoredEvenWithoutASecondSlash", "/IDS_TR_A=x\r\n", "/IDS_TR_A", std::nullopt},
        ParseCase{"LineWithoutEqualsIsReportedAndSkipped",
                  "IDS_TR_A=x\r\nno sign here\r\nIDS_TR_B=y\r\n",
                  "IDS_TR_B",
                  "y",
                  {"sign '=' not exist in line:2"}},
        ParseCase{"ReportedLineNumbersCountIgnoredLines",
                  "\xEF\xBB\xBF// head\r\n\r\nabc\r\nbroken line\r\n" + kEnd,
                  "IDS_TR_A",
                  std::nullopt,
                  {"sign '=' not exist in line:4"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A second parse starts from an empty map. If it only added entries, IDS_TR_A would survive from
// the first table and the size would be 2.
TEST(LocalizationDictionaryTest, ParseReplacesThePreviousTable) {
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic("IDS_TR_A=one\r\nIDS_TR_B=two\r\n");
    dictionary.parseAndFillDic("IDS_TR_B=zwei\r\n");
    EXPECT_EQ(dictionary.entries().size(), 1u);
    EXPECT_EQ(dictionary.entries().at("IDS_TR_B"), "zwei");
}

// Looks up IDS_TR_PLAY in a current table with or without a fallback. In answer, nullopt means no
// text at all, which differs from an empty text.
struct LookupCase {
    const char* name;
    std::string current;
    std::optional<std::string> fallback;  // none: no fallback dictionary
    std::optional<std::string> answer;
    // How many equal "text is absent" lines are expected: one from the current table and one more
    // from the fallback if it fails too.
    int absentDiagnostics;
};

void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, AnswersFromTheTableOrTheFallback) {
    const LookupCase& c = GetParam();
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic(c.current);
    // Without this call the dictionary has no reserve at all, which is not the same as a reserve
    // with an empty table.
    if (c.fallback) dictionary.reserveDictionary(*c.fallback);

    EXPECT_EQ(dictionary.getTxt("IDS_TR_PLAY"), c.answer);
    // Makes that many copies of the same line; 0 gives an empty list, so an unexpected report
    // fails the case.
    const std::vector<std::string> expected(c.absentDiagnostics, kPrefix + "::getTxt text is absent: IDS_TR_PLAY");
    EXPECT_EQ(dictionary.diagnostics(), expected);
}

// An empty text is reported like an absent one and sends the look-up on to the fallback. When that
// is empty too, there are two reports, yet the answer is the stored empty text. Only a key absent
// from the last table asked gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Fallbacks, LookupTest,
    ::testing::Values(
        LookupCase{"OwnTextWins", "IDS_TR_PLAY=Spielen\r\n", "IDS_TR_PLAY=Play\r\n", "Spielen", 0},
        LookupCase{"AbsentKeyComesFromEnglish", "IDS_TR_NO=Nein\r\n", "IDS_TR_PLAY=Play\r\n", "Play", 1},
        LookupCase{"EmptyTextCountsAsAbsent", "IDS_TR_PLAY=\r\n", "IDS_TR_PLAY=Play\r\n", "Play", 1},
        LookupCase{"AbsentFromBothGivesNothingAndTwoReports", "IDS_TR_NO=Nein\r\n", "IDS_TR_NO=No\r\n", std::nullopt,
                   2},
        LookupCase{"EmptyInBothGivesTheFallbacksEmptyText", "IDS_TR_PLAY=\r\n", "IDS_TR_PLAY=\r\n", "", 2},
        LookupCase{"WithoutFallbackAbsentGivesNothing", "IDS_TR_NO=Nein\r\n", std::nullopt, std::nullopt, 1},
        LookupCase{"WithoutFallbackEmptyGivesEmpty", "IDS_TR_PLAY=\r\n", std::nullopt, "", 1},
        LookupCase{"SpaceSpeltKeyFallsBackToEnglish", "IDS_TR PLAY=Jouer\r\n", "IDS_TR_PLAY=Play\r\n", "Play", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The second call must parse into the same object, so a pointer obtained earlier stays good while
// its entries are replaced: only IDS_TR_NO is left, hence size 1.
TEST(LocalizationDictionaryTest, ReserveIsCreatedOnceAndReparsed) {
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    EXPECT_EQ(dictionary.reserve(), nullptr);
    dictionary.reserveDictionary("IDS_TR_PLAY=Play\r\n");
    const LocalizationDictionary* first = dictionary.reserve();
    ASSERT_NE(first, nullptr);
    dictionary.reserveDictionary("IDS_TR_NO=No\r\n");
    EXPECT_EQ(dictionary.reserve(), first);
    EXPECT_EQ(first->entries().size(), 1u);
    EXPECT_EQ(dictionary.getTxt("IDS_TR_NO"), "No");
    // The fallback has no fallback of its own, so a look-up ends after two tables.
    EXPECT_EQ(first->reserve(), nullptr);
}

// Fixes the order of the report. IDS_TR_A is listed twice and comes first; IDS_TR_C, stored but
// empty, comes before IDS_TR_B, which the table lacks; IDS_TR_D, which no key asks for, comes
// last.
TEST(LocalizationDictionaryTest, CheckForErrorReportsDuplicatesMissingAndSurplusInOrder) {
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic("IDS_TR_A=x\r\nIDS_TR_C=\r\nIDS_TR_D=y\r\n");
    const std::vector<std::string_view> keys = {"IDS_TR_A", "IDS_TR_B", "IDS_TR_A", "IDS_TR_C"};
    dictionary.checkForError(keys);
    const std::vector<std::string> expected = {
        kPrefix + "same constant value: IDS_TR_A IDS_TR_A",
        kPrefix + "text absent for constant: IDS_TR_C",
        kPrefix + "text absent for constant: IDS_TR_B",
        kPrefix + "useless text: IDS_TR_D",
    };
    EXPECT_EQ(dictionary.diagnostics(), expected);
}

// The fallback is made after the sink was set and still has to report to it, so one failed look-up
// gives the same line twice: from the dictionary, then from its fallback.
TEST(LocalizationDictionaryTest, SinkSeesEveryLineOfTheDictionaryAndItsFallback) {
    LocalizationDictionary dictionary;
    std::vector<std::string> seen;
    // The line is only a view, so it is copied into a string to be compared later.
    dictionary.setDiagnosticSink([&seen](std::string_view line) { seen.emplace_back(line); });
    dictionary.parseAndFillDic("oops, no sign\r\n");
    dictionary.reserveDictionary("IDS_TR_NO=No\r\n");
    EXPECT_EQ(dictionary.getTxt("IDS_TR_PLAY"), std::nullopt);
    const std::vector<std::string> expected = {
        kPrefix + "sign '=' not exist in line:1",
        kPrefix + "::getTxt text is absent: IDS_TR_PLAY",
        kPrefix + "::getTxt text is absent: IDS_TR_PLAY",
    };
    EXPECT_EQ(seen, expected);
    // Lines handed to a sink are not also kept for the rest of the run.
    EXPECT_TRUE(dictionary.diagnostics().empty());
    // An empty sink switches back to keeping the lines, and this must reach the fallback too: the
    // next look-up leaves two of them.
    dictionary.setDiagnosticSink({});
    EXPECT_EQ(dictionary.getTxt("IDS_TR_PLAY"), std::nullopt);
    EXPECT_EQ(dictionary.diagnostics().size(), 2u);
    dictionary.clearDiagnostics();
    EXPECT_TRUE(dictionary.diagnostics().empty());
}

// The only test here that leaves the sink as constructed. There is no fallback, so exactly one
// line is expected, and the default sink adds the line end.
TEST(LocalizationDictionaryTest, DefaultSinkWritesToStandardError) {
    LocalizationDictionary dictionary;
    ::testing::internal::CaptureStderr();
    dictionary.getTxt("IDS_TR_GONE");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), kPrefix + "::getTxt text is absent: IDS_TR_GONE\n");
    EXPECT_TRUE(dictionary.diagnostics().empty());  // the game's lookups keep nothing for the whole run
}

}  // namespace
}  // namespace lullen::game
