/*
 * Runs the file helpers against real folders made by TempFolder, and the folder lookup against an
 * environment kept in a map. The write tests put content in place with writeFileAtomic and then
 * check what readFileBytes returns and which names the folder holds, because a leftover temporary
 * would show up there. Failures come from real obstacles, such as a directory in the way or
 * removed permissions, or from a fault hook. The hook and the log capture are set up after the old
 * content is written, so they touch just the write under test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/file_fault_hook.h"
#include "platform/files/FileAccess.h"
#include "platform/files/Folders.h"
#include "platform/log/Log.h"
#include "platform/temp_folder.h"

namespace lullen::platform {
namespace {

namespace fs = std::filesystem;

struct NameCase {
    const char* name;
    bool safe;
};

// GoogleTest picks this up to describe a parameter. Going through std::string gives a quoted,
// escaped form, so the case with a line break in it stays readable on one line.
void PrintTo(const NameCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.name)); }

class RelativeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(RelativeNames, StayInsideTheirFolder) {
    EXPECT_EQ(isSafeRelativeName(GetParam().name), GetParam().safe) << GetParam().name;
    EXPECT_EQ(resolveInFolder("/base", GetParam().name).has_value(), GetParam().safe);
}

// A dot pair is refused as a whole component, not as a prefix, so "..hidden" passes while "a/.."
// does not, even though that one would end at the base folder itself. "a/../../x" steps into a,
// back out, and then one level above the base. Backslashes and line breaks are refused as well.
INSTANTIATE_TEST_SUITE_P(FileNames, RelativeNames,
                         ::testing::Values(NameCase{"agree.ptx", true}, NameCase{"orbicastmoreApps/support.tss", true},
                                           NameCase{"12/34/info.jsn", true}, NameCase{"..hidden", true},
                                           NameCase{"", false}, NameCase{"..", false}, NameCase{".", false},
                                           NameCase{"../x", false}, NameCase{"a/../../x", false},
                                           NameCase{"a/..", false}, NameCase{"./x", false},
                                           NameCase{"/etc/passwd", false}, NameCase{"a//b", false},
                                           NameCase{"a/", false}, NameCase{"a\\..\\b", false}, NameCase{"a\nb", false}),
                         [](const auto& info) {
                             // Test names may hold just letters, digits and underscores and must
                             // differ. The index keeps them apart once other characters are
                             // flattened: the empty name becomes "n4_" and ".." becomes "n5___".
                             std::string label = "n" + std::to_string(info.index) + "_";
                             for (char c : std::string(info.param.name))
                                 label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return label;
                         });

TEST(FileAccess, ReadsMissingOkAndFailed) {
    test_support::TempFolder dir;
    EXPECT_EQ(readFileBytes(dir.path(), "none.bin").status, ReadStatus::missing);
    // A missing folder on the way counts as missing too, but a name that leaves the folder or
    // belongs to a directory is a failure.
    EXPECT_EQ(readFileBytes(dir.path(), "no/such/folder.bin").status, ReadStatus::missing);
    EXPECT_EQ(readFileBytes(dir.path(), "../escape").status, ReadStatus::failed);
    fs::create_directory(dir.path() / "folder");
    EXPECT_EQ(readFileBytes(dir.path(), "folder").status, ReadStatus::failed);

    std::vector<std::uint8_t> bytes{0, 1, 2, 255};
    ASSERT_TRUE(writeFileAtomic(dir.path(), "a/b/c.bin", bytes));
    ReadResult r = readFileBytes(dir.path(), "a/b/c.bin");
    EXPECT_EQ(r.status, ReadStatus::ok);
    EXPECT_EQ(r.bytes, bytes);
}

TEST(FileAccess, AtomicWriteReplacesWholeFileAndLeavesNoTemporary) {
    test_support::TempFolder dir;
    // The second content is far shorter. Overwriting in place without cutting the file would leave
    // 200000 - 3 = 199997 old bytes behind the new ones.
    std::vector<std::uint8_t> big(200000, 7), small{1, 2, 3};
    ASSERT_TRUE(writeFileAtomic(dir.path(), "f.bin", big));
    ASSERT_TRUE(writeFileAtomic(dir.path(), "f.bin", small));
    EXPECT_EQ(readFileBytes(dir.path(), "f.bin").bytes, small);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"f.bin"});
}

TEST(FileAccess, FailedRenameLeavesNoTemporary) {
    test_support::TempFolder dir;
    // A file cannot be renamed over a directory, and the inner folder keeps this one from being
    // empty, so the write has no way to succeed.
    fs::create_directories(dir.path() / "taken/inner");
    EXPECT_FALSE(writeFileAtomic(dir.path(), "taken", std::vector<std::uint8_t>{1}));
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"taken"});
    EXPECT_TRUE(fs::is_directory(dir.path() / "taken/inner"));
}

TEST(FileAccess, FailedWriteKeepsOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    test_support::TempFolder dir;
    std::vector<std::uint8_t> old{9, 9};
    ASSERT_TRUE(writeFileAtomic(dir.path(), "ro/f.bin", old));
    // Read and execute still allow listing the folder and opening its files, but creating,
    // renaming or deleting entries needs the write bit.
    fs::permissions(dir.path() / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(writeFileAtomic(dir.path(), "ro/f.bin", std::vector<std::uint8_t>{1}));
    EXPECT_FALSE(testWritable(dir.path(), "ro/support.tss"));
    EXPECT_EQ(readFileBytes(dir.path(), "ro/f.bin").bytes, old);
    // The write bit comes back so that the folder's contents can be deleted again.
    fs::permissions(dir.path() / "ro", fs::perms::owner_all);
}

// Every way a write can fail below the program, shown by the fault hook (so it runs as root too): the old
// content stays, no temporary file is left, the call says it failed, and one line names the failing step.
struct WriteFault {
    test_support::FileFault fault;
    bool written;      ///< the new content is in place afterwards
    const char* step;  ///< what the log line names, or "" when nothing is logged
};
void PrintTo(const WriteFault& c, std::ostream* os) { *os << "fault " << static_cast<int>(c.fault); }
class WriteFaults : public ::testing::TestWithParam<WriteFault> {};
TEST_P(WriteFaults, KeepTheOldFileAndSayWhatFailed) {
    using test_support::FileFault;
    test_support::TempFolder dir;
    // Old and new content differ in length and values, so a mixture of the two matches neither.
    // Eight new bytes also fit the limit on write calls below: even one byte per call finishes in
    // 8.
    const std::vector<std::uint8_t> old{9, 9, 9}, fresh{1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(writeFileAtomic(dir.path(), "cache/f.bin", old));
    LogCapture log(true);
    test_support::FileFaultHook hook(GetParam().fault, "cache/f.bin");
    EXPECT_EQ(writeFileAtomic(dir.path(), "cache/f.bin", fresh), GetParam().written);
    EXPECT_EQ(readFileBytes(dir.path(), "cache/f.bin").bytes, GetParam().written ? fresh : old);
    // A write that makes no progress is given up at once, not retried until something else gives.
    EXPECT_LE(hook.writes(), 8);
    std::size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir.path() / "cache")) {
        ++files;
        EXPECT_EQ(e.path().filename(), "f.bin") << "left behind: " << e.path();
    }
    EXPECT_EQ(files, 1u);
    const std::string lines = log.text();
    if (*GetParam().step) {
        EXPECT_NE(lines.find("[Files] cannot write cache/f.bin:"), std::string::npos) << lines;
        EXPECT_NE(lines.find(GetParam().step), std::string::npos) << lines;
        EXPECT_NE(lines.find("the old file stays"), std::string::npos) << lines;
        EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    } else {
        EXPECT_EQ(lines, "");
    }
}
// Slow writing is the one case that ends well: the write is carried on until the content is
// complete. The disk-full case looks for the system's own text for that error, while the other
// failures look for the name of the step.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, WriteFaults,
    ::testing::Values(WriteFault{test_support::FileFault::openFails, false, "the temporary file cannot be made"},
                      WriteFault{test_support::FileFault::slowWrite, true, ""},
                      WriteFault{test_support::FileFault::stalledWrite, false, "writing stopped short"},
                      WriteFault{test_support::FileFault::diskFull, false, "No space left on device"},
                      WriteFault{test_support::FileFault::fsyncFails, false, "flushing it to disk failed"},
                      WriteFault{test_support::FileFault::closeFails, false, "closing it failed"},
                      WriteFault{test_support::FileFault::renameFails, false, "putting it in place failed"}));

TEST(FileAccess, TemporariesOfInterruptedWritesGoAtTheNextStart) {
    test_support::TempFolder dir;
    ASSERT_TRUE(writeFileAtomic(dir.path(), "privacyPolicyQuillora/privacypolicy.ptx", std::vector<std::uint8_t>{1}));
    const fs::path folder = dir.path() / "privacyPolicyQuillora";
    auto make = [&](const std::string& name, std::chrono::seconds age) {
        fs::create_directories((folder / name).parent_path());
        // The unnamed stream closes the file at the end of this statement. Were it still open, its
        // later flush would replace the time set on the next line.
        std::ofstream(folder / name) << "partial";
        fs::last_write_time(folder / name, fs::file_time_type::clock::now() - age);
    };
    make("privacypolicy.ptx.tmp-a1B2c3", std::chrono::hours(2));    // left by a kill
    make("12/34/ico.ibm.tmp-Zz9yX8", std::chrono::hours(2));        // deeper down
    make("privacypolicy.ptx.tmp-q7W8e9", std::chrono::seconds(1));  // another copy of the game writing now
    // Old enough to be removed, so its name has to save it: four characters follow ".tmp-" here,
    // six in the other three names.
    make("notes.tmp-keep", std::chrono::hours(2));                  // not one of ours
    EXPECT_EQ(removeStaleTemporaries(folder), 2);
    EXPECT_FALSE(fs::exists(folder / "privacypolicy.ptx.tmp-a1B2c3"));
    EXPECT_FALSE(fs::exists(folder / "12/34/ico.ibm.tmp-Zz9yX8"));
    EXPECT_TRUE(fs::exists(folder / "privacypolicy.ptx.tmp-q7W8e9"));
    EXPECT_TRUE(fs::exists(folder / "notes.tmp-keep"));
    EXPECT_TRUE(fs::exists(folder / "privacypolicy.ptx"));
    EXPECT_EQ(removeStaleTemporaries(dir.path() / "missing"), 0);
}

TEST(FileAccess, CreatesFoldersAndTestsWritability) {
    test_support::TempFolder dir;
    EXPECT_TRUE(createFolders(dir.path(), "privacyPolicyQuillora"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "privacyPolicyQuillora"));
    EXPECT_FALSE(createFolders(dir.path(), "../up"));

    EXPECT_TRUE(testWritable(dir.path(), "orbicastmoreApps/support.tss"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "orbicastmoreApps/support.tss"));
    EXPECT_EQ(fs::file_size(dir.path() / "orbicastmoreApps/support.tss"), 0u);
    // A file in the way of the folder makes the place unwritable.
    std::ofstream(dir.path() / "blocked") << "x";
    EXPECT_FALSE(testWritable(dir.path(), "blocked/support.tss"));
}

// Builds a lookup that owns its map, so it stays usable after the argument is gone. A name not in
// the map gives nullopt, which differs from a variable set to an empty value.
EnvLookup fakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](std::string_view name) -> std::optional<std::string> {
        auto it = vars.find(std::string(name));
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

TEST(FoldersFromEnvironment, FollowsTheDesktopConventions) {
    // The configuration folder points to a path that does not exist, so no user-dirs file on the
    // machine running the test can change the documents folder.
    Folders plain = Folders::fromEnvironment({}, fakeEnv({{"HOME", "/home/kid"}, {"XDG_CONFIG_HOME", "/nonexistent"}}));
    EXPECT_EQ(plain.home(), fs::path("/home/kid"));
    EXPECT_EQ(plain.storage(), fs::path("/home/kid/.local/share/lullen"));
    EXPECT_EQ(plain.documents(), fs::path("/home/kid/Documents"));

    Folders xdg = Folders::fromEnvironment(
        {}, fakeEnv({{"HOME", "/home/kid"}, {"XDG_DATA_HOME", "/data"}, {"XDG_DOCUMENTS_DIR", "/docs"}}));
    EXPECT_EQ(xdg.storage(), fs::path("/data/lullen"));
    EXPECT_EQ(xdg.documents(), fs::path("/docs"));

    // Relative XDG values are ignored.
    Folders relative = Folders::fromEnvironment(
        {}, fakeEnv({{"HOME", "/h"}, {"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "/nonexistent"}}));
    EXPECT_EQ(relative.storage(), fs::path("/h/.local/share/lullen"));
}

TEST(FoldersFromEnvironment, ReadsUserDirsFileAndHonoursOverrides) {
    test_support::TempFolder dir;
    fs::create_directories(dir.path() / "cfg");
    // Another entry comes first, so the documents line has to be found by its key. The stream
    // closes at the end of the statement, which completes the file before it is read.
    std::ofstream(dir.path() / "cfg/user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desk\"\n"
                                                        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    auto env = fakeEnv({{"HOME", "/home/kid"}, {"XDG_CONFIG_HOME", (dir.path() / "cfg").string()}});
    EXPECT_EQ(Folders::fromEnvironment({}, env).documents(), fs::path("/home/kid/Dokumente"));

    // The fields are storage, documents and home, in that order. They are expected to win over
    // both the environment and the user-dirs file that env still points to.
    FolderOverrides overrides{dir.path() / "s", dir.path() / "d", dir.path() / "h"};
    Folders f = Folders::fromEnvironment(overrides, env);
    EXPECT_EQ(f.storage(), dir.path() / "s");
    EXPECT_EQ(f.documents(), dir.path() / "d");
    EXPECT_EQ(f.home(), dir.path() / "h");
}

}  // namespace
}  // namespace lullen::platform
