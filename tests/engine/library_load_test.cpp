// The symbol library: good files load and create clips; broken library files fail at load, and broken
// art when it is first placed or when the whole library's art is read, with a message that names the
// file, the line or member, and what was expected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

namespace fs = std::filesystem;

// The viewBox puts the origin in the middle of the picture, so the art reaches 10 units to each
// side of its registration point. The bounds expected in the last test depend on this.
const char* kGoodSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-10 -10 20 20"><rect x="-10" y="-10" width="20" height="20"/></svg>)";

// A fresh folder with art/ and library/ below it, removed afterwards.
class LibraryFolder : public ::testing::Test {
protected:
    // mkdtemp writes the final name over the X characters, so it needs a writable buffer, and root
    // is taken from that buffer only after the call. good.svg is written for every test, so cases
    // that refer to it fail for their own reason and not for missing art.
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "lullen-lib-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(tmpl.data()));
        root = tmpl;
        fs::create_directories(root / "art");
        fs::create_directories(root / "library");
        write("art/good.svg", kGoodSvg);
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a library reads it. An existing file is replaced, which lets one test reuse the same
    // name for case after case.
    void write(const std::string& rel, const std::string& text) { std::ofstream(root / rel, std::ios::binary) << text; }
    // Runs the three stages in order and returns the message of whichever throws first, so a case
    // need not say at which stage it is caught. If none throws, "(loaded)" comes back, and the
    // searches for the file name then fail. The library is new on each call, so no class is left
    // over from the case before.
    std::string loadError(const std::string& libraryJson) {
        write("library/Broken.json", libraryJson);
        SymbolLibrary lib((root / "art").string());
        try {
            lib.loadFolder((root / "library").string());
            lib.validate();
            lib.loadArt();
        } catch (const LibraryError& e) {
            return e.what();
        }
        return "(loaded)";
    }
    // The error of placing Broken.json's class for the first time, after its folder loaded without one.
    std::string firstUseError() {
        auto rt = test::manualRuntime((root / "art").string());
        // Outside the try block on purpose of the check: an error at this point escapes and fails
        // the test instead of passing for an error of first use. Broken.json must already be
        // written and must define class X.
        rt->library().loadFolder((root / "library").string());
        try {
            rt->library().create("X");
        } catch (const LibraryError& e) {
            return e.what();
        }
        return "(created)";
    }
    fs::path root;
};

// One broken library file and the pieces of text its error has to contain. All of the mentions
// must be found; what only labels the case in a failure.
struct BrokenCase {
    const char* what;
    const char* json;
    std::vector<const char*> mentions;
};

TEST_F(LibraryFolder, BrokenFilesNameFileMemberAndExpectation) {
    const std::vector<BrokenCase> cases = {
        {"malformed JSON",
         "{\n  \"class\": \"X\",\n  \"frames\": ,\n  \"labels\": {}\n}",
         {"line 3", "not valid JSON"}},
        {"truncated JSON", "{\n  \"class\": \"X\",\n", {"line 3"}},
        {"number out of range", "{\"class\": \"X\", \"comment\": 2222222222E2222222222}", {"not valid JSON"}},
        {"frame count too large", "{\"class\": \"X\", \"frames\": 99999999999}", {"(top).frames", "whole number"}},
        {"not an object", "[1, 2]", {"(top)", "expected an object"}},
        {"missing class", R"({"frames": 2})", {"class", "missing"}},
        {"frames of the wrong type", R"({"class": "X", "frames": "five"})", {"(top).frames", "whole number"}},
        {"class of the wrong type", R"({"class": 7})", {"(top).class", "expected a text"}},
        {"unknown top member", R"({"class": "X", "frame": 2})", {"(top).frame", "unknown member"}},
        {"label outside the frames",
         R"({"class": "X", "frames": 3, "labels": {"end": 4}})",
         {"labels.end", "from 1 to 3"}},
        {"child position of the wrong type",
         R"({"class": "X", "children": [{"art": "good.svg", "x": "10"}]})",
         {"children[0].x", "expected a number", "found string"}},
        {"child of two kinds",
         R"({"class": "X", "children": [{"art": "good.svg", "rect": {}}]})",
         {"children[0]", "exactly one of"}},
        {"unknown child member",
         R"({"class": "X", "children": [{"art": "good.svg", "colour": 1}]})",
         {"children[0].colour", "unknown member"}},
        {"span beyond the timeline",
         R"({"class": "X", "frames": 4, "children": [{"art": "good.svg", "frames": [2, 9]}]})",
         {"children[0].frames", "<= 4"}},
        {"keys out of order",
         R"({"class": "X", "frames": 9, "children": [{"art": "good.svg", "keys": [{"frame": 5}, {"frame": 3}]}]})",
         {"children[0].keys[1].frame", "rising order"}},
        {"bad colour",
         R"({"class": "X", "children": [{"rect": {"width": 5, "height": 5, "color": "red"}}]})",
         {"children[0].rect.color", "#FFB547"}},
        {"empty rect",
         R"({"class": "X", "children": [{"rect": {"width": 0, "height": 5}}]})",
         {"children[0].rect", "positive width"}},
        {"bad alignment",
         R"({"class": "X", "children": [{"text": {"align": "middle"}}]})",
         {"children[0].text.align", "\"center\""}},
        {"unknown symbol",
         R"({"class": "X", "children": [{"symbol": "Nowhere"}]})",
         {"children[0].symbol", "no symbol \"Nowhere\""}},
        {"symbol placing itself", R"({"class": "X", "children": [{"symbol": "X"}]})", {"children[0].symbol", "X"}},
        {"missing art",
         R"({"class": "X", "children": [{"art": "gone.svg"}]})",
         {"children[0].art", "gone.svg", "cannot open"}},
        {"art outside the folder",
         R"({"class": "X", "children": [{"art": "../good.svg"}]})",
         {"children[0].art", "inside the art folder"}},
    };
    for (const auto& c : cases) {
        std::string msg = loadError(c.json);
        // Required in every case, whichever stage reports the error.
        EXPECT_NE(msg.find("Broken.json"), std::string::npos) << c.what << ": " << msg;
        for (const char* m : c.mentions) EXPECT_NE(msg.find(m), std::string::npos) << c.what << ": " << msg;
    }
}

TEST_F(LibraryFolder, BadSvgArtNamesTheArtFile) {
    struct Case {
        const char* what;
        const char* svg;
        const char* mentions;
    };
    // The first two are not well-formed XML. The third is, but gives only a width and a height, so
    // it has to fail for the lack of a viewBox.
    for (auto c :
         {Case{"not SVG at all", "this is not xml <", "not a valid SVG"},
          Case{"unclosed element", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 4 4\"><rect",
               "not a valid SVG"},
          Case{"no viewBox", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>", "viewBox"}}) {
        write("art/bad.svg", c.svg);
        // The library file itself is valid and stays the same for all cases; only the art it
        // refers to changes.
        std::string msg = loadError(R"({"class": "X", "children": [{"name": "pic", "art": "bad.svg"}]})");
        EXPECT_NE(msg.find("Broken.json: children[0].art"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find("bad.svg"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.mentions), std::string::npos) << c.what << ": " << msg;
        // Relies on loadError() having just written Broken.json. Reading all the art up front and
        // placing it for the first time must report the same fault in the same words.
        EXPECT_EQ(firstUseError(), msg) << c.what;
    }
}

TEST_F(LibraryFolder, ArtIsReadWhenFirstPlaced) {
    // gone.svg is never written, and only frame 2 places it. Creation stops at frame 1, so it
    // needs good.svg alone.
    write("library/Broken.json", R"({"class": "X", "frames": 2,
      "children": [{"name": "pic", "art": "good.svg"}, {"name": "late", "art": "gone.svg", "frames": [2, 2]}]})");
    auto rt = test::manualRuntime((root / "art").string());
    rt->library().loadFolder((root / "library").string());
    auto clip = rt->library().create("X");
    ASSERT_TRUE(clip) << "a drawing placed only on frame 2 is not needed on frame 1";
    EXPECT_TRUE(clip->getChildByName("pic"));
    try {
        // Entering frame 2 places "late", so this is the first moment its art is needed.
        clip->gotoAndStop(2);
        // Reached only if the jump returns normally. FAIL() records the failure and leaves the
        // test; it does not throw LibraryError, so the handler below cannot swallow it.
        FAIL() << "missing art must fail where it is placed";
    } catch (const LibraryError& e) {
        // By now the library file was read long ago, yet the error still has to lead back to it
        // and to the second child, children[1].
        EXPECT_NE(std::string(e.what()).find("Broken.json: children[1].art"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot open"), std::string::npos) << e.what();
    }
}

TEST_F(LibraryFolder, DuplicateClassAndMissingFolder) {
    // Two differently named files define the same class, so the clash is found whichever of them
    // is read first.
    write("library/A.json", R"({"class": "Same"})");
    write("library/B.json", R"({"class": "Same"})");
    SymbolLibrary lib((root / "art").string());
    try {
        lib.loadFolder((root / "library").string());
        FAIL() << "a class defined twice must not load";
    } catch (const LibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("already defined"), std::string::npos) << e.what();
    }
    // A folder that does not exist is an error too, not an empty library.
    EXPECT_THROW(lib.loadFolder((root / "nothing-here").string()), LibraryError);
}

TEST_F(LibraryFolder, GoodFolderLoadsAndCreatesClipsByClassName) {
    // "btn" refers to a class defined in another file, so the link can only be checked once the
    // whole folder is read. "label" exists on frame 2 alone, the frame that the label "two" names.
    write("library/Scene.json", R"({
      "class": "Scene", "frames": 2, "labels": {"two": 2},
      "children": [
        {"name": "pic", "art": "good.svg", "x": 30, "y": 40},
        {"name": "btn", "symbol": "Button"},
        {"name": "label", "text": {"width": 200, "height": 40, "text": "Hi"}, "frames": [2, 2]}
      ]})");
    write("library/Button.json", R"({"class": "Button", "buttonMode": true,
      "children": [{"name": "hit", "rect": {"width": 50, "height": 20, "color": "#FFB547"}}]})");
    auto rt = test::manualRuntime((root / "art").string());
    rt->library().loadFolder((root / "library").string());
    // Comes after loadFolder(), when both Scene and Button are known.
    rt->library().validate();
    auto scene = rt->library().create("Scene");
    ASSERT_TRUE(scene);
    auto pic = scene->getChildByName("pic");
    ASSERT_TRUE(pic);
    EXPECT_DOUBLE_EQ(pic->x(), 30);
    // Measured in the scene's coordinates: the art begins 10 units left of its registration point,
    // which sits at x = 30, so the left edge is 20. The width stays at 20 because the placement
    // does not scale.
    Rect b = pic->getBounds(scene.get());
    EXPECT_DOUBLE_EQ(b.x, 20);
    EXPECT_DOUBLE_EQ(b.width, 20);
    // Asks for the child as a MovieClip, since buttonMode() is checked on it. The flag comes from
    // Button.json, so this shows that settings of a symbol reach the instances placed inside
    // another clip.
    auto btn = scene->child<MovieClip>("btn");
    ASSERT_TRUE(btn);
    EXPECT_TRUE(btn->buttonMode());
    EXPECT_TRUE(btn->getChildByName("hit"));
    // Jumps to frame 2 by its label, the one frame that holds the text child.
    scene->gotoAndStop("two");
    EXPECT_TRUE(scene->getChildByName("label"));
    // Asking for a class nobody defined gives null, whereas a library file that places an unknown
    // symbol is reported as a LibraryError.
    EXPECT_EQ(rt->library().create("Unknown"), nullptr);
}

}  // namespace
}  // namespace lullen::engine
