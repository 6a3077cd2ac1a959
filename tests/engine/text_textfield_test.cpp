// Text fields: measured width and line count, character boxes, range formats and HTML with links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextField.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

// Wrapping and multiline stay at the field's defaults, and the size is set before any text
// arrives, so a test that measures plain text gets size 20 unless it asks otherwise.
std::shared_ptr<TextField> field(double w, double h, double size = 20) {
    auto t = std::make_shared<TextField>();
    t->setBoxSize(w, h);
    TextFormat f;
    f.size = size;
    t->setDefaultTextFormat(f);
    return t;
}

TEST(TextFieldMeasure, WidthGrowsWithTheText) {
    auto t = field(1000, 40);
    double last = 0;
    for (const char* s : {"a", "ab", "abc def", "abc def ghi jkl"}) {
        // Each width must beat the one before, and the first is compared with 0, so even "a" has
        // to measure something.
        t->setText(s);
        EXPECT_GT(t->textWidth(), last) << s;
        EXPECT_GT(t->textHeight(), 0) << s;
        last = t->textWidth();
    }
    t->setText("");
    EXPECT_EQ(t->textWidth(), 0);
    // A bigger font is wider.
    t->setText("abc def");
    double small = t->textWidth();
    TextFormat big;
    big.size = 40;
    t->setTextFormat(big);
    // Doubling the size from 20 to 40 should roughly double the width; 1.5 leaves room for glyphs
    // that don't scale exactly.
    EXPECT_GT(t->textWidth(), small * 1.5);
}

TEST(TextFieldMeasure, LinesFromWrappingAndBreaks) {
    auto t = field(120, 200);
    const std::string longText = "one two three four five six seven eight nine ten";
    t->setText(longText);
    // Without wrapping the text stays on one line and runs past the 120-unit box.
    EXPECT_EQ(t->numLines(), 1);
    EXPECT_GT(t->textWidth(), 120);
    // Switching wrapping on must lay out the text already in the field again, as setText isn't
    // called in between.
    t->setWordWrap(true);
    EXPECT_GT(t->numLines(), 2);
    EXPECT_LE(t->textWidth(), 120);
    t->setWordWrap(false);
    t->setMultiline(true);
    t->setText("first\nsecond\nthird");
    EXPECT_EQ(t->numLines(), 3);
}

TEST(TextFieldMeasure, CharacterBoxesRunLeftToRight) {
    auto t = field(400, 40);
    t->setText("abcdé");
    // Length counts characters, not bytes: the é takes two bytes in UTF-8, yet the answer is 5.
    ASSERT_EQ(t->length(), 5);
    double lastX = -1;
    for (int i = 0; i < t->length(); ++i) {
        Rect r = t->getCharBoundaries(i);
        EXPECT_GT(r.x, lastX) << i;
        EXPECT_GT(r.width, 0) << i;
        EXPECT_GT(r.height, 0) << i;
        lastX = r.x;
    }
    // Valid indexes run from 0 to length - 1; those just outside give an empty box.
    EXPECT_TRUE(t->getCharBoundaries(5).empty());
    EXPECT_TRUE(t->getCharBoundaries(-1).empty());
    // Centred text starts further right.
    TextFormat centre;
    centre.align = TextAlign::Center;
    double leftX = t->getCharBoundaries(0).x;
    t->setTextFormat(centre);
    // Centring shifts the line by about half the free space, so in a box of 400 the shift exceeds
    // 50 whenever the text is narrower than about 300.
    EXPECT_GT(t->getCharBoundaries(0).x, leftX + 50);
}

TEST(TextFieldFormat, RangeFormatAppliesToItsCharactersOnly) {
    auto t = field(1000, 60);
    t->setText("plain BIG plain");
    double before = t->textWidth();
    TextFormat f;
    f.size = 40;
    f.bold = true;
    f.color = 0xFF0000;
    t->setTextFormat(f, 6, 9);
    EXPECT_EQ(t->getTextFormat(5).size, 20);
    EXPECT_EQ(t->getTextFormat(6).size, 40);
    EXPECT_EQ(t->getTextFormat(8).bold, true);
    EXPECT_EQ(t->getTextFormat(8).color, 0xFF0000u);
    EXPECT_EQ(t->getTextFormat(9).bold, false);
    EXPECT_GT(t->textWidth(), before);
    EXPECT_GT(t->getCharBoundaries(7).height, t->getCharBoundaries(0).height);
    // New text drops range formats.
    t->setText("plain BIG plain");
    EXPECT_EQ(t->getTextFormat(6).size, 20);
}

TEST(TextFieldHtml, TagsBecomeFormatsAndBreaks) {
    auto t = field(1000, 200);
    t->setMultiline(true);
    t->setHtmlText(
        "<p>Hello <b>bold</b> &amp; <font color=\"#00ff00\" size=\"30\">green</font></p><p>second<br>third</p>");
    // A paragraph's end and a br each give one newline, with none after the last paragraph. "bold"
    // starts at index 6 and "green" at 13, which the format checks below rely on.
    EXPECT_EQ(t->text(), "Hello bold & green\nsecond\nthird");
    EXPECT_EQ(t->numLines(), 3);
    EXPECT_EQ(t->getTextFormat(6).bold, true);
    EXPECT_EQ(t->getTextFormat(0).bold, false);
    EXPECT_EQ(t->getTextFormat(13).color, 0x00FF00u);
    EXPECT_EQ(t->getTextFormat(13).size, 30);
}

TEST(TextFieldHtml, ClickOnALinkDispatchesALinkEvent) {
    auto rt = test::manualRuntime();
    auto t = field(600, 40);
    t->setPosition(100, 100);
    t->setHtmlText("Read <a href=\"event:privacy\">the policy</a> now");
    rt->stage().addChild(t);
    std::vector<std::string> links;
    rt->stage().addEventListener(events::Link, [&](Event& e) { links.push_back(static_cast<TextEvent&>(e).text); });

    auto tapChar = [&](int index) {
        // Character boxes are in the field's own coordinates, so the field's position of (100,
        // 100) has to be added before the stage can hit-test the point.
        Point c = t->localToGlobal(t->getCharBoundaries(index).center());
        rt->stage().pointerDown(c.x, c.y);
        rt->stage().pointerUp(c.x, c.y);
    };
    tapChar(1);  // "e" of "Read": not a link
    EXPECT_TRUE(links.empty());
    // Index 8 is the space between "the" and "policy", so the gap between linked words counts as
    // link too. The event carries "privacy", without the "event:" prefix.
    tapChar(8);  // inside "the policy"
    EXPECT_EQ(links, (std::vector<std::string>{"privacy"}));
}

}  // namespace
}  // namespace lullen::engine
