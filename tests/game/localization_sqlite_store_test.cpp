// The language choice kept in the real SQLite key-value database, across restarts.
#include <gtest/gtest.h>

#include <memory>

#include "../platform/temp_folder.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/SqliteLanguageStore.h"

namespace lullen::game {
namespace {

using platform::KeyValueDatabase;

// Builds the same kind of environment as the in-memory tests, but the store passed in here writes
// to a database file. The unnamed namespace keeps the function local to these tests.
LocalizationEnvironment environment(std::shared_ptr<LanguageStore> store, std::string device) {
    LocalizationEnvironment env;
    env.store = std::move(store);
    env.deviceLanguage = std::move(device);
    env.assetsRoot = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";
    env.log = [](std::string_view) {};
    return env;
}

TEST(SqliteLanguageStore, ReadsNothingUntilWrittenThenTheWrittenText) {
    test_support::TempFolder dir;
    // A new folder for each test means an empty database. It is declared before the store that
    // uses it, and so outlives it.
    auto db = KeyValueDatabase::openInFolder(dir.path());
    SqliteLanguageStore store(*db);
    EXPECT_EQ(store.get("loc"), std::nullopt);
    EXPECT_TRUE(store.set("loc", "DE"));
    EXPECT_EQ(store.get("loc"), "DE");
    EXPECT_TRUE(store.set("loc", "RU"));
    EXPECT_EQ(store.get("loc"), "RU");
    // It writes into the store named "localization", nowhere else.
    EXPECT_EQ(db->get("localization", "loc"), nlohmann::json("RU"));
    EXPECT_EQ(db->keys("other"), std::vector<std::string>{});
}

TEST(SqliteLanguageStore, AValueThatIsNotTextReadsAsNothing) {
    test_support::TempFolder dir;
    auto db = KeyValueDatabase::openInFolder(dir.path());
    // The number goes in past the language store, under the same store name and key that it reads.
    // It must come back as no value, not as the text "42".
    ASSERT_TRUE(db->set("localization", "loc", 42));
    SqliteLanguageStore store(*db);
    EXPECT_EQ(store.get("loc"), std::nullopt);
}

TEST(SqliteLanguageStore, ARestartKeepsTheChosenLanguage) {
    test_support::TempFolder dir;
    {
        // The scope ends both the manager and the database, so the second half has to find the
        // choice on disk. Device English is the same in both halves; coming back in German can
        // therefore be due to the stored "DE" alone.
        auto db = KeyValueDatabase::openInFolder(dir.path());
        LocalizationGAMETITLE loc(environment(std::make_shared<SqliteLanguageStore>(*db), "en"));
        ASSERT_EQ(loc.currentLanguageIndex(), 1u);  // the device's English picks the last "EN" row
        loc.changeLang(10);                         // the player picks German
    }
    auto db = KeyValueDatabase::openInFolder(dir.path());
    EXPECT_EQ(db->get("localization", "loc"), nlohmann::json("DE"));
    LocalizationGAMETITLE again(environment(std::make_shared<SqliteLanguageStore>(*db), "en"));
    ASSERT_TRUE(again.currentLanguageIndex());
    EXPECT_EQ(again.languages()[*again.currentLanguageIndex()].short_, "DE");
}

}  // namespace
}  // namespace lullen::game
