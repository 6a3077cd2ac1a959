/*
 * Exercises the key-value database on real files: values kept by store and key, batches that
 * commit together, and opening a file that is damaged, out of reach or in use. KeyValueStore works
 * through the database it was given, so the tests keep the database alive around it. A file is
 * held by the first database that opens it, and a second one keeps its changes in memory; tests
 * that reopen a file therefore close the earlier database first, by an inner scope or by ending
 * the writer process. Two tests fork a writer and kill it, so it gets no chance to close or flush.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/sqlite_fault_vfs.h"
#include "platform/storage/KeyValueDatabase.h"
#include "platform/temp_folder.h"

namespace lullen::platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Lists the files set aside as damaged, known by ".corrupt-" in their names. Subfolders are not
// searched.
std::vector<std::string> corruptCopies(const fs::path& folder) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::string name = e.path().filename().string();
        if (name.find(".corrupt-") != std::string::npos) found.push_back(name);
    }
    return found;
}

TEST(KeyValueDatabase, RoundTripsJsonValuesPerStore) {
    test_support::TempFolder dir;
    auto db = KeyValueDatabase::openInFolder(dir.path());
    EXPECT_TRUE(db->isPersistent());
    EXPECT_EQ(db->file(), dir.path() / "lullen.db");
    KeyValueStore consent(*db, "orbEU"), language(*db, "localization");

    // Null, a fraction and a boolean are mixed in so that a store which flattened values to text
    // or integers would fail the comparison.
    json table = {{"int_agree", 1}, {"str_country", nullptr}, {"num_x", 2.5}, {"bol_y", true}};
    EXPECT_TRUE(consent.set("level", table));
    EXPECT_TRUE(consent.set("defaultSettingsData", "goto=game;"));
    EXPECT_TRUE(language.set("loc", "DE"));
    EXPECT_TRUE(language.set("'; DROP TABLE entries; --", json::array({1, "two"})));

    EXPECT_EQ(consent.get("level"), table);
    EXPECT_EQ(consent.get("defaultSettingsData"), json("goto=game;"));
    EXPECT_EQ(language.get("loc"), json("DE"));
    EXPECT_EQ(consent.get("loc"), std::nullopt);
    // The key with SQL in it has come back as plain data. Keys are listed in sorted order, not in
    // order of writing: the apostrophe sorts before the letter l.
    EXPECT_EQ(language.keys(), (std::vector<std::string>{"'; DROP TABLE entries; --", "loc"}));

    EXPECT_TRUE(language.set("loc", "FR"));
    EXPECT_EQ(language.get("loc"), json("FR"));
    EXPECT_TRUE(consent.remove("level"));
    EXPECT_EQ(consent.get("level"), std::nullopt);
    EXPECT_TRUE(consent.remove("never-there"));
    EXPECT_TRUE(consent.clear());
    EXPECT_TRUE(consent.keys().empty());
    EXPECT_EQ(language.get("loc"), json("FR"));
}

TEST(KeyValueDatabase, NullIsAStoredValueDistinctFromAbsent) {
    test_support::TempFolder dir;
    KeyValueDatabase db(dir.path() / "lullen.db");
    KeyValueStore data(db, "OrbiCast_data");
    EXPECT_EQ(data.get("UDID"), std::nullopt);
    ASSERT_TRUE(data.set("UDID", nullptr));
    // A stored null comes back as a JSON null inside the optional; nullopt is kept for absent
    // keys.
    ASSERT_TRUE(data.get("UDID").has_value());
    EXPECT_TRUE(data.get("UDID")->is_null());
}

TEST(KeyValueDatabase, ValuesSurviveReopening) {
    test_support::TempFolder dir;
    {
        auto db = KeyValueDatabase::openInFolder(dir.path() / "nested" / "storage");
        ASSERT_TRUE(KeyValueStore(*db, "orbicastinstalledList").set("list", "a1,b2"));
    }
    auto db = KeyValueDatabase::openInFolder(dir.path() / "nested" / "storage");
    EXPECT_EQ(KeyValueStore(*db, "orbicastinstalledList").get("list"), json("a1,b2"));
    EXPECT_TRUE(corruptCopies(dir.path() / "nested" / "storage").empty());
}

TEST(KeyValueDatabase, ABatchCommitsEverythingAtItsEndAndNestedBatchesWithIt) {
    test_support::TempFolder dir;
    {
        auto db = KeyValueDatabase::openInFolder(dir.path());
        KeyValueStore store(*db, "firstStart");
        // Declared after the database, so it is destroyed first and commits while the file is
        // still open.
        KeyValueDatabase::Batch outer(*db);
        ASSERT_TRUE(store.set("a", 1));
        {
            KeyValueDatabase::Batch inner(*db);
            ASSERT_TRUE(store.set("b", 2));
            ASSERT_TRUE(store.remove("a"));
        }
        // Visible to this connection at once, before the outer batch ends.
        EXPECT_EQ(store.get("b"), json(2));
        EXPECT_EQ(store.get("a"), std::nullopt);
        ASSERT_TRUE(store.set("c", "three"));
    }
    auto db = KeyValueDatabase::openInFolder(dir.path());
    KeyValueStore store(*db, "firstStart");
    // The key a was set and removed inside the same batch, so just b and c reach the file.
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(store.get("c"), json("three"));
}

TEST(KeyValueDatabase, AWriterKilledInsideABatchLosesTheWholeBatchOnly) {
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The database is opened after the fork, in the child and later in the parent, because an
    // SQLite connection must not be carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        KeyValueDatabase db(file);
        KeyValueStore store(db, "journal");
        // Written outside the batch, so it is committed on its own and has to survive.
        store.set("before", true);
        KeyValueDatabase::Batch batch(db);
        for (int i = 0; i < 50; ++i) store.set("in" + std::to_string(i), i);
        char c = 1;
        // Tells the parent that the batch is full. On failure _exit ends the child without running
        // destructors, such as that of the temporary folder the parent still uses.
        if (::write(ready[1], &c, 1) != 1) ::_exit(4);
        // Waits to be killed with the batch still open; leaving the scope would commit it.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char c = 0;
    // Blocks until the batch is filled. With the parent's own writing end closed, a child that
    // died early gives 0 here instead of a hang.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // The child has been waited for, so its hold on the file is gone before this opens.
    KeyValueDatabase db(file);
    EXPECT_EQ(KeyValueStore(db, "journal").keys(), (std::vector<std::string>{"before"}));
}

// Damages a database file in a given way.
struct Damage {
    const char* label;
    void (*apply)(const fs::path& file);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.label; }

class DamagedDatabase : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDatabase, IsMovedAsideAndAFreshOneIsUsed) {
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    {
        KeyValueDatabase db(file);
        KeyValueStore store(db, "orbEU");
        // 400 values of 200 bytes make at least 80000 bytes, so the damage done later falls inside
        // stored data.
        for (int i = 0; i < 400; ++i) ASSERT_TRUE(store.set("k" + std::to_string(i), std::string(200, 'v')));
    }
    GetParam().apply(file);
    auto damagedSize = fs::file_size(file);

    testing::internal::CaptureStderr();
    KeyValueDatabase db(file);
    std::string diagnostics = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(db.isPersistent());
    EXPECT_NE(diagnostics.find("moving it aside"), std::string::npos) << diagnostics;
    auto copies = corruptCopies(dir.path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fs::file_size(dir.path() / copies[0]), damagedSize);

    KeyValueStore store(db, "orbEU");
    EXPECT_TRUE(store.keys().empty());
    EXPECT_TRUE(store.set("level", json::object({{"int_agree", 1}})));
    EXPECT_EQ(store.get("level"), json::object({{"int_agree", 1}}));
}

INSTANTIATE_TEST_SUITE_P(
    StorageDamage, DamagedDatabase,
    ::testing::Values(Damage{"garbage",
                             [](const fs::path& file) {
                                 std::ofstream out(file, std::ios::binary | std::ios::trunc);
                                 for (int i = 0; i < 500; ++i) out << "this is not a database ";
                             }},
                      Damage{"truncated",
                             [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2 + 100); }},
                      Damage{"scrambledPages",
                             [](const fs::path& file) {
                                 std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
                                 std::string noise(4096, '\xA5');
                                 // Bytes 4196 to 8291 are overwritten and the start of the file
                                 // stays intact, so the damage cannot be told from the file header
                                 // alone.
                                 io.seekp(4096 + 100);
                                 io.write(noise.data(), static_cast<std::streamsize>(noise.size()));
                             }}),
    [](const auto& info) { return std::string(info.param.label); });

// What a start meets when the database file is in trouble. Only a corrupt file is moved aside; a full disk or a
// read-only file keeps the player's language and the parent's consent for the next start.
struct StartTrouble {
    const char* label;
    std::optional<test_support::SqliteFaultVfs::Fault> fault;  // else the file's bytes are wrecked
    // Also the expected isPersistent: a replaced file can be written, while the other troubles
    // leave the run in memory.
    bool movedAside;
};

void PrintTo(const StartTrouble& t, std::ostream* os) { *os << t.label; }

class TroubledStart : public ::testing::TestWithParam<StartTrouble> {};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_P(TroubledStart, OnlyCorruptionMovesTheFileAside) {
    const StartTrouble& t = GetParam();
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    const json consent = {{"int_agree", 1}, {"int_age", 9}, {"str_country", "DE"}};
    {
        KeyValueDatabase db(file);
        ASSERT_TRUE(KeyValueStore(db, "localization").set("loc", "DE"));
        ASSERT_TRUE(KeyValueStore(db, "orbEU").set("level", consent));
    }
    if (!t.fault) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (int i = 0; i < 500; ++i) out << "this is not a database ";
    }
    {
        // Set up before the database opens and declared ahead of it, so the fault is still in
        // place while the database closes. With no fault the optional stays empty.
        std::optional<test_support::SqliteFaultVfs> vfs;
        if (t.fault) vfs.emplace(*t.fault);
        LogCapture log(true);
        KeyValueDatabase db(file);
        std::string diagnostics = log.text();

        EXPECT_EQ(corruptCopies(dir.path()).size(), t.movedAside ? 1u : 0u) << diagnostics;
        EXPECT_EQ(db.isPersistent(), t.movedAside) << diagnostics;
        EXPECT_EQ(occurrences(diagnostics, "only for this run"), t.movedAside ? 0u : 1u) << diagnostics;
        // What the file holds is used for this run too: the language and the consent are not asked again.
        if (!t.movedAside) {
            EXPECT_EQ(KeyValueStore(db, "localization").get("loc"), json("DE")) << diagnostics;
            EXPECT_EQ(KeyValueStore(db, "orbEU").get("level"), consent) << diagnostics;
            // This is SQLite's text for a result of success. In a message about a failure it would
            // mean the cause had been lost.
            EXPECT_EQ(diagnostics.find("not an error"), std::string::npos) << diagnostics;
        }
        // Either way the run can store and read values.
        KeyValueStore language(db, "localization");
        EXPECT_TRUE(language.set("loc", "FR"));
        EXPECT_EQ(language.get("loc"), json("FR"));
    }
    // The fault is gone by now. An FR stored under it lived in memory, so the file still answers
    // DE.
    KeyValueDatabase next(file);
    EXPECT_TRUE(next.isPersistent());
    if (t.movedAside) {
        // The fresh file kept what this run stored; the wrecked one's values are gone with it.
        EXPECT_EQ(KeyValueStore(next, "localization").get("loc"), json("FR"));
        EXPECT_EQ(KeyValueStore(next, "orbEU").get("level"), std::nullopt);
    } else {
        EXPECT_EQ(KeyValueStore(next, "localization").get("loc"), json("DE"));
        EXPECT_EQ(KeyValueStore(next, "orbEU").get("level"), consent);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StorageTrouble, TroubledStart,
    ::testing::Values(StartTrouble{"fullDisk", test_support::SqliteFaultVfs::Fault::fullDisk, false},
                      StartTrouble{"readOnlyFile", test_support::SqliteFaultVfs::Fault::readOnlyFile, false},
                      StartTrouble{"corruptFile", std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.label); });

// A second copy of the game on the same data folder (here a second database on the file while the first
// holds it) reads what is stored, keeps its own changes in memory and says so: the first copy's counts are
// not overwritten by a stale value.
TEST(KeyValueDatabase, TellsEachCommittedChangeOrBatchOnce) {
    test_support::TempFolder dir;
    auto db = KeyValueDatabase::openInFolder(dir.path());
    int commits = 0;
    db->setCommitListener([&] { ++commits; });
    KeyValueStore store(*db, "rate");
    // The steps build on each other: commitsAfter is the running total, and the remove needs the
    // value set by the first step.
    struct Step {
        const char* what;
        std::function<void()> run;
        int commitsAfter;
    };
    // Calls that change nothing leave the total alone, such as removing an absent key or ending an
    // empty batch. The batch of three moves it from 2 to 3, and the nested pair from 3 to 4,
    // because the inner batch ends first and the outer one commits for both.
    const Step steps[] = {
        {"a set", [&] { store.set("a", 1); }, 1},
        {"reads", [&] { store.get("a"), store.keys(); }, 1},
        {"removing an absent key", [&] { store.remove("nothing"); }, 1},
        {"clearing an empty store", [&] { KeyValueStore(*db, "empty").clear(); }, 1},
        {"a remove", [&] { store.remove("a"); }, 2},
        {"a batch of three",
         [&] {
             KeyValueDatabase::Batch batch(*db);
             store.set("a", 1), store.set("b", 2), store.set("c", 3);
         },
         3},
        {"nested batches",
         [&] {
             KeyValueDatabase::Batch outer(*db);
             store.set("a", 4);
             KeyValueDatabase::Batch inner(*db);
             store.clear();
         },
         4},
        {"an empty batch", [&] { KeyValueDatabase::Batch batch(*db); }, 4},
    };
    for (const auto& step : steps) {
        step.run();
        EXPECT_EQ(commits, step.commitsAfter) << step.what;
    }
}

TEST(KeyValueDatabase, ChangesKeptInMemoryAreNotTold) {
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    // Stays open during the test; its hold on the file is what sends the second database to
    // memory.
    KeyValueDatabase first(file);
    LogCapture log(true);
    KeyValueDatabase second(file);
    ASSERT_FALSE(second.isPersistent());
    int commits = 0;
    second.setCommitListener([&] { ++commits; });
    // Success here means kept for this run, which is not a commit, so the listener stays silent.
    EXPECT_TRUE(KeyValueStore(second, "rate").set("events", 4));
    EXPECT_EQ(commits, 0);
}

TEST(KeyValueDatabase, ASecondCopyOfTheGameReadsAndKeepsItsChangesInMemory) {
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    KeyValueDatabase first(file);
    ASSERT_TRUE(first.isPersistent());
    ASSERT_TRUE(KeyValueStore(first, "rate").set("events", 3));
    LogCapture log(true);
    {
        KeyValueDatabase second(file);
        EXPECT_FALSE(second.isPersistent());
        EXPECT_NE(log.text().find("another copy of the game is using"), std::string::npos) << log.text();
        KeyValueStore rate(second, "rate");
        // The stored 3 is read from the file; the 4 that follows is seen by this database alone.
        EXPECT_EQ(rate.get("events"), json(3));
        EXPECT_TRUE(rate.set("events", 4));
        EXPECT_EQ(rate.get("events"), json(4));
    }
    ASSERT_TRUE(KeyValueStore(first, "rate").set("events", 5));
    EXPECT_EQ(KeyValueStore(first, "rate").get("events"), json(5));
}

TEST(KeyValueDatabase, UnusableFolderFallsBackToMemory) {
    test_support::TempFolder dir;
    // A plain file where the folder should be blocks it for root as well, which permission bits
    // would not.
    std::ofstream(dir.path() / "file-in-the-way") << "x";
    testing::internal::CaptureStderr();
    auto db = KeyValueDatabase::openInFolder(dir.path() / "file-in-the-way");
    std::string diagnostics = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(db->isPersistent());
    EXPECT_NE(diagnostics.find("only for this run"), std::string::npos) << diagnostics;
    KeyValueStore store(*db, "localization");
    EXPECT_TRUE(store.set("loc", "EN"));
    EXPECT_EQ(store.get("loc"), json("EN"));
}

// A writer process stores values one after another and reports each one through a pipe once set() returned;
// it is killed in the middle of the run. Every reported value must be readable afterwards.
TEST(KeyValueDatabase, EveryFlushedWriteSurvivesAKilledWriter) {
    test_support::TempFolder dir;
    fs::path file = dir.path() / "lullen.db";
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);

    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        int status = 0;
        {
            KeyValueDatabase db(file);
            KeyValueStore store(db, "journal");
            for (std::uint32_t i = 0; i < 1000000; ++i) {
                // The padding runs from 0 to 299 characters, so records differ in size and a
                // cut-off one would show: i = 301 gives 1.
                if (!store.set("k" + std::to_string(i), json{{"i", i}, {"pad", std::string(i % 300, 'p')}})) {
                    status = 3;
                    break;
                }
                // Reported after set has returned, so a number in the pipe stands for a finished
                // write. Four bytes go through a pipe in one piece.
                if (::write(pipeEnds[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i)) {
                    status = 4;
                    break;
                }
            }
        }
        ::_exit(status);
    }
    ::close(pipeEnds[1]);

    std::vector<std::uint32_t> flushed;
    // Reads one number, piece by piece if need be. End of file or an error gives false and drops a
    // partial number.
    auto readOne = [&]() {
        std::uint32_t i;
        std::size_t got = 0;
        while (got < sizeof i) {
            ssize_t n = ::read(pipeEnds[0], reinterpret_cast<char*>(&i) + got, sizeof i - got);
            if (n <= 0) return false;
            got += static_cast<std::size_t>(n);
        }
        flushed.push_back(i);
        return true;
    };
    // Waiting for 250 reports puts the kill in the middle of the run; the loop also ends if the
    // writer stops early.
    while (flushed.size() < 250 && readOne()) {}
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Collects reports still in the pipe after the kill, since those writes count as finished too.
    // It ends because both writing ends are closed by then.
    while (readOne()) {}
    ::close(pipeEnds[0]);

    // An ordinary exit means the writer was not stopped by the kill: status 3 is a failed set, 4 a
    // failed report.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with status " << WEXITSTATUS(status);
    ASSERT_GE(flushed.size(), 250u);

    KeyValueDatabase db(file);
    EXPECT_TRUE(db.isPersistent());
    EXPECT_TRUE(corruptCopies(dir.path()).empty());
    KeyValueStore store(db, "journal");
    for (std::uint32_t i : flushed) {
        auto value = store.get("k" + std::to_string(i));
        ASSERT_TRUE(value.has_value()) << "lost flushed write " << i << " of " << flushed.size();
        EXPECT_EQ((*value)["i"], i);
        EXPECT_EQ((*value)["pad"].get<std::string>().size(), i % 300);
    }
    // There may be more keys than reports: the last write can be finished while its number was not
    // sent yet.
    EXPECT_GE(store.keys().size(), flushed.size());
}

}  // namespace
}  // namespace lullen::platform
