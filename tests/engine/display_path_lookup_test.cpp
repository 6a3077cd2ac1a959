// Lookups by instance path: a part that belongs there is named in the log once when it is missing; a
// part that may be absent is looked up silently.
#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "engine/display/PathLookup.h"
#include "engine/display/Shape.h"
#include "engine/library/SymbolLibrary.h"
#include "platform/log/Log.h"

namespace lullen::engine {
namespace {

// A scene as the library makes it, with one instance renamed in its file ("hand_mc" became "hand").
std::shared_ptr<MovieClip> renamedScene(SymbolLibrary& lib) {
    lib.loadText(R"({"class": "LookupScene", "frames": 1, "children": [
        {"name": "baseImage", "symbol": "LookupFigure"},
        {"name": "hand", "symbol": "LookupFigure"}]})",
                 "LookupScene.json");
    lib.loadText(R"({"class": "LookupFigure", "frames": 1, "children": []})", "LookupFigure.json");
    auto scene = lib.create("LookupScene");
    scene->setName("level2");
    return scene;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(PathLookup, AMissingPartIsNamedOncePerOwnerAndPath) {
    SymbolLibrary lib;
    auto scene = renamedScene(lib);
    platform::LogCapture log(true);
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(requireByPath<MovieClip>(*scene, "hand_mc"), nullptr);
    EXPECT_EQ(requireByPath(*scene, "baseImage.mom.hit"), nullptr);
    EXPECT_NE(requireByPath<MovieClip>(*scene, "baseImage"), nullptr);
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(requireByPath<Shape>(*scene, "baseImage", "a Shape"), nullptr);
    const std::string text = log.text();
    EXPECT_EQ(count(text, "\n"), 3u) << text;
    EXPECT_EQ(count(text, "[engine] level2: no instance \"hand_mc\" (nothing named \"hand_mc\" here)\n"), 1u) << text;
    EXPECT_EQ(count(text, "[engine] level2: no instance \"baseImage.mom.hit\" (nothing named \"mom\" in baseImage)\n"),
              1u)
        << text;
    EXPECT_EQ(count(text, "[engine] level2: \"baseImage\" is not a Shape\n"), 1u) << text;

    // The next instance of the scene is a new owner: its missing part is named again.
    auto again = lib.create("LookupScene");
    again->setName("level2");
    scene.reset();
    EXPECT_EQ(requireByPath<MovieClip>(*again, "hand_mc"), nullptr);
    EXPECT_EQ(count(log.text(), "no instance \"hand_mc\""), 2u);
}

TEST(PathLookup, APartThatMayBeAbsentIsLookedUpSilently) {
    SymbolLibrary lib;
    auto scene = renamedScene(lib);
    platform::LogCapture log(true);
    EXPECT_EQ(findByPath<MovieClip>(*scene, "hand_mc"), nullptr);
    EXPECT_EQ(findByPath(*scene, "baseImage.mom"), nullptr);
    EXPECT_NE(findByPath<MovieClip>(*scene, "hand"), nullptr);
    EXPECT_EQ(log.text(), "");
}

TEST(PathLookup, AnUnknownSymbolIsNamedOncePerLibrary) {
    SymbolLibrary lib;
    platform::LogCapture log(true);
    EXPECT_EQ(lib.create("Nowhere"), nullptr);
    EXPECT_EQ(lib.create("Nowhere"), nullptr);
    EXPECT_EQ(log.text(), "[engine] no symbol \"Nowhere\" in the library\n");
}

}  // namespace
}  // namespace lullen::engine
