// The text layout of our own on its own (the browser build has no Pango to compare with): the faces
// each script takes, right-to-left boxes and hit tests, wrapping at the language's break opportunities,
// and a font folder without the files.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/text/BreakOpportunities.h"
#include "engine/text/FontFaces.h"
#include "engine/text/OwnTextLayout.h"

using namespace lullen::engine;

namespace {

TextLayoutContent content(const std::string& text, const std::string& language = "", double size = 20) {
    TextLayoutContent s;
    s.text = text;
    s.language = language;
    s.size = size;
    return s;
}

TEST(OwnTextLayout, EveryScriptTakesItsFace) {
    struct Case {
        const char* text;
        const char* language;
        bool bold;
        const char* file;
        int index;
    };
    const Case cases[] = {
        {"Play", "", false, "truetype/noto/NotoSans-Regular.ttf", 0},
        {"Играть", "", true, "truetype/noto/NotoSans-Bold.ttf", 0},
        {"العب", "ar", false, "truetype/dejavu/DejaVuSans.ttf", 0},
        {"ไทย", "th", true, "truetype/noto/NotoSansThai-Bold.ttf", 0},
        {"हिन्दी", "hi", false, "truetype/noto/NotoSansDevanagari-Regular.ttf", 0},
        {"あそぶ", "ja", false, "opentype/noto/NotoSansCJK-Regular.ttc", 0},
        {"시작", "ko", true, "opentype/noto/NotoSansCJK-Bold.ttc", 1},
        {"开始", "zh-CN", false, "opentype/noto/NotoSansCJK-Regular.ttc", 2},
        {"開始", "zh-TW", false, "opentype/noto/NotoSansCJK-Regular.ttc", 3},
    };
    for (const Case& c : cases) {
        OwnTextLayout layout;
        TextLayoutContent s = content(c.text, c.language);
        s.bold = c.bold;
        layout.set(s);
        const auto faces = layout.runFaces();
        ASSERT_EQ(faces.size(), 1u) << c.text;
        EXPECT_EQ(faces[0].first, std::string(FontFiles::kSystemFolder) + "/" + c.file) << c.text;
        EXPECT_EQ(faces[0].second, c.index) << c.text;
    }
}

TEST(OwnTextLayout, RightToLeftTextRunsFromTheRight) {
    OwnTextLayout layout;
    const std::string arabic = "مرحبا";
    layout.set(content(arabic + " abc", "ar"));
    const Rect first = layout.indexToPos(0);
    const Rect latin = layout.indexToPos(arabic.size() + 1);
    EXPECT_LT(first.width, 0);  // its box runs leftwards from its right edge
    // The Arabic word is read first, so it stands at the right; the Latin word left of it.
    EXPECT_GT(first.x, latin.x);
    EXPECT_NEAR(first.x, layout.logicalExtents().right(), 0.01);
    // A point just left of the first letter's right edge hits it.
    const auto hit = layout.xyToIndex({first.x - 1, first.y + first.height / 2});
    ASSERT_TRUE(hit);
    EXPECT_EQ(*hit, 0u);
    EXPECT_FALSE(layout.xyToIndex({layout.logicalExtents().right() + 5, 5}));
}

TEST(OwnTextLayout, WrapsOnlyWhereTheLanguageAllowsABreak) {
    struct Case {
        const char* text;
        const char* language;
    };
    const Case cases[] = {
        {"Rate us if you like this game, thank you very much for playing", "en"},
        {"หากคุณชอบเกมนี้ โปรดให้คะแนนเรา ขอบคุณมากที่เล่นเกมของเรา", "th"},
        {"このゲームが気に入ったら評価してください。遊んでくれてありがとう。", "ja"},
    };
    for (const Case& c : cases) {
        OwnTextLayout layout;
        TextLayoutContent s = content(c.text, c.language);
        s.wrapWidth = 150;
        layout.set(s);
        const auto lines = layout.lines();
        ASSERT_GT(lines.size(), 2u) << c.text;
        const auto breaks = lineBreakOpportunities(c.text, c.language);
        std::size_t next = 0;
        for (const TextLine& l : lines) {
            EXPECT_EQ(l.start, next) << c.text;
            EXPECT_TRUE(l.start == 0 || breaks[l.start]) << c.text << " breaks at byte " << l.start;
            EXPECT_LE(l.box.width, 150) << c.text;
            next = l.start + l.length;
        }
        EXPECT_EQ(next, std::string(c.text).size());
    }
}

TEST(OwnTextLayout, AFolderWithoutTheFontsLaysOutNothingWide) {
    FontFaces faces;
    faces.setFolder((std::filesystem::temp_directory_path() / "lullen-no-fonts-here").string());
    OwnTextLayout layout(&faces);
    layout.set(content("Play ไทย 日本", "ja"));
    EXPECT_EQ(layout.logicalExtents().width, 0);
    EXPECT_TRUE(layout.runFaces().empty());
    EXPECT_FALSE(layout.xyToIndex({1, 1}));
}

}  // namespace

TEST(OwnTextLayout, SizesOutsideTheUsableRangeAreLaidOutAtItsEnds) {
    // A size from a format or from HTML may be negative, undefined or huge: lines never get negative or
    // undefined heights, and a huge size is laid out at the largest one.
    auto heightAt = [](double size, bool inSpan) {
        TextLayoutContent s = content("ab\n\ncd");  // the empty line takes its height from the size alone
        if (inSpan) {
            TextSpan span;
            span.begin = 0;
            span.end = s.text.size();
            span.format.size = size;
            s.spans.push_back(span);
        } else {
            s.size = size;
        }
        OwnTextLayout l;
        l.set(s);
        return l.logicalExtents().height;
    };
    const double none = heightAt(0, false), largest = heightAt(kMaxFontSize, false);
    EXPECT_GE(none, 0);
    EXPECT_GT(largest, heightAt(100, false));
    const struct {
        double size;
        double height;
    } cases[] = {{-20, none}, {-1e300, none}, {std::nan(""), none}, {1e9, largest}, {1e300, largest}};
    for (bool inSpan : {false, true})
        for (const auto& c : cases) EXPECT_EQ(heightAt(c.size, inSpan), c.height) << c.size << " in span " << inSpan;
}
