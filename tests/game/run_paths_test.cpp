// Finding the installed data folder from the binary's own folder.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "game/run/Paths.h"

namespace fs = std::filesystem;

namespace {

// Builds small folder trees in the temporary folder and asks for the data folder from each binary
// folder. A match needs share/lullen beside bin with assets/library inside; a trailing slash or a
// folder that does not exist must not upset the search.
TEST(InstalledDataDir, FoundOnlyBesideAnInstalledBinaryWithItsAssets) {
    const fs::path root = fs::temp_directory_path() / ("lullen_paths_" + std::to_string(::getpid()));
    // Process ids get reused, so a tree left by an earlier run could otherwise change the result.
    fs::remove_all(root);
    fs::create_directories(root / "full/bin");
    fs::create_directories(root / "full/share/lullen/assets/library");
    fs::create_directories(root / "bare/bin");
    fs::create_directories(root / "bare/share/lullen/assets");  // no library: not an install
    fs::create_directories(root / "build");

    struct Case {
        fs::path exeFolder;
        bool found;
    };
    const Case cases[] = {{root / "full/bin", true},
                          {root / "full/bin/", true},
                          {root / "bare/bin", false},
                          {root / "build", false},
                          {root / "nowhere/bin", false}};
    for (const auto& c : cases) {
        auto dir = lullen::game::installedDataDir(c.exeFolder);
        // This stops the test on a mismatch, so the result is not dereferenced below when empty.
        ASSERT_EQ(dir.has_value(), c.found) << c.exeFolder;
        if (c.found) {
            EXPECT_EQ(*dir, fs::canonical(root / "full/share/lullen")) << c.exeFolder;
        }
    }
    fs::remove_all(root);
}

}  // namespace
