// The rating dialog's texts come from the game's string set in the language shown when it opens: an empty
// translation takes the built-in fallback, and every text gets its first letter raised with the rest left as
// it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/ads/RateBoxExample.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/run/GameApp.h"
#include "game/shell/Mainclass.h"

using namespace lullen;
using namespace lullen::game;

namespace {

namespace fs = std::filesystem;

// Edits a private copy of the shipped string tables, starts a whole game on that copy and reads
// the texts the rating box ended up with. replaceLine swaps one line of a table and fails the test
// when the line is not there, so the expectations never run unnoticed against an unedited table.
// The copy has to be edited before GameApp is built, because the box is read straight after
// construction, with no game time run.
void replaceLine(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file, std::ios::binary) << text;
}

TEST(RatingTexts, EmptyTranslationsFallBackAndFirstLettersAreRaised) {
    fs::path dir = fs::temp_directory_path() / ("lullen-rating-texts-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(LULLEN_SOURCE_DIR "/assets", dir / "assets", fs::copy_options::recursive);
    // Both English tables: which one "en" picks is the localization's business.
    for (const char* name : {"LocalizationGAMETITLE_EN.txt", "LocalizationGAMETITLE_UK.txt"}) {
        fs::path table = dir / "assets/strings" / name;
        replaceLine(table, "IDS_TR_RATE_NOW=Rate now\r\n", "IDS_TR_RATE_NOW=\r\n");
        replaceLine(table, "IDS_TR_RATE_US=Rate us\r\n", "IDS_TR_RATE_US=rate us NOW\r\n");
        replaceLine(table, "IDS_TR_NOT_NOW=Not now\r\n", "IDS_TR_NOT_NOW=ñot now\r\n");
    }
    Options o;
    o.assetsDir = (dir / "assets").string();
    o.dataDir = (dir / "data").string();
    o.documentsDir = (dir / "docs").string();
    o.homeDir = dir.string();
    o.consentBase = "http://127.0.0.1:9/";
    o.lang = "en";
    o.ads = "local";
    o.headless = true;
    {
        GameApp app(o, std::make_unique<engine::ManualClock>());
        auto* host = dynamic_cast<Mainclass*>(app.document());
        ASSERT_NE(host, nullptr);
        RateBoxExample* box = host->rateBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->LabelRate, "Rate Now");  // the fallback
        EXPECT_EQ(box->Title, "Rate us NOW");
        EXPECT_EQ(box->AskMeLater, "Ñot now");
        EXPECT_EQ(box->Message, "Rate and comment on this game if you like it!");
        EXPECT_EQ(box->NeverAskAgain, "Don't ask again");
        EXPECT_EQ(RateBoxExample::ins(), box);

        // A language picked after the start reaches the dialog when it is next shown.
        host->LOC().changeLang(13);  // Japanese, as the picker chooses it
        box->showRatingDialog();
        EXPECT_EQ(box->Title, "ひょうかしてね");
    }
    EXPECT_EQ(RateBoxExample::ins(), nullptr);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
