// The popup elements on the display tree: tint rule, link text rule, button defaults, sizes, presses.
#include <gtest/gtest.h>

#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/ConsentScenario.h"
#include "game/privacy/elements/LinkText.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbPicBase.h"
#include "game/privacy/elements/OrbPicture.h"
#include "game/privacy/elements/OrbText.h"
#include "game/privacy/elements/OrbVector.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

// Elements over the real library and a controller on a memory store.
using ConsentElements = testing::ConsentDisplayWorld;

// Each colour channel becomes a multiplier, its value divided by 255 and rounded to two decimals:
// 0x80 is 128, and 128 / 255 gives 0.5.
TEST_F(ConsentElements, TintRule) {
    struct Case {
        const char* colour;
        double r, g, b;
    };
    // The first, second and fourth rows are one colour written three ways, 16744448 being 0xFF8000
    // in decimal. A word such as "red" is no number and counts as 0, which turns all three
    // multipliers to 0. In the last row 0x12, 0x34 and 0x56 give 18, 52 and 86 over 255.
    const Case cases[] = {{"#FF8000", 1, 0.5, 0},  {"0xFF8000", 1, 0.5, 0}, {"#FFFFFF", 1, 1, 1},
                          {"16744448", 1, 0.5, 0}, {"red", 0, 0, 0},        {"#123456", 0.07, 0.2, 0.34}};
    auto& pic = make<OrbPicture>(ScriptObjectKind::Picture, "pic_a");
    // The element's own alpha is kept apart from the colour transform, so the alpha multiplier
    // below still reads 1.
    pic.setAlpha(0.5);
    for (const auto& c : cases) {
        ASSERT_TRUE(pic.set("color", std::string(c.colour)));
        const auto& ct = pic.colorTransform();
        EXPECT_DOUBLE_EQ(ct.redMultiplier, c.r) << c.colour;
        EXPECT_DOUBLE_EQ(ct.greenMultiplier, c.g) << c.colour;
        EXPECT_DOUBLE_EQ(ct.blueMultiplier, c.b) << c.colour;
        EXPECT_EQ(ct.alphaMultiplier, 1) << "alpha multiplier and offsets are left alone";
    }
    auto& btn = make<OrbButton>(ScriptObjectKind::Button, "btn_a");
    btn.set("color", std::string("#FF8000"));
    EXPECT_DOUBLE_EQ(btn.bg().colorTransform().greenMultiplier, 0.5);  // the background is tinted
    EXPECT_TRUE(btn.colorTransform().identity());
}

TEST_F(ConsentElements, LinkTextRule) {
    struct Case {
        const char* text;
        const char* shown;
        int begin, end;
        LinkFormat format;
        const char* onPress;
    };
    // Begin and end count characters of the shown text, the end being one past the link. In the
    // second row textSize=30 stands outside the tag, yet it sets the link's size and stays in the
    // text. Only the first link is read, so a second tag remains as written. A link that is never
    // closed runs to the end. In the last row the link begins at 2 although the letter before it
    // takes two bytes.
    const Case cases[] = {
        {"Read <a color=0xFF0000 underline=1 onPress=[goto=privacy;]>this</a> now",
         "Read this now",
         5,
         9,
         {0xFF0000, 20, true},
         "goto=privacy;"},
        {"Big textSize=30 <a>link</a>", "Big textSize=30 link", 16, 20, {0x111111, 30, false}, nullptr},
        {"<a>x</a> and <a>y</a>", "x and <a>y</a>", 0, 1, {0x111111, 20, false}, nullptr},
        {"no link here", "no link here", 0, 0, {0, 0, false}, nullptr},
        {"cut <a onPress=[int_a=1;]>open", "cut open", 4, 8, {0x111111, 20, false}, "int_a=1;"},
        {"é <a>ü</a>!", "é ü!", 2, 3, {0x111111, 20, false}, nullptr},
    };
    for (const auto& c : cases) {
        // The colour and size passed here are what a link gets when its text names none, hence
        // 0x111111 and 20 in the rows above.
        const LinkText t = readLinkText(c.text, 0x111111, 20);
        EXPECT_EQ(t.shown, c.shown) << c.text;
        // An end of 0 marks the row without a link, whose other values are not compared.
        EXPECT_EQ(t.hasLink, c.end > 0) << c.text;
        if (!t.hasLink) continue;
        EXPECT_EQ(t.linkBegin, c.begin) << c.text;
        EXPECT_EQ(t.linkEnd, c.end) << c.text;
        EXPECT_EQ(t.format, c.format) << c.text;
        // A missing command is compared as the word "none", so the null pointer in the table is
        // never made into a string.
        EXPECT_EQ(t.onPress.value_or("none"), c.onPress ? c.onPress : "none") << c.text;
    }
}

TEST_F(ConsentElements, AScriptsTextIsCutToWhatAPopupShows) {
    ctrl->parse("x:'1'");
    auto& txt = make<OrbText>(ScriptObjectKind::Text, "txt_a");
    txt.set("width", 600.0);
    std::string words;
    while (words.size() < 200000) words += "a long text ";
    txt.set("text", words);
    EXPECT_EQ(txt.tf().text().size(), OrbText::kMaxPopupTextChars - 1 + std::string("\xE2\x80\xA6").size());
    EXPECT_EQ(txt.tf().text().substr(0, 12), "a long text ");
    txt.set("text", std::string("short"));
    EXPECT_EQ(txt.tf().text(), "short");
}

TEST_F(ConsentElements, TextWithALinkPlacesAPressableButton) {
    ctrl->parse("x:'1'");
    auto& txt = make<OrbText>(ScriptObjectKind::Text, "txt_a");
    txt.setPosition(-300, -100);
    txt.set("width", 600.0);
    txt.set("textSize", std::int32_t{24});
    txt.set("color", std::string("0x3A3A3A"));
    txt.set("onPress", std::string("int_text=1;"));
    // The text comes last, after the element's own colour, size and command, and the tag's colour
    // then applies to the link words only.
    txt.set("text", std::string("Tap <a color=0xFF0000 underline=1 onPress=[int_link=1;]>here</a> please"));
    EXPECT_EQ(txt.tf().text(), "Tap here please");
    EXPECT_EQ(txt.tf().getTextFormat(4).color, 0xFF0000u);
    EXPECT_EQ(txt.tf().getTextFormat(0).color, 0x3A3A3Au);
    // The colour was set as hexadecimal text but reads back as a number: 0x3A3A3A is 3815994.
    EXPECT_EQ(toText(*txt.get("color")), "3815994");
    EXPECT_EQ(toText(*txt.get("textSize")), "24");
    ASSERT_NE(txt.underline(), nullptr);
    OrbButton* btn = txt.btn();
    ASSERT_NE(btn, nullptr);
    // The button is invisible because the text field already draws the words; it is there to take
    // the presses.
    EXPECT_EQ(btn->alpha(), 0);
    // In "Tap here please" the link is characters 4 to 7. The button therefore reaches from the
    // left edge of character 4 to the left edge of character 8, the space after the link.
    const engine::Rect first = txt.tf().getCharBoundaries(4), next = txt.tf().getCharBoundaries(8);
    EXPECT_DOUBLE_EQ(btn->x(), txt.tf().x() + first.x);
    EXPECT_NEAR(btn->width(), next.x - first.x, 1e-6);
    EXPECT_NEAR(btn->height(), next.height, 1e-6);
    EXPECT_EQ(txt.getChildIndex(btn), txt.numChildren() - 1);  // above the area
    std::string error;
    EXPECT_EQ(popupElementObject("txt_a.btn", error), nullptr);  // not in the element table yet: made directly
    // One press runs the link's command and the element's own onPress, so both values are set.
    pressOn(*btn);
    EXPECT_TRUE(txt.clicked());
    EXPECT_EQ(toText(ctrl->getVal("int_link")), "1");
    EXPECT_EQ(toText(ctrl->getVal("int_text")), "1");
    // A second link-free text drops the link format but keeps the button.
    txt.set("text", std::string("plain"));
    EXPECT_FALSE(txt.linkFormat());
    EXPECT_EQ(txt.underline(), nullptr);
}

// A finger on the drawn words: the plain words press the element, the link words the link too, whether the
// script sizes the area before or after its text.
class ConsentTextPress : public ConsentElements, public ::testing::WithParamInterface<bool> {};

TEST_P(ConsentTextPress, AFingerOnTheWordsReachesTheElementAndItsLink) {
    const bool sizedFirst = GetParam();
    ctrl->parse("x:'1'");
    auto& txt = make<OrbText>(ScriptObjectKind::Text, "txt_a");
    txt.setPosition(-300, -100);
    txt.set("textSize", std::int32_t{24});
    txt.set("onPress", std::string("int_text=1;"));
    if (sizedFirst) txt.set("width", 600.0);
    txt.set("text", std::string("Please read our <a onPress=[int_link=1;]>privacy policy</a> today"));
    if (!sizedFirst) {
        // Sizing after the text must not leave the link's button where it can no longer be
        // pressed, which is what this order checks.
        txt.set("width", 600.0);
        txt.set("height", 120.0);
    }
    // Presses through the stage at the middle of a character, so whatever lies on top at that
    // point decides who receives it.
    auto press = [&](int character) {
        const engine::Point p = txt.tf().localToGlobal(txt.tf().getCharBoundaries(character).center());
        rt->stage().pointerDown(p.x, p.y);
        rt->stage().pointerUp(p.x, p.y);
    };
    // The plain word goes first, while int_link is still unset, to show that it does not set off
    // the link.
    press(2);  // "Please"
    EXPECT_EQ(toText(ctrl->getVal("int_text")), "1");
    EXPECT_EQ(toText(ctrl->getVal("int_link")), "null");
    press(18);  // "privacy"
    EXPECT_EQ(toText(ctrl->getVal("int_link")), "1");
}

// Bool() supplies false and true, so both orders run, and the function names each run after its
// order instead of an index.
INSTANTIATE_TEST_SUITE_P(SizeOrder, ConsentTextPress, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "sizedFirst" : "sizedAfterTheText"; });

TEST_F(ConsentElements, AFormatSetAfterTheTextCoversTheLinkWordsToo) {
    ctrl->parse("x:'1'");
    // The link differs from the words around it in colour, size and underline, so the loop can see
    // each of these being overwritten.
    const char* text = "Tap <a color=0xFF0000 underline=1 textSize=30 onPress=[int_link=1;]>here</a> please";
    struct Case {
        const char* property;
        ConsentValue value;
    };
    const Case cases[] = {{"textSize", std::int32_t{20}},
                          {"color", std::string("0x00FF00")},
                          {"font", std::string("_serif")},
                          {"align", std::string("center")}};
    for (const auto& c : cases) {
        auto& txt = make<OrbText>(ScriptObjectKind::Text, "txt_a");
        txt.set("width", 600.0);
        txt.set("textSize", std::int32_t{24});
        txt.set("text", std::string(text));
        ASSERT_NE(txt.underline(), nullptr) << c.property;
        ASSERT_TRUE(txt.set(c.property, c.value));
        // Character 4 is the first of the link and character 0 lies outside it. Setting any one
        // property, even font or align, brings the link's colour and size back to those of the
        // whole text.
        const engine::TextFormat words = txt.tf().getTextFormat(4), before = txt.tf().getTextFormat(0);
        EXPECT_EQ(words.color, before.color) << c.property;
        EXPECT_EQ(words.size, before.size) << c.property;
        EXPECT_EQ(txt.underline(), nullptr) << c.property << ": no underline left at the old place";
        ASSERT_NE(txt.btn(), nullptr) << "the link still takes presses";
        pressOn(*txt.btn());
        EXPECT_EQ(toText(ctrl->getVal("int_link")), "1");
        // Every round uses the same element name and value. Without this reset the press check of
        // the next round could pass on the old 1, and without the clearing below the old element
        // would stay in the container.
        ctrl->setVal("int_link", Unset{});
        display->clearContainer();
    }
}

TEST_F(ConsentElements, ButtonDefaults) {
    auto& btn = make<OrbButton>(ScriptObjectKind::Button, "btn_a");
    EXPECT_EQ(btn.txt().tf().text(), "Accept");
    EXPECT_EQ(btn.txt().tf().getTextFormat(0).color, 0u);
    EXPECT_EQ(btn.txt().tf().getTextFormat(0).size, OrbButton::DFL_SIZE);
    EXPECT_EQ(btn.txt().tf().getTextFormat(0).align, engine::TextAlign::Center);
    ASSERT_NE(btn.bg().bitmap(), nullptr);
    // Compares the drawing itself, so the button has to use the library's shared picture and not a
    // copy.
    EXPECT_EQ(btn.bg().bitmap()->drawing(), OrbPicBase::INS(rt->library()).getPic("BmpBtnHoney"));
    EXPECT_NEAR(btn.txt().tf().boxWidth(), 0.9 * btn.bg().picWidth(), 1e-9);
    EXPECT_EQ(btn.txt().tf().boxHeight(), 46);
    btn.set("textSize", std::int32_t{20});
    // At text size 20 the label's box is 30 high. The label then moves to stay near the middle of
    // the background: one 100 high would put it at 3 + (100 - 30 - 10) / 2 = 33.
    EXPECT_EQ(btn.txt().tf().boxHeight(), 30);
    EXPECT_DOUBLE_EQ(btn.txt().y(), 3 + (btn.bg().picHeight() - 30 - 10) / 2);
    EXPECT_EQ(toText(*btn.get("adt")), "10");
}

TEST_F(ConsentElements, PicturesAndShapes) {
    auto& pic = make<OrbPicture>(ScriptObjectKind::Picture, "pic_a");
    pic.set("width", 200.0);  // kept until a bitmap shows
    pic.set("height", 0.0);   // 0 counts as not set
    pic.set("defPic", std::string("BmpBgDark"));
    ASSERT_NE(pic.bitmap(), nullptr);
    EXPECT_NEAR(pic.picWidth(), 200, 1e-9);
    EXPECT_NEAR(pic.picHeight(), 500, 1e-9);  // the drawn height
    // An unknown name takes the old bitmap away and does not leave it showing.
    pic.set("defPic", std::string("NoSuchPicture"));
    EXPECT_EQ(pic.bitmap(), nullptr);
    auto& other = make<OrbPicture>(ScriptObjectKind::Picture, "pic_b");
    other.set("defPic", std::string("BmpFlagUp"));
    auto& third = make<OrbPicture>(ScriptObjectKind::Picture, "pic_c");
    third.set("defPic", std::string("BmpFlagUp"));
    EXPECT_EQ(other.bitmap()->drawing(), third.bitmap()->drawing());  // shared bitmaps

    auto& vec = make<OrbVector>(ScriptObjectKind::Vector, "vec_a");
    EXPECT_FALSE(vec.get("width"));  // reading the size needs a shape
    // A width set before there is a shape is accepted and kept, then applied when defPic brings
    // the shape in.
    vec.set("width", 400.0);
    vec.set("defPic", std::string("VecBgBlue"));
    ASSERT_NE(vec.shape(), nullptr);
    EXPECT_NEAR(toNumber(*vec.get("width")), 400, 1e-6);
    // Kept for the comparison with the second element, which has to happen while this element
    // still holds its shape.
    engine::MovieClip* firstShape = vec.shape();
    auto& vec2 = make<OrbVector>(ScriptObjectKind::Vector, "vec_b");
    vec2.set("defPic", std::string("VecBgBlue"));
    EXPECT_NE(vec2.shape(), firstShape);  // a shape belongs to one element
    vec.set("defPic", std::string("Nothing"));
    EXPECT_EQ(vec.shape(), nullptr);
    // A command reading a missing shape's size abandons its list.
    ctrl->parse("x:'1' popup_group:{ p:{ vec_e:{ x:'1'} } }");
    // Nothing is rolled back: the first assignment stands, the second fails on the missing size
    // and the third is not reached.
    EXPECT_FALSE(ctrl->parseCmdList("int_a=1; int_b=vec_e.width; int_c=1;"));
    EXPECT_EQ(toText(ctrl->getVal("int_a")), "1");
    EXPECT_EQ(toText(ctrl->getVal("int_c")), "null");
}

TEST_F(ConsentElements, TheElementsTourRunsOnTheDisplay) {
    std::ifstream in(LULLEN_SOURCE_DIR "/services/data/consent/elements_tour.txt");
    const std::string script((std::istreambuf_iterator<char>(in)), {});
    const auto outcome = ctrl->parse(script);
    ASSERT_TRUE(outcome.popupOpened);
    EXPECT_EQ(toText(ctrl->getVal("int_seen_tour")), "1");
    std::string error;
    auto* flag = dynamic_cast<OrbPicture*>(popupElementObject("pic_up", error));
    ASSERT_NE(flag, nullptr) << error;
    const auto upDrawing = flag->bitmap()->drawing();
    auto* link = popupElementObject("txt_link.btn", error);
    ASSERT_NE(link, nullptr) << error;
    pressOn(*link);
    EXPECT_EQ(toText(ctrl->getVal("int_tour")), "1");
    EXPECT_EQ(toText(ctrl->getVal("int_text_pressed")), "1");
    ctrl->enterFrame();  // the watcher's onEf lowers the flag
    EXPECT_EQ(toText(ctrl->getVal("int_tour")), "2");
    EXPECT_NE(flag->bitmap()->drawing(), upDrawing);
    EXPECT_EQ(flag->bitmap()->drawing(), OrbPicBase::INS(rt->library()).getPic("BmpFlagDown"));
    pressOn(*popupElementObject("btn_next", error));
    pressOn(*popupElementObject("btn_no", error));
    EXPECT_EQ(toText(ctrl->getVal("int_coppa")), "1");
    ASSERT_NE(popupElementObject("btn_play", error), nullptr) << error;
    pressOn(*popupElementObject("btn_play", error));
    EXPECT_EQ(ctrl->gameReachedCount(), 1);
    EXPECT_EQ(display->mainButton(true)->scaleX(), 1);
    EXPECT_EQ(display->shadow()->parent(), nullptr);
}

TEST_F(ConsentElements, PreambleMovesTheControllersClip) {
    // Properties ahead of any popup belong to the controller's own clip. They are written as text
    // and arrive as numbers.
    ctrl->parse("y:'30', alpha:'0.25', onStart:'int_a=1;'");
    EXPECT_EQ(display->controllerClip()->y(), 30);
    EXPECT_EQ(display->controllerClip()->alpha(), 0.25);
}

TEST_F(ConsentElements, UnknownPrefixesAreSkippedTheOthersMade) {
    // The part before the first underscore picks the kind, so txt_title_big is a text despite its
    // second underscore.
    ctrl->parse("x:'1' popup_group:{ p:{ zzz_a:{ x:'1'} scroll_year:{ x:'2'} txt_title_big:{ text:'Hi'} } }");
    std::string error;
    EXPECT_NE(dynamic_cast<OrbText*>(popupElementObject("txt_title_big", error)), nullptr);
    EXPECT_EQ(popupElementObject("zzz_a", error), nullptr);
    EXPECT_EQ(error, "no element \"zzz_a\" in the open popup");
    EXPECT_TRUE(logged("\t!!!\t[CtrlEU]:makeElmClass >> no element kind for zzz_a"));
    EXPECT_NE(popupElementObject("scroll_year", error), nullptr) << error;
    // Only the text and the scroll element count; the skipped one leaves no empty place in the
    // container.
    EXPECT_EQ(display->container().numChildren(), 2);
}

// A popup replaced by a command while it is being made, or during its per-frame pass, goes whole: nothing
// more of it is made or run, and none of its elements stays on screen.
TEST_F(ConsentElements, APopupReplacedFromItsOwnCommandsLeavesNothingBehind) {
    // Lists the names in child order, so the comparisons below check the order on screen as well
    // as what is there.
    auto shown = [this] {
        std::vector<std::string> names;
        for (int i = 0; i < display->container().numChildren(); ++i)
            names.push_back(display->container().getChildAt(i)->name());
        return names;
    };
    // p1 opens first, and the first onStart of ctrl_a replaces it with p2 while it is still being
    // made. The second onStart and txt_stale are therefore dropped. The onEf commands wait for a
    // frame, so p2 is still whole when its names are compared.
    ctrl->parse(
        "popup_group:{ p1:{ ctrl_a:{ onStart:'goto=p2;', onStart:'int_after_goto=1;'} txt_stale:{ text:'old'} } "
        "p2:{ ctrl_w:{ onEf:'goto=p3;'} ctrl_x:{ onEf:'int_late=1;'} txt_new:{ text:'new'} } "
        "p3:{ txt_last:{ text:'last'} } }");
    EXPECT_EQ(shown(), (std::vector<std::string>{"ctrl_w", "ctrl_x", "txt_new"}));
    EXPECT_TRUE(isUnset(ctrl->getVal("int_after_goto")));
    std::string error;
    EXPECT_EQ(popupElementObject("txt_stale", error), nullptr);

    ctrl->enterFrame();  // ctrl_w replaces p2 before ctrl_x's turn
    // The pass stops once p2 is gone, so int_late stays unset and p3 alone is left.
    EXPECT_EQ(shown(), std::vector<std::string>{"txt_last"});
    EXPECT_TRUE(isUnset(ctrl->getVal("int_late")));
    // Being in the container is not enough: each element left must also be connected to the stage.
    for (int i = 0; i < display->container().numChildren(); ++i)
        EXPECT_NE(display->container().getChildAt(i)->stage(), nullptr);
}

}  // namespace
}  // namespace lullen::game
