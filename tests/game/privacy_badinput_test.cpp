// Scripts from the server that are broken or hostile end in a diagnostic or a fallback.
#include <gtest/gtest.h>

#include "game/privacy/CtrlEU.h"
#include "privacy_fake_display.h"

namespace lullen::game {
namespace {

using testing::FakeDisplay;

class ConsentBadInput : public ::testing::Test, protected testing::ConsentWorld {
protected:
    void SetUp() override {
        make();
        ctrl->setVal("int_iba", std::int32_t{1});
        ctrl->save();
    }
};

TEST_F(ConsentBadInput, BrokenScriptsEndQuietly) {
    const std::string full = std::string(kConsentDefaultsScript) + " popup_group:{p:{txt_a:{text:'x'}}}";
    struct Case {
        std::string script;
    };
    const std::vector<std::string> scripts = {
        full.substr(0, full.size() / 2),                      // truncated
        "popup_group:{p:{txt_a:{text:'x'}",                   // unbalanced braces
        "popup_group:}}}{{{",                                 //
        "onStart:'if(int_iba==1)[int_x=1;;' popup_group:{}",  // unbalanced bracket
        "onStart:'int_a=1; ",                                 // never-closing quote
        "onStart:'int_a 1; int_b 2;'",                        // statements without "="
        "onStart:'if(int_iba)[int_c=1;];'",                   // condition without operator
        "onStart:'if int_iba==1 [int_c=1;];'",                // no parentheses
        "onStart:'[int_c=1;];'",                              // block without if
        "onStart:'goto=nowhere;'",                            // goto to a missing popup
        "popup_group:{p:{pic_a:{color:'not a colour'}, vec_b:{width:'w'}, txt_c:{textColor:'#zz'}}}",
        "onStart:';;;;;;;=;=;==;[;];(;);'",
        "\xFF\xFE:'\xC3'",
    };
    for (const auto& s : scripts) {
        ctrl->parse(s);
        ctrl->enterFrame();
        EXPECT_EQ(text("int_iba"), "1") << s;
        EXPECT_EQ(text("int_c"), "null") << s;
    }
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:doResult >> no = in "));
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:checkCondition >> no operator in "));
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:subFromBrace >> no closing ] in "));
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:findBody >> no key in arr nowhere"));
    // The stored table is still readable and holds the value set before.
    const auto stored = ConsentTable::parseStoredText(*store.get("level"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(toText(stored->at("int_iba")), "1");
}

TEST_F(ConsentBadInput, ColourThatIsNoNumberIsStillApplied) {
    ctrl->parse("popup_group:{p:{txt_c:{textColor:'#zz', color:'blue'}}}");
    auto* txt = static_cast<testing::FakeNode*>(ctrl->element("txt_c"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->prop("textColor"), ConsentValue{std::int32_t{0}});  // integer property: 0
    EXPECT_EQ(txt->prop("color"), ConsentValue{std::string("blue")});
}

TEST_F(ConsentBadInput, FailingReadsAbandonTheirStep) {
    // Before any popup opens, txt_x names no element, so the path reads the consent value btn.x.
    const auto outcome = ctrl->parse("onStart:'int_a=1; int_b=txt_x.btn.x; int_c=1;'");
    EXPECT_FALSE(outcome.preambleFailed);
    EXPECT_EQ(text("int_c"), "1");
    // In an element's onStart the failure is the element's missing onStart; later parameters apply.
    ctrl->parse("popup_group:{p:{vec_v:{onStart:'int_d=vec_v.width; int_e=1;', x:'3'}}}");
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:no parameter in element 'vec_v'->onStart"));
    EXPECT_EQ(text("int_e"), "null");
    EXPECT_EQ(static_cast<testing::FakeNode*>(ctrl->element("vec_v"))->prop("x"), ConsentValue{3.0});
}

TEST_F(ConsentBadInput, PreambleFailureOnMissingSubObject) {
    const auto outcome = ctrl->parse("onStart:'int_a=1; this.nothing.x=1; int_c=1;'");
    EXPECT_TRUE(outcome.preambleFailed);
    EXPECT_EQ(text("int_c"), "null");
}

TEST_F(ConsentBadInput, DeeplyNestedBlocks) {
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "if(int_iba==1)[";
    deep += "int_c=1;";
    for (int i = 0; i < 10000; ++i) deep += "];";
    EXPECT_FALSE(ctrl->parseCmdList(deep));
    EXPECT_EQ(text("int_c"), "null");
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:parseCmd >> blocks nested too deeply"));
    // Within the limit the block runs.
    std::string ok;
    for (int i = 0; i < CtrlEU::kMaxBlockDepth; ++i) ok += "if(int_iba==1)[";
    ok += "int_c=1;";
    for (int i = 0; i < CtrlEU::kMaxBlockDepth; ++i) ok += "];";
    EXPECT_TRUE(ctrl->parseCmdList(ok));
    EXPECT_EQ(text("int_c"), "1");
    // Deep braces in the group part.
    std::string groups = "popup_group:";
    for (int i = 0; i < 10000; ++i) groups += "a:{";
    for (int i = 0; i < 10000; ++i) groups += "}";
    ctrl->parse(groups);
    EXPECT_EQ(text("int_iba"), "1");
}

TEST_F(ConsentBadInput, PopupsThatReopenThemselves) {
    // Each popup's element opens the popup again from its onStart: bounded, no overflow.
    const auto outcome = ctrl->parse("popup_group:{p:{ctrl_a:{onStart:'goto=p;'}, txt_b:{text:'x'}}}");
    EXPECT_TRUE(outcome.popupOpened);
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:parseCmdList >> command lists nested too deeply"));
    EXPECT_TRUE(display.removed.empty());
}

TEST_F(ConsentBadInput, PopupsThatReopenEachOtherTwiceOver) {
    // Two gotos per list double the work at every level of nesting: without a budget 2^16 popups.
    const auto outcome = ctrl->parse(
        "popup_group:{a:{ctrl_x:{onStart:'goto=b; goto=b;'}, txt_t:{text:'a'}},"
        " b:{ctrl_y:{onStart:'goto=a; goto=a;'}, txt_u:{text:'b'}}}"
        " onStart:'goto=a;'");
    EXPECT_TRUE(outcome.popupOpened);
    EXPECT_TRUE(loggedStart("\t!!!\t[CtrlEU]:makePopup >> too many popups opened in one step"));
    EXPECT_LE(display.onScreen.size() + display.removed.size(), 4u * (CtrlEU::kMaxPopupsPerEntry + 1));
    // The next press is a new step: popups open again.
    log.clear();
    ctrl->gotoPopup("a");
    EXPECT_FALSE(display.named("txt_t").empty());
}

TEST_F(ConsentBadInput, TenMegabyteScript) {
    std::string big = "onStart:'";
    while (big.size() < 10'000'000) big += "int_a=1; if(int_a==1)[int_b=2;]; ";
    big += "' popup_group:{p:{";
    std::string elements;
    while (elements.size() < 2'000'000) elements += "ctrl_e:{x:'1'}, ";
    big += elements + "}}";
    const auto outcome = ctrl->parse(big);
    EXPECT_TRUE(outcome.popupOpened);
    EXPECT_EQ(text("int_b"), "2");
    // A huge script quoted in a diagnostic is cut short.
    log.clear();
    ctrl->parse("bad:'1' popup_group:{" + std::string(1'000'000, 'x') + "}");
    ASSERT_FALSE(log.empty());
    for (const auto& l : log) EXPECT_LT(l.size(), 1000u);
}

}  // namespace
}  // namespace lullen::game
