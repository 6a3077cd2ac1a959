// Every shipped string table: clean under the check, carries the shown keys, English carries all keys.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/localization/GameTitleStrings.h"
#include "game/localization/Languages.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/OrbicastStrings.h"
#include "game/localization/StringsTool.h"
#include "game/localization/TableText.h"

namespace lullen::game {
namespace {

// Checks the string tables in the source tree's assets folder by pairing each language row with
// both string sets. The parameterised suites run over that list or a filtered part of it, and
// their shared fixture parses one table before each test body reads the dictionary. The other
// tests read chosen texts, run the table generator, and look at wording, language rows and key
// lists. One scans the game sources for keys, and one checks a damaged copy of the tables. The
// paths start at LULLEN_SOURCE_DIR, so the source tree must be present when the tests run.
const std::filesystem::path kAssets = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";

// One language's table in one string set. The file is found through the row's assetSuffix, not
// through its short_ identifier.
struct Table {
    std::string set;
    LanguageRow language;
    std::filesystem::path path() const { return stringTablePath(kAssets, set, language.assetSuffix); }
    // A set that is not the game set is treated as the promotion set throughout these tests, which
    // holds because allTables() builds only those two.
    bool isGameSet() const { return set == GameTitleStrings::kAssetName; }
};

// Lists the game set's tables first, then the promotion set's, each in the order of kLanguages.
// With 27 rows that makes 54 tables.
std::vector<Table> allTables() {
    std::vector<Table> tables;
    for (std::string_view set : {GameTitleStrings::kAssetName, OrbicastStrings::kAssetName}) {
        for (const auto& row : kLanguages) tables.push_back({std::string(set), row});
    }
    return tables;
}

// Lets googletest name the table in a failure message, for example LocORBICAST_ARA.
void PrintTo(const Table& t, std::ostream* os) { *os << t.set << "_" << t.language.assetSuffix; }

class ShippedTableTest : public ::testing::TestWithParam<Table> {
protected:
    // The table parsed as the game parses it, diagnostics collected only.
    void SetUp() override {
        const auto text = readTableFile(GetParam().path());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to judge
        // an empty dictionary when the file could not be read.
        ASSERT_TRUE(text) << GetParam().path();
        dictionary.setDiagnosticSink({});
        dictionary.parseAndFillDic(*text);
    }
    // googletest builds a new fixture object for each test, so every test starts from a freshly
    // parsed table.
    LocalizationDictionary dictionary;
};

TEST_P(ShippedTableTest, PassesTheCheckWithoutAnyFinding) {
    std::ostringstream out;
    // The check reads the file again through its path and does not use the fixture's dictionary.
    EXPECT_EQ(stringsCheck(GetParam().path(), out), 0);
    EXPECT_EQ(out.str(), "");
}

TEST_P(ShippedTableTest, CarriesEveryShownKeyAndNoUnknownKey) {
    const Table& t = GetParam();
    // The two sets keep separate key lists. Turning both into spans gives the conditional one
    // common type.
    const auto shown = t.isGameSet() ? std::span<const std::string_view>(GameTitleStrings::kShownKeys)
                                     : std::span<const std::string_view>(OrbicastStrings::kShownKeys);
    const auto keys = t.isGameSet() ? std::span<const std::string_view>(GameTitleStrings::kKeys)
                                    : std::span<const std::string_view>(OrbicastStrings::kKeys);
    for (std::string_view key : shown) {
        const auto it = dictionary.entries().find(key);
        // This has to be a fatal assertion, because the next line reads through the iterator. The
        // test therefore stops at the first missing key.
        ASSERT_NE(it, dictionary.entries().end()) << key;
        EXPECT_FALSE(it->second.empty()) << key;
    }
    // The opposite direction: a misspelt or outdated key in the table would not be noticed by
    // looking up the shown keys alone.
    for (const auto& [key, value] : dictionary.entries()) {
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << "unknown key " << key;
    }
}

// Tables that must hold every key of their set: the English game tables and every promotion table.
class FullTableTest : public ShippedTableTest {};

TEST_P(FullTableTest, PassesTheConsistencyCheck) {
    const auto keys = GetParam().isGameSet() ? std::span<const std::string_view>(GameTitleStrings::kKeys)
                                             : std::span<const std::string_view>(OrbicastStrings::kKeys);
    // Here the full key list is demanded, not only the shown keys. The size comparison below then
    // catches an entry beyond that list.
    dictionary.checkForError(keys);
    EXPECT_EQ(dictionary.diagnostics(), std::vector<std::string>{});
    EXPECT_EQ(dictionary.entries().size(), keys.size());
}

// The game set's tables, whose first entry follows the byte-order mark directly.
class GameTableTest : public ShippedTableTest {};

TEST_P(GameTableTest, BeginsWithThePlayEntryRightAfterTheMark) {
    // The raw bytes are read here, because the mark itself is part of what is compared.
    const auto bytes = readFileBytes(GetParam().path());
    ASSERT_TRUE(bytes);
    // "IDS_TR_PLAY=" has 12 characters: 7 for the prefix, 4 for PLAY and 1 for the sign. With the
    // three-byte mark, the first 15 bytes are compared.
    EXPECT_EQ(bytes->substr(0, kUtf8Bom.size() + 12), std::string(kUtf8Bom) + "IDS_TR_PLAY=");
    EXPECT_TRUE(dictionary.entries().contains("IDS_TR_PLAY"));
}

// Keeps every promotion table, but from the game set only rows whose short_ is EN. The other game
// tables may lack keys that are not shown. Filtering by short_ instead of by suffix keeps each row
// that shares this identifier.
std::vector<Table> fullTables() {
    std::vector<Table> tables;
    for (const auto& t : allTables()) {
        if (!t.isGameSet() || t.language.short_ == "EN") tables.push_back(t);
    }
    return tables;
}

// Keeps the game set's tables, one for each language row.
std::vector<Table> gameTables() {
    std::vector<Table> tables;
    for (const auto& t : allTables()) {
        if (t.isGameSet()) tables.push_back(t);
    }
    return tables;
}

// googletest accepts only letters, digits and underscores in these names and requires them to be
// unique. The set name keeps the two tables of one language apart.
std::string tableName(const ::testing::TestParamInfo<Table>& info) {
    return info.param.set + "_" + std::string(info.param.language.assetSuffix);
}

// Each suite needs its own instantiation. The tests declared on ShippedTableTest are not repeated
// for the classes derived from it, which inherit only the fixture.
INSTANTIATE_TEST_SUITE_P(AllTables, ShippedTableTest, ::testing::ValuesIn(allTables()), tableName);
INSTANTIATE_TEST_SUITE_P(FullTables, FullTableTest, ::testing::ValuesIn(fullTables()), tableName);
INSTANTIATE_TEST_SUITE_P(GameTables, GameTableTest, ::testing::ValuesIn(gameTables()), tableName);

// One text expected from one table, with the table named by its set and file suffix.
struct SpotCheck {
    const char* set;
    const char* suffix;
    const char* key;
    const char* text;
};

// A few texts read back exactly as written: nothing lost at a line end, line breaks and scripts intact.
TEST(ShippedTextTest, TextsSurviveTheParserWhole) {
    // The French text has a no-break space before the question mark, which has to come through as
    // it is. EN and UK are separate tables and are read separately.
    const SpotCheck checks[] = {
        {"LocalizationGAMETITLE", "EN", "IDS_TR_DO_NOT_ASK_AGAIN", "Don't ask again"},
        {"LocalizationGAMETITLE", "UK", "IDS_TR_TRASH", "Bin"},
        {"LocalizationGAMETITLE", "UK", "IDS_TR_PLAY", "Play"},
        {"LocalizationGAMETITLE", "DE", "IDS_TR_PLAY", "Spielen"},
        {"LocalizationGAMETITLE", "FR", "IDS_TR_EXIT_THE_GAME", "Quitter le jeu\u00a0?"},
        {"LocalizationGAMETITLE", "JA", "IDS_TR_PLAY", "あそぶ"},
        {"LocalizationGAMETITLE", "ARA", "IDS_TR_YES", "نعم"},
        {"LocalizationGAMETITLE", "HI", "IDS_TR_OK", "ठीक है"},
        {"LocalizationGAMETITLE", "TH", "IDS_TR_DONE", "เสร็จแล้ว"},
        {"LocalizationGAMETITLE", "ZH", "IDS_TR_PLAY", "开始玩"},
        {"LocalizationGAMETITLE", "HU", "IDS_TR_PLAY", "Játssz"},
        {"LocORBICAST", "CS", "IDS_TR_NEW", "Nová"},
        {"LocORBICAST", "TR", "IDS_TR_INSTALL", "Yükle"},
        {"LocORBICAST", "ZH", "IDS_TR_MORE_GAMES", "更多游戏"},
    };
    for (const auto& c : checks) {
        const auto text = readTableFile(stringTablePath(kAssets, c.set, c.suffix));
        ASSERT_TRUE(text) << c.set << "_" << c.suffix;
        LocalizationDictionary dictionary;
        dictionary.parseAndFillDic(*text);
        // getTxt returns an optional, so a missing key shows up as an unequal value and the loop
        // goes on to the next text.
        EXPECT_EQ(dictionary.getTxt(c.key), std::string(c.text)) << c.set << "_" << c.suffix << " " << c.key;
    }
}

// The committed tables are exactly what the generator writes from tools/strings/texts/.
TEST(ShippedTextTest, TablesMatchTheirSources) {
    // Only the exit status matters here, so both output streams are discarded. Without python3 the
    // test is skipped, not failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    // The single quotes keep a source path that contains spaces together as one argument in the
    // shell.
    const std::string command = "python3 '" + std::string(LULLEN_SOURCE_DIR) + "/tools/strings/make_tables.py' --check";
    EXPECT_EQ(std::system(command.c_str()), 0) << "run tools/strings/make_tables.py to regenerate the tables";
}

// The shown texts of one table, parsed as the game parses them.
std::vector<std::pair<std::string, std::string>> shownTexts(std::string_view set, std::string_view suffix) {
    // Returns one pair for each shown key, in list order. An absent key gives an empty text, and
    // an unreadable table gives nothing but empty texts. Reporting those cases is left to
    // ShippedTableTest.
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    if (auto text = readTableFile(stringTablePath(kAssets, set, suffix))) dictionary.parseAndFillDic(*text);
    std::vector<std::pair<std::string, std::string>> out;
    // Generic, because the two key lists may be arrays of different types.
    auto add = [&](const auto& keys) {
        for (std::string_view key : keys) out.emplace_back(key, dictionary.getTxt(key).value_or(""));
    };
    if (set == GameTitleStrings::kAssetName)
        add(GameTitleStrings::kShownKeys);
    else
        add(OrbicastStrings::kShownKeys);
    return out;
}

// Languages written in another script show no Latin word left untranslated ("OK" is the word itself).
TEST(ShippedWordingTest, OtherScriptsLeaveNoLatinWordUntranslated) {
    for (std::string_view suffix : {"RU", "ZH", "JA", "KO", "ARA", "TH", "HI"}) {
        for (std::string_view set : {GameTitleStrings::kAssetName, OrbicastStrings::kAssetName}) {
            for (const auto& [key, text] : shownTexts(set, suffix)) {
                // Only a text that is exactly "OK" is let through. A longer text containing it is
                // still searched for Latin letters.
                if (text == "OK") continue;
                // Looking at single bytes works on UTF-8, because every byte of a multi-byte
                // character is 0x80 or above and can't be mistaken for an ASCII letter. Accented
                // Latin letters are not detected by this.
                const bool latin = std::any_of(text.begin(), text.end(),
                                               [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
                EXPECT_FALSE(latin) << set << "_" << suffix << " " << key << ": " << text;
            }
        }
    }
}

// A Thai question ends with its question particle; a question mark after it is one sign too many.
TEST(ShippedWordingTest, ThaiQuestionsEndWithTheirParticleAlone) {
    for (const auto& [key, text] : shownTexts(GameTitleStrings::kAssetName, "TH")) {
        // The particle with its question mark is searched for anywhere in the text, so a question
        // followed by more words is caught as well.
        for (std::string_view particle : {"หรือไม่?", "ไหม?", "มั้ย?", "หรือเปล่า?"})
            EXPECT_EQ(text.find(particle), std::string::npos) << key << ": " << text;
    }
}

TEST(LanguageListTest, SharedIdentifiersResolveToTheLaterRow) {
    // Fatal, because the expectations below index into the list.
    ASSERT_EQ(kLanguages.size(), 27u);
    EXPECT_EQ(kLanguages[0].iconLabel, "en_us");
    // Row 0 is labelled en_us, yet EN has to resolve to row 1.
    EXPECT_EQ(findLanguageByShort("EN"), 1u);
    EXPECT_EQ(kLanguages[*findLanguageByShort("AR")].iconLabel, "ar");
    EXPECT_EQ(kLanguages[*findLanguageByShort("PT")].iconLabel, "pt");
    EXPECT_EQ(findLanguageByShort("XX"), std::nullopt);
    EXPECT_EQ(findLanguageByShort(""), std::nullopt);
}

TEST(LanguageListTest, TablePathsFollowTheAssetNames) {
    // The asset name is the set and the suffix joined by an underscore. The path adds the strings
    // folder and the .txt extension.
    EXPECT_EQ(stringTableAssetName(GameTitleStrings::kAssetName, "UK"), "LocalizationGAMETITLE_UK");
    EXPECT_EQ(stringTablePath("/a", OrbicastStrings::kAssetName, "ARA"),
              std::filesystem::path("/a/strings/LocORBICAST_ARA.txt"));
}

TEST(ShippedTablesTest, CheckOfAllTablesPassesAndNamesAShownKeyTakenOut) {
    std::ostringstream out;
    EXPECT_EQ(stringsCheckAll(kAssets, out), 0);
    EXPECT_EQ(out.str(), "");

    // A copy of the tables with one Czech text taken out fails, naming the table and the key.
    const auto copy = std::filesystem::temp_directory_path() / ("lullen_all_tables_" + std::to_string(::getpid()));
    std::filesystem::remove_all(copy);
    std::filesystem::create_directories(copy);
    // Without the recursive option only the files directly inside strings are copied. The parent
    // folder must already exist.
    std::filesystem::copy(kAssets / "strings", copy / "strings");
    const auto cs = stringTablePath(copy, GameTitleStrings::kAssetName, "CS");
    auto text = *readTableFile(cs);
    const auto at = text.find("IDS_TR_TRY_AGAIN=");
    ASSERT_NE(at, std::string::npos);
    // Overwrites the 7 characters of "IDS_TR_" with 7 others, giving "REMOVEDTRY_AGAIN=". The line
    // remains an entry with a text, but the shown key can no longer be found.
    text.replace(at, 7, "REMOVED");
    // The mark is written back in front of the decoded text, so that its absence does not become a
    // further finding.
    std::ofstream(cs, std::ios::binary) << kUtf8Bom << text;
    std::ostringstream broken;
    EXPECT_EQ(stringsCheckAll(copy, broken), 1);
    // Searches for the one line instead of comparing the whole output, because the renamed key can
    // bring findings of its own.
    EXPECT_NE(broken.str().find(cs.string() + ": shown key IDS_TR_TRY_AGAIN has no text"), std::string::npos)
        << broken.str();
    std::filesystem::remove_all(copy);
}

// Every key the screens' code writes ("IDS_TR_..." in game/, outside the string sets themselves) is on the
// shown-key list of its set, so the tables test and `strings check` hold every screen text to all languages.
TEST(ShownKeysTest, EveryKeyTheScreensWriteIsShown) {
    // Matches a key only when it fills the whole string literal. The bare prefix "IDS_TR_" does
    // not match, since at least one more character is required.
    const std::regex literal("\"(IDS_TR_[A-Z0-9_]+)\"");
    const auto game = std::filesystem::path(LULLEN_SOURCE_DIR) / "game";
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
        const auto& path = entry.path();
        // Skips only the files lying directly in game/localization. Files in folders below it are
        // still scanned.
        if (!entry.is_regular_file() || path.parent_path() == game / "localization") continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        std::ifstream in(path);
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The promotion component writes through its own string set.
        const bool promo =
            path.parent_path().filename() == "orbicast" || path.parent_path().parent_path().filename() == "orbicast";
        // A file counts as promotion code if its folder or the folder above that is named
        // orbicast. Both orbicast/a.cpp and orbicast/ui/a.cpp qualify, but a file one level deeper
        // is held to the game's list.
        const auto shown = promo ? std::span<const std::string_view>(OrbicastStrings::kShownKeys)
                                 : std::span<const std::string_view>(GameTitleStrings::kShownKeys);
        // Counts every occurrence, so a key written in several places adds to found each time.
        for (std::sregex_iterator m(code.begin(), code.end(), literal), end; m != end; ++m, ++found) {
            const std::string key = (*m)[1];
            EXPECT_NE(std::find(shown.begin(), shown.end(), key), shown.end())
                << key << " in " << path << " is not a shown key of its string set";
        }
    }
    EXPECT_GT(found, 10u);  // the scan sees the screens' keys at all
}

TEST(KeySetTest, KeysAreTheirOwnNamesAndUnique) {
    // Works on a sorted copy, because kKeys has an order of its own whose ends are checked below.
    // Sorting puts duplicates side by side for adjacent_find, and binary_search further down
    // depends on it too.
    std::vector<std::string_view> sorted(GameTitleStrings::kKeys.begin(), GameTitleStrings::kKeys.end());
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    EXPECT_EQ(GameTitleStrings::kKeys.front(), "IDS_TR_GAMENAME");
    EXPECT_EQ(GameTitleStrings::kKeys.back(), "IDS_TR_GATE_LOCKED");
    // The constant's value has to be its own name.
    EXPECT_EQ(GameTitleStrings::IDS_TR_VELMIRA_16, "IDS_TR_VELMIRA_16");
    for (std::string_view key : GameTitleStrings::kKeys) EXPECT_EQ(key.substr(0, 7), "IDS_TR_");
    for (std::string_view key : GameTitleStrings::kShownKeys) {
        EXPECT_TRUE(std::binary_search(sorted.begin(), sorted.end(), key)) << key;
    }
}

}  // namespace
}  // namespace lullen::game
