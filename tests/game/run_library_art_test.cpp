// The game's symbol library reads its drawings when they are first placed; this reads all of them, so a
// broken or missing art file fails here rather than in the middle of a scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/library/SymbolLibrary.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";

TEST(GameLibraryArt, EveryDrawingTheLibraryPlacesLoads) {
    lullen::engine::SymbolLibrary library((kAssets / "art").string());
    library.loadFolder((kAssets / "library").string());
    try {
        library.loadArt();
    } catch (const lullen::engine::LibraryError& e) {
        FAIL() << e.what();
    }
    // The game's code also places drawings by path: every file of the art folder is read as well.
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "art"))
        if (entry.path().extension() == ".svg") {
            const auto rel = std::filesystem::relative(entry.path(), kAssets / "art").string();
            EXPECT_NO_THROW(library.art(rel)) << rel;
            ++files;
        }
    EXPECT_GT(files, 0);
}

}  // namespace
