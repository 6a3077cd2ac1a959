// The strings check and dump commands, and the layout checks of a table's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/localization/GameTitleStrings.h"
#include "game/localization/StringTableFormat.h"
#include "game/localization/StringsTool.h"
#include "game/localization/TableText.h"

namespace lullen::game {
namespace {

// Drives the strings check and dump commands over table files written into a temporary folder, and
// calls the byte-level layout and decoding functions directly on strings. Good tables are put
// together as kBom, entries and kEnd, so a case usually departs from a valid table in one place.
// The command tests compare the return code and the complete output streams, while the layout
// cases compare the whole list of findings. That makes the wording and the order of the messages
// part of what is tested.
const std::string kBom(kUtf8Bom);
const std::string kEnd = "// end of document DO NOT REMOVE THAT LINE\r\n";

// Gives every test a folder of its own, created before and removed after it. A second write() in
// the same test replaces table.txt.
class StringsToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the folder name, so tests of this fixture that run at
        // the same time do not overwrite each other's table.txt.
        dir = std::filesystem::temp_directory_path() /
              ("lullen_strings_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& bytes) {
        const auto path = dir / "table.txt";
        // Binary mode keeps CR LF and lone LF exactly as the test spells them. The temporary
        // stream is closed at the end of this statement, so the bytes are on disk before the path
        // is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir;
};

TEST_F(StringsToolTest, CheckIsSilentOnAGoodTable) {
    std::ostringstream out;
    EXPECT_EQ(stringsCheck(write(kBom + "IDS_TR_PLAY=Play\r\nIDS_TR_NO=No\\!\r\n" + kEnd), out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_F(StringsToolTest, CheckListsParserDiagnosticsThenLayoutProblems) {
    const auto path = write(kBom + "IDS_TR_PLAY=Play\r\nnot an entry\r\nIDS_TR_NO=No\n" + kEnd);
    std::ostringstream out;
    EXPECT_EQ(stringsCheck(path, out), 1);
    // Comparing the whole output also fixes the order. The parser's message comes first and
    // carries no path, the layout finding follows and does.
    EXPECT_EQ(out.str(), "[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:2\n" + path.string() +
                             ": line 3: ends with LF alone; its last character would be lost\n");
}

TEST_F(StringsToolTest, CheckNamesEveryShownKeyWithoutATextInTheTablesSet) {
    // A game table with every shown key but two: one left out, one written empty.
    std::string game;
    // IDS_TR_DONE gets no line and IDS_TR_YES gets a line with nothing after '='. Both must be
    // reported in the same words, as a shown key that has no text.
    for (std::string_view key : GameTitleStrings::kShownKeys) {
        if (key == "IDS_TR_DONE") continue;
        game += std::string(key) + (key == "IDS_TR_YES" ? "=" : "=Text") + "\r\n";
    }
    struct Case {
        const char* file;
        std::string entries;
        std::vector<std::string> missing;
    };
    // The file name decides which set's shown keys are demanded, so the last case passes with a
    // single entry. The missing keys must be listed alphabetically, because the findings are
    // sorted before the comparison.
    const Case cases[] = {
        {"LocORBICAST_DE.txt", "IDS_TR_NEW=Neu\r\nIDS_TR_INSTALL=Installieren\r\nIDS_TR_MORE_GAMES=Mehr\r\n", {}},
        {"LocORBICAST_DE.txt", "IDS_TR_NEW=Neu\r\nIDS_TR_INSTALL=\r\n", {"IDS_TR_INSTALL", "IDS_TR_MORE_GAMES"}},
        {"LocalizationGAMETITLE_DE.txt", game, {"IDS_TR_DONE", "IDS_TR_YES"}},
        {"LocalizationGAMETITLEX_DE.txt", "IDS_TR_PLAY=Spielen\r\n", {}},  // a file of no known set
    };
    for (const auto& c : cases) {
        const auto path = dir / c.file;
        std::ofstream(path, std::ios::binary) << kBom + c.entries + kEnd;
        std::string expected;
        for (const auto& key : c.missing) expected += path.string() + ": shown key " + key + " has no text\n";
        std::ostringstream out;
        EXPECT_EQ(stringsCheck(path, out), c.missing.empty() ? 0 : 1) << c.file;
        // The shown-key findings, in any order (an empty text also has a layout finding of its own).
        std::vector<std::string> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) {
            // getline drops the line feed, so it is put back to let the joined lines equal the
            // expected text.
            if (line.find(": shown key ") != std::string::npos) lines.push_back(line + "\n");
        }
        std::sort(lines.begin(), lines.end());
        std::string sorted;
        for (const auto& l : lines) sorted += l;
        EXPECT_EQ(sorted, expected) << c.file;
    }
}

TEST_F(StringsToolTest, UnreadableFileIsReportedWithItsOwnCode) {
    struct Case {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {dir / "missing.txt", "cannot read the file: there is no such file"},
        {dir, "is a folder; give the path of one table file"},
        {"/proc/self/mem", "cannot read the file"},  // opens, but reading from its start fails, even for root
        {"/dev/zero", "cannot read the file"},       // no regular file: would be read for ever
    };
    for (const auto& c : cases) {
        std::ostringstream out, dumped, err;
        // Both commands must give the same code and message. The check writes it to its only
        // stream, while the dump writes it to the error stream and leaves the JSON stream empty.
        EXPECT_EQ(stringsCheck(c.path, out), kStringsToolUnreadable) << c.path;
        EXPECT_EQ(out.str(), c.path.string() + ": " + c.message + "\n");
        EXPECT_EQ(stringsDump(c.path, {}, dumped, err), kStringsToolUnreadable) << c.path;
        EXPECT_EQ(err.str(), c.path.string() + ": " + c.message + "\n");
        EXPECT_EQ(dumped.str(), "");
    }
}

TEST_F(StringsToolTest, DumpPrintsTheParsedMapSortedAsJson) {
    // The file holds a single backslash between "Plus" and "de". The parser turns it into a line
    // break, which JSON then writes as \n. The entries are written in reverse alphabetical order
    // to show that the dump sorts them.
    const auto path = write(kBom + "IDS_TR_PLAY=Jouer\r\nIDS_TR_MORE_GAMES=Plus\\de jeux\r\nIDS_TR_A=é\r\n" + kEnd);
    std::ostringstream out, err;
    EXPECT_EQ(stringsDump(path, {}, out, err), 0);
    EXPECT_EQ(out.str(),
              "{\n  \"IDS_TR_A\": \"é\",\n  \"IDS_TR_MORE_GAMES\": \"Plus\\nde jeux\",\n"
              "  \"IDS_TR_PLAY\": \"Jouer\"\n}\n");
    EXPECT_EQ(err.str(), "");
}

TEST_F(StringsToolTest, DumpOfChosenKeysShowsAbsentOnesAsNull) {
    const auto path = write(kBom + "IDS_TR_PLAY=Jouer\r\nIDS_TR_NO=Non\r\nbad line\r\n" + kEnd);
    std::ostringstream out, err;
    // A line the parser rejects does not fail the dump: the result is still 0 and the diagnostic
    // goes to the error stream. IDS_TR_NO is in the table but was not asked for, so it stays out
    // of the JSON.
    EXPECT_EQ(stringsDump(path, {"IDS_TR_PLAY", "IDS_TR_GONE"}, out, err), 0);
    EXPECT_EQ(nlohmann::json::parse(out.str()), nlohmann::json::parse(R"({"IDS_TR_GONE":null,"IDS_TR_PLAY":"Jouer"})"));
    EXPECT_EQ(err.str(), "[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:3\n");
}

// One table given as bytes, with the exact findings expected for it in order. An empty list means
// the layout is accepted.
struct FormatCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> problems;
};

// googletest finds this overload by argument-dependent lookup and prints the case name on a
// failure.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, FindsWhatWouldSilentlyChangeATable) {
    // The whole lists are compared, so a case with one expected problem also proves that its
    // defect raises no second finding.
    EXPECT_EQ(findTableFormatProblems(GetParam().bytes), GetParam().problems);
}

const std::string kClosing = "the table does not end with the line \"// end of document DO NOT REMOVE THAT LINE\"";

// Line numbers start at 1 and the byte-order mark does not shift them. "a=b" has three characters
// and so falls under the limit of four. In MalformedUtf8 the byte C3 opens a two-byte sequence,
// but a CR follows instead of a continuation byte.
INSTANTIATE_TEST_SUITE_P(
    Layout, FormatTest,
    ::testing::Values(
        FormatCase{"ShippedLayoutIsClean", kBom + "IDS_TR_PLAY=Play\r\n" + kEnd, {}},
        FormatCase{"ClosingLineMayLackItsLineEnd",
                   kBom + "IDS_TR_PLAY=Play\r\n// end of document DO NOT REMOVE THAT LINE",
                   {}},
        FormatCase{
            "MissingMark", "IDS_TR_PLAY=Play\r\n" + kEnd, {"the file does not begin with the UTF-8 byte-order mark"}},
        FormatCase{"MissingClosingLine", kBom + "IDS_TR_PLAY=Play\r\n", {kClosing}},
        FormatCase{"ClosingLineBeforeTheLastEntry", kBom + kEnd + "IDS_TR_PLAY=Play\r\n", {kClosing}},
        FormatCase{"LastEntryWithoutLineEnd",
                   kBom + "IDS_TR_PLAY=Play",
                   {"line 1: the last entry has no CR LF; its last character would be lost", kClosing}},
        FormatCase{"BareLfOnAComment", kBom + "// note\n" + kEnd, {"line 1: ends with LF alone instead of CR LF"}},
        FormatCase{"StrayCr", kBom + "IDS_TR_PLAY=Pl\ray\r\n" + kEnd, {"line 1: holds a CR before its end"}},
        FormatCase{
            "IgnoredShortEntry", kBom + "a=b\r\n" + kEnd, {"line 1: entry of four characters or fewer is ignored"}},
        FormatCase{"IgnoredIndentedEntry",
                   kBom + " IDS_TR_PLAY=Play\r\n" + kEnd,
                   {"line 1: entry starting with a space is ignored"}},
        FormatCase{"SpaceInKey",
                   kBom + "IDS_TR_MORE GAMES=More\r\n" + kEnd,
                   {"line 1: key \"IDS_TR_MORE GAMES\" contains a space"}},
        FormatCase{"ForeignKey", kBom + "PLAY=Play\r\n" + kEnd, {"line 1: key \"PLAY\" does not start with IDS_TR_"}},
        FormatCase{
            "EmptyText", kBom + "IDS_TR_PLAY=\r\n" + kEnd, {"line 1: empty text for IDS_TR_PLAY counts as missing"}},
        FormatCase{"RepeatedKey",
                   kBom + "IDS_TR_NO=No\r\nIDS_TR_NO=Nope\r\n" + kEnd,
                   {"line 2: IDS_TR_NO repeats line 1; the later entry wins"}},
        FormatCase{"MalformedUtf8", kBom + "IDS_TR_NO=N\xC3\r\n" + kEnd, {"line 1: not valid UTF-8"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TableTextTest, DecodingDropsTheMarkAndReplacesMalformedBytes) {
    EXPECT_EQ(decodeTableBytes(kBom + "ab"), "ab");
    // C3 needs a continuation byte and '(' is none, so C3 alone is replaced by U+FFFD and '('
    // survives. FF can't occur in UTF-8 and is replaced too.
    EXPECT_EQ(decodeTableBytes("a\xC3(\xFF"), "a\xEF\xBF\xBD(\xEF\xBF\xBD");
    // Each of the three bytes gets its own replacement character, not one for the whole sequence.
    EXPECT_EQ(decodeTableBytes("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");  // a surrogate
    EXPECT_EQ(decodeTableBytes("日本"), "日本");
    // F5 would lead beyond U+10FFFF and C0 AF is an overlong form, yet the decoded result must be
    // valid UTF-8.
    EXPECT_TRUE(isValidUtf8(decodeTableBytes("\xF5\x80 x \xC0\xAF")));
    // The four characters take 1, 2, 3 and 4 bytes, so counting bytes would give 10.
    EXPECT_EQ(countCharacters("añ日😀"), 4u);
    // All four bytes of the emoji go together, and an empty text stays empty.
    EXPECT_EQ(dropLastCharacter("a😀"), "a");
    EXPECT_EQ(dropLastCharacter(""), "");
}

}  // namespace
}  // namespace lullen::game
