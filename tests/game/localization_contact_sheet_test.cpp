// The contact sheet: every language's shown texts fitted into the game's fields and drawn; a field too
// small for its text is framed and reported.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../platform/temp_folder.h"
#include "game/localization/ContactSheet.h"
#include "game/localization/FittingTable.h"
#include "game/localization/Languages.h"

namespace lullen::game {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = fs::path(LULLEN_SOURCE_DIR) / "assets";

struct Png {
    int width = 0, height = 0;
};
// An unreadable file gives 0 by 0, which fails the caller's size checks. Cairo returns a surface
// object even on error, so it is destroyed on both paths.
Png readPng(const fs::path& p) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(p.c_str());
    Png r;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS)
        r = {cairo_image_surface_get_width(s), cairo_image_surface_get_height(s)};
    cairo_surface_destroy(s);
    return r;
}

TEST(ContactSheet, DrawsEveryLanguageWithEveryShownTextFitted) {
    const fs::path out = fs::path(LULLEN_BINARY_DIR) / "l10n-sheet.png";
    std::ostringstream log;
    ASSERT_EQ(writeContactSheet(out.string(), kAssets.string(), log), 0) << log.str();
    const Png png = readPng(out);
    EXPECT_GT(png.width, 1000);
    EXPECT_GT(png.height, static_cast<int>(kLanguageCount) * 40);
    // The leading space matters: without it, "10 texts did not fit" would match as well.
    EXPECT_NE(log.str().find(" 0 texts did not fit"), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("LOCALISATION ERROR"), std::string::npos) << log.str();
}

TEST(ContactSheet, TakesBoxesFromTheLibraryAndFramesTextsThatCannotFit) {
    test_support::TempFolder root;
    // The real string tables are linked in, so only the field boxes differ from the shipped
    // assets.
    fs::create_directory_symlink(kAssets / "strings", root.path() / "strings");
    fs::create_directories(root.path() / "library" / "shell");
    // A 6 by 4 box with text of size 40 is too small in any language. The temporary stream closes
    // at the end of this statement, so the file is complete before the fields are read.
    std::ofstream(root.path() / "library" / "shell" / "PlayCaption.json")
        << R"({"class": "PlayCaption", "children": [{"name": "txt", "text": {"width": 6, "height": 4, "size": 40}}]})";
    const auto fields = contactSheetFields(root.path().string());
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields[0].clip, "PlayCaption");
    EXPECT_DOUBLE_EQ(fields[0].width, 6);
    EXPECT_DOUBLE_EQ(fields[0].height, 4);

    std::ostringstream log;
    // Texts that do not fit are reported in the log only; the sheet still counts as written and
    // the result is 0.
    ASSERT_EQ(writeContactSheet((root.path() / "sheet.png").string(), root.path().string(), log), 0);
    EXPECT_NE(log.str().find("EN IDS_TR_PLAY does not fit PlayCaption.txt"), std::string::npos) << log.str();
    // One failure per language: the shrunken field is expected to be the only one that cannot hold
    // its text.
    EXPECT_NE(log.str().find(std::to_string(kLanguageCount) + " texts did not fit"), std::string::npos) << log.str();
}

// Every language's texts come out at least three quarters as large as English's in the same field.
TEST(FittingTable, EveryLanguageKeepsThreeQuartersOfEnglishSize) {
    std::ostringstream log;
    const auto measured = measureFittedSizes(kAssets.string(), log);
    ASSERT_TRUE(measured) << log.str();
    const auto fields = contactSheetFields(kAssets.string());
    // One measurement for each pair of field and language, so no pair can drop out unnoticed.
    ASSERT_EQ(measured->size(), fields.size() * kLanguageCount);
    for (const auto& m : *measured) {
        EXPECT_GT(m.englishSize, 0);
        // m.language and m.field are indexes, so fields must come from the same assets folder as
        // the measurements for the message to name the right field. With an English size of 40, a
        // size of 30 just passes and 29 fails.
        EXPECT_GE(m.ratio(), 0.75) << kLanguages[m.language].assetSuffix << " " << fields[m.field].clip << "."
                                   << fields[m.field].field << " " << fields[m.field].key << ": " << m.size
                                   << " against " << m.englishSize;
    }
}

TEST(FittingTable, WritesTheTableWithEveryLanguage) {
    const fs::path out = fs::path(LULLEN_BINARY_DIR) / "fitting.md";
    std::ostringstream log;
    ASSERT_EQ(writeFittingTable(out.string(), kAssets.string(), log), 0) << log.str();
    std::ifstream in(out);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search text starts at a line break and ends with the cell's closing bar, so a suffix
    // matches only as a whole first cell: AR is not satisfied by the row for ARA.
    for (const auto& row : kLanguages)
        EXPECT_NE(text.find("\n| " + std::string(row.assetSuffix) + " |"), std::string::npos);
    EXPECT_NE(text.find("| worst ratio |"), std::string::npos);
}

// The folder is empty, so the call must return 1 and leave no image behind, not even a partial
// one.
TEST(ContactSheet, FailsWithoutStringTables) {
    test_support::TempFolder root;
    std::ostringstream log;
    EXPECT_EQ(writeContactSheet((root.path() / "sheet.png").string(), root.path().string(), log), 1);
    EXPECT_FALSE(fs::exists(root.path() / "sheet.png"));
}

}  // namespace
}  // namespace lullen::game
