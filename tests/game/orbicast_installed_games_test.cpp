// The installed-games record: shared between the publisher's games through the documents and home folders,
// read in its order, written only when this game's key is new, never written truncated.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "../platform/temp_folder.h"
#include "game/orbicast/StorageInstalledGames.h"
#include "platform/files/CountedTextFile.h"

using namespace lullen;
using namespace lullen::game;
namespace fs = std::filesystem;

namespace {

// Checks the record of installed games by building StorageInstalledGames for imagined games on one
// device. The work is done in the constructor: it gathers the keys from the game's private file,
// the shared documents and home folders and the game's database, adds its own key and writes the
// result back if that key was new. A test therefore prepares the files first, builds the object,
// then compares its list with what the places hold. Games made by the fixture differ in their
// private folder and share the other two.
constexpr const char* kA = "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
constexpr const char* kB = "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
// The same relative path is used below the private folder, the documents and the home folder.
const std::string kRecord = "orbicastinstalledList/installedGames.str";

// One device: shared documents and home, and one game's private storage and database.
class Device : public ::testing::Test {
protected:
    // Owns the game's open database, so it has to outlive the storage objects built on it.
    struct Game {
        platform::Folders folders;
        std::unique_ptr<platform::KeyValueDatabase> db;
    };
    // The name picks the private folder, which also holds the database. Documents and home do not
    // depend on it, which is what makes two games share them.
    Game game(const std::string& name) {
        fs::create_directories(tmp_.path() / name);
        return {platform::Folders(tmp_.path() / name, tmp_.path() / "documents", tmp_.path() / "home"),
                platform::KeyValueDatabase::openInFolder(tmp_.path() / name)};
    }
    // Empty if there is no readable record, so comparing it with a text also checks that the file
    // exists.
    std::optional<std::string> record(const fs::path& folder) { return platform::readCountedText(folder, kRecord); }
    // A file replaced by a new one normally gets another number, so an equal number before and
    // after means that it was not replaced. Gives 0 if the file cannot be examined.
    ino_t inode(const fs::path& file) {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : 0;
    }
    test_support::TempFolder tmp_;
};

TEST_F(Device, TwoGamesLearnOfEachOther) {
    auto a = game("a"), b = game("b");
    // The temporary object has written the first game's record by the end of this line, so the
    // second game can find it.
    EXPECT_EQ(StorageInstalledGames(kA, a.folders, *a.db).istalledGames(), kA);
    StorageInstalledGames second(kB, b.folders, *b.db);
    EXPECT_TRUE(second.sharedWriting());
    EXPECT_EQ(second.istalledGames(), std::string(kA) + "," + kB);
    EXPECT_EQ(record(tmp_.path() / "documents"), std::string(kA) + "," + kB);
    EXPECT_EQ(record(tmp_.path() / "home"), std::string(kA) + "," + kB);
    // The game that ran first learns of the second on its next run.
    StorageInstalledGames again(kA, a.folders, *a.db);
    // The first game's private places still know only its own key. The second key comes from the
    // shared folders.
    EXPECT_EQ(again.keys().size(), 2u);
}

TEST_F(Device, RunningAgainUnchangedWritesNothing) {
    auto a = game("a");
    StorageInstalledGames first(kA, a.folders, *a.db);
    std::vector<fs::path> files{tmp_.path() / "a" / kRecord, tmp_.path() / "documents" / kRecord,
                                tmp_.path() / "home" / kRecord};
    std::vector<ino_t> before;
    for (const auto& f : files) before.push_back(inode(f));
    // Its key is already in the record, so this run has no reason to write.
    StorageInstalledGames second(kA, a.folders, *a.db);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(inode(files[i]), before[i]) << files[i];
    EXPECT_EQ(second.istalledGames(), kA);
}

// The text stored in the private file, and the record expected from it.
struct Pieces {
    const char* stored;
    const char* record;
};
void PrintTo(const Pieces& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.stored)); }
class RecordPieces : public Device, public ::testing::WithParamInterface<Pieces> {};
TEST_P(RecordPieces, ShortAndEmptyPiecesAddNothing) {
    auto a = game("a");
    ASSERT_TRUE(platform::writeCountedText(tmp_.path() / "a", kRecord, GetParam().stored));
    EXPECT_EQ(StorageInstalledGames(kA, a.folders, *a.db).istalledGames(), GetParam().record);
}
// Pieces of three letters count, "ab" and empty ones do not. The expected order is that of reading
// a text from its end: "xyz,,ab,uvw" gives uvw, then xyz. A repeated piece is kept once, and the
// game's own key is added at the end if it was not found.
INSTANTIATE_TEST_SUITE_P(Texts, RecordPieces,
                         ::testing::Values(Pieces{"", kA}, Pieces{"xyz,", "xyz,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
                                           Pieces{"xyz,,ab,uvw", "uvw,xyz,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
                                           Pieces{"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa,xyz,xyz",
                                                  "xyz,aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"}));

TEST_F(Device, PrivatePlacesComeFirstInTheReadingOrder) {
    auto a = game("a");
    // A different piece in each place shows where it was read. They have three letters because
    // shorter ones are dropped.
    ASSERT_TRUE(platform::writeCountedText(tmp_.path() / "a", kRecord, "p11"));
    ASSERT_TRUE(platform::writeCountedText(tmp_.path() / "documents", kRecord, "d22"));
    ASSERT_TRUE(platform::writeCountedText(tmp_.path() / "home", kRecord, "h33"));
    ASSERT_TRUE(a.db->set(StorageInstalledGames::DIRECTORY, "list", "s44"));
    StorageInstalledGames s(kA, a.folders, *a.db);
    // The order is private file, documents, home, database, then the game's own new key.
    EXPECT_EQ(s.istalledGames(), std::string("p11,d22,h33,s44,") + kA);
    EXPECT_EQ(a.db->get(StorageInstalledGames::DIRECTORY, "list"), nlohmann::json(s.istalledGames()));
}

TEST_F(Device, WithoutSharedWritingTheRecordStaysPrivate) {
    auto a = game("a");
    { std::ofstream(tmp_.path() / "documents") << "a file where the folder should be"; }
    StorageInstalledGames s(kA, a.folders, *a.db);
    // The file in the way makes the documents folder unusable, and that alone turns off shared
    // writing: the home folder gets no record either, though nothing blocks it.
    EXPECT_FALSE(s.sharedWriting());
    EXPECT_EQ(record(tmp_.path() / "a"), kA);
    EXPECT_FALSE(fs::exists(tmp_.path() / "home" / kRecord));
    EXPECT_EQ(a.db->get(StorageInstalledGames::DIRECTORY, "list"), nlohmann::json(kA));
}

TEST_F(Device, ARecordTooLongForTheFileKeepsTheOldFile) {
    auto a = game("a");
    ASSERT_TRUE(platform::writeCountedText(tmp_.path() / "a", kRecord, "old"));
    std::string many;
    // Each piece has 26 + 6 = 32 characters and all differ. With 2,099 commas the list has 67,200
    // + 2,099 = 69,299 bytes, more than one counted file can take. It goes through the database,
    // which accepts it.
    for (int i = 0; i < 2100; ++i)
        many += (many.empty() ? "" : ",") + std::string(26, 'c') + std::to_string(100000 + i);
    ASSERT_TRUE(a.db->set(StorageInstalledGames::DIRECTORY, "list", many));
    ::testing::internal::CaptureStderr();
    StorageInstalledGames s(kA, a.folders, *a.db);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[OrbiCast] ERROR in StorageInstalledGames function saveStringFile"), std::string::npos);
    // The failed write is reported, not thrown, and leaves the previous file whole.
    EXPECT_TRUE(record(tmp_.path() / "a") == std::optional<std::string>("old"));
    // The object in memory still has the full list.
    EXPECT_GT(s.istalledGames().size(), platform::kCountedTextMaxBytes);
}

}  // namespace
