// The popup script language: command lists, assignments, conditions, targets, popups, elements.
#include <gtest/gtest.h>

#include "game/privacy/CtrlEU.h"
#include "privacy_fake_display.h"

namespace lullen::game {
namespace {

using testing::FakeDisplay;
using testing::FakeNode;

class ConsentScript : public ::testing::Test, protected testing::ConsentWorld {
protected:
    void SetUp() override { make(); }
};

TEST_F(ConsentScript, CommandListRules) {
    struct Case {
        const char* commands;
        const char* a;
        const char* b;
    };
    const Case cases[] = {
        {"int_a=1; int_b=2", "1", "null"},  // text after the last ";" is dropped
        {"int_a=1; int_b=2;", "1", "2"},       {"int_a=1;", "1", "null"},
        {"int_a=1", "null", "null"},        // no statement taken: nothing runs
        {"int_a = 7 ;int_b=3;", "7", "3"},  // blanks around operands are skipped
        {"int_a=1;;int_b=2", "1", "null"},  // the ";" right after a ";" is not seen
        {"int_a=-1;", "null", "null"},      // -1 is read as a name
        {"int_a=0x10; int_b=2.9;", "16", "2"}, {"int_a=str_5; int_b=true;", "5", "1"},
    };
    for (const auto& c : cases) {
        make();
        ctrl->parseCmdList(c.commands);
        EXPECT_EQ(text("int_a"), c.a) << c.commands;
        EXPECT_EQ(text("int_b"), c.b) << c.commands;
    }
}

TEST_F(ConsentScript, GotoGameNeedsItsSemicolon) {
    ctrl->parse("x:'1'");
    ctrl->parseCmdList("goto=game");
    EXPECT_EQ(closedCalls, 0);
    ctrl->parseCmdList("goto=game;");
    EXPECT_EQ(closedCalls, 1);
    EXPECT_EQ(text("int_callback"), "1");  // unset before: the report becomes due
}

TEST_F(ConsentScript, Conditions) {
    ctrl->setVal("int_iba", std::int32_t{1});
    ctrl->setVal("str_country", std::string("US"));
    struct Case {
        const char* cond;
        bool holds;
    };
    const Case cases[] = {
        {"int_agree==null", true}, {"int_agree!=null", false}, {"int_age>=13", false},
        {"int_age<13", false},     {"int_iba==true", false},   {"int_iba==1", true},
        {"int_iba==1.0", true},    {"int_iba>0", true},        {"str_country==str_US", false},
        {"str_a==str_a", true},    {"int_iba <= 1", true},     {"int_iba=>1", false},  // ">" splits: "=" and "1"
        {"int_iba", false},                                                            // no operator
    };
    for (const auto& c : cases) {
        ctrl->setVal("int_r", std::int32_t{0});
        ctrl->parseCmdList(std::string("if(") + c.cond + ")[int_r=1;];");
        EXPECT_EQ(text("int_r"), c.holds ? "1" : "0") << c.cond;
    }
    EXPECT_TRUE(logged("\t!!!\t[CtrlEU]:checkCondition >> no operator in int_iba"));
}

TEST_F(ConsentScript, NestedConditionalBlocks) {
    ctrl->setVal("int_age", std::int32_t{10});
    ctrl->parseCmdList("int_x=1; if(int_age<13)[int_coppa=1; if(int_x==1)[int_y=2;]; int_z=3;]; int_w=4;");
    EXPECT_EQ(text("int_coppa"), "1");
    EXPECT_EQ(text("int_y"), "2");
    EXPECT_EQ(text("int_z"), "3");
    EXPECT_EQ(text("int_w"), "4");
}

TEST_F(ConsentScript, StaticCommands) {
    ctrl->parseCmdList("int_k=5; tr=int_k; save=1; btnMainConsent=1;");
    EXPECT_TRUE(logged("\tint_k = 5"));
    ASSERT_TRUE(store.get("level"));
    EXPECT_NE(store.get("level")->find("int_k"), std::string::npos);
    EXPECT_EQ(display.consentButton.prop("scaleX"), ConsentValue{1.0});
    ASSERT_NE(ctrl->table().find("int_btn_consent"), nullptr);
    EXPECT_EQ(*ctrl->table().find("int_btn_consent"), ConsentValue{1.0});  // unconverted
}

TEST_F(ConsentScript, WorkedExampleOfTheDefaults) {
    make();
    const auto outcome = ctrl->parse(kConsentDefaultsScript);
    // The text was stored as the script for later starts, because int_agree was unset.
    EXPECT_EQ(store.get("defaultSettingsData"), std::string(kConsentDefaultsScript));
    EXPECT_EQ(ctrl->defaultSettingsData, kConsentDefaultsScript);
    // The preamble hid the consent button and the flow ended through "game".
    EXPECT_EQ(display.consentButton.prop("scaleX"), ConsentValue{0.0});
    EXPECT_TRUE(outcome.flowEnded);
    EXPECT_FALSE(outcome.popupOpened);
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(ctrl->popups().empty());
    // The saved table.
    make();
    const std::map<std::string, std::string> expected{
        {"int_callback", "0"},       {"int_iba", "0"},    {"int_coppa", "1"},      {"int_coppa_eu", "0"},
        {"int_parental_check", "0"}, {"int_age", "null"}, {"str_country", "null"}, {"int_agree", "null"}};
    ASSERT_EQ(ctrl->table().entries().size(), expected.size());
    for (const auto& [name, value] : expected) {
        ASSERT_NE(ctrl->table().find(name), nullptr) << name;
        EXPECT_EQ(toText(*ctrl->table().find(name)), value) << name;
    }
    // The table the manager fills unset values from says the same as the script.
    for (const auto& [name, value] : kConsentDefaultValues)
        EXPECT_EQ(expected.at(std::string(name)), std::to_string(value)) << name;
    EXPECT_TRUE(logged("\t[SET NULL]: 2222222"));
}

TEST_F(ConsentScript, ReportAddress) {
    EXPECT_EQ(ctrl->callbackAddress("http://c/", false), "http://c/consent.php");
    EXPECT_FALSE(ctrl->callbackAddress("http://c/"));
    ctrl->parseCmdList("int_callback=1; int_from_menu=1; str_country=str_a&b;");
    EXPECT_EQ(ctrl->callbackAddress("http://c/"), "http://c/consent.php?int_callback=1&str_country=a%26b");
    ctrl->callbackAnswered();
    EXPECT_EQ(text("int_callback"), "0");
    EXPECT_FALSE(ctrl->callbackAddress("http://c/"));
}

const char* kTwoPopups =
    "onStart:'int_s=1;' popup_group:{"
    "popup_a:{txt_title_big:{text:'Hello', x:'5', visible:'false', onStart:'int_t=txt_title_big.x;'},"
    " btn_ok:{text:'OK', onPress:'int_agree=1; goto=popup_b;'},"
    " btn_ok:{text:'Second'},"
    " ctrl_tick:{onEf:'int_frames=1;'},"
    " pic_bg:{nothere:'1', defPic:'BmpBgDark'},"
    " vec_shape:{color:'#FF8000'},"
    " scroll_year:{x:'1'}},"
    "popup_b:{ctrl_end:{onStart:'goto=game;'}}}";

TEST_F(ConsentScript, PopupFlow) {
    const auto outcome = ctrl->parse(kTwoPopups);
    EXPECT_TRUE(outcome.popupOpened);
    ASSERT_EQ(ctrl->popups().size(), 2u);
    EXPECT_EQ(ctrl->popups()[0].name, "popup_a");
    EXPECT_TRUE(display.layerShown);
    EXPECT_EQ(text("int_s"), "1");

    // txt_title_big is a text; its parameters apply in order, onStart sees x already set.
    FakeNode* title = static_cast<FakeNode*>(ctrl->element("txt_title_big"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->kind(), ScriptObjectKind::Text);
    EXPECT_EQ(title->prop("x"), ConsentValue{5.0});
    EXPECT_EQ(title->prop("visible"), ConsentValue{true});  // 'false' is a non-empty text
    EXPECT_EQ(text("int_t"), "5");

    // Two elements of one name: both on screen, the table holds the later one.
    ASSERT_EQ(display.named("btn_ok").size(), 2u);
    EXPECT_EQ(ctrl->element("btn_ok"), display.named("btn_ok")[1]);

    // Undeclared parameters are logged and skipped; the gate kinds are made like the others.
    EXPECT_TRUE(logged("\t!!!\t[CtrlEU]:no parameter in element 'pic_bg'->nothere"));
    EXPECT_EQ(static_cast<FakeNode*>(ctrl->element("pic_bg"))->prop("defPic"), ConsentValue{std::string("BmpBgDark")});
    ASSERT_NE(ctrl->element("scroll_year"), nullptr);
    EXPECT_EQ(ctrl->element("scroll_year")->kind(), ScriptObjectKind::Scroll);
    EXPECT_EQ(static_cast<FakeNode*>(ctrl->element("vec_shape"))->prop("color"), ConsentValue{std::string("#FF8000")});

    // The per-frame pass runs onEf texts (so the popup asks for frame ticks).
    EXPECT_TRUE(ctrl->hasFrameScripts());
    ctrl->enterFrame();
    ctrl->enterFrame();
    EXPECT_EQ(text("int_frames"), "1");

    // The first btn_ok has its own onPress: agree, go to popup_b, whose onStart ends the flow.
    EXPECT_TRUE(display.named("btn_ok")[0]->press());
    EXPECT_EQ(text("int_agree"), "1");
    EXPECT_EQ(closedCalls, 1);
    EXPECT_FALSE(ctrl->popupsOpen());
    EXPECT_FALSE(ctrl->hasFrameScripts());
    EXPECT_FALSE(display.layerShown);
    EXPECT_TRUE(display.onScreen.empty());
    EXPECT_TRUE(display.removed.empty());  // released when the press returned
    EXPECT_EQ(text("int_callback"), "1");

    // The consent button reopens the settings popup, which this script lacks.
    ctrl->pressConsentButton();
    EXPECT_EQ(text("int_from_menu"), "1");
    EXPECT_TRUE(logged("\t!!!\t[CtrlEU]:findBody >> no key in arr popup_parents_flag"));
}

TEST_F(ConsentScript, NoPopupOnceConsentIsDecided) {
    ctrl->setVal("int_agree", std::int32_t{0});
    const auto outcome = ctrl->parse(kTwoPopups);
    EXPECT_FALSE(outcome.popupOpened);
    EXPECT_FALSE(ctrl->hasFrameScripts());  // its onEf runs only while a popup is open
    EXPECT_EQ(ctrl->popups().size(), 2u);
    EXPECT_FALSE(store.get("defaultSettingsData"));  // only stored while consent is still to be asked
}

TEST_F(ConsentScript, PathsFramesAndSubObjects) {
    ctrl->parse("popup_group:{p:{txt_a:{text:'x'}, btn_b:{}, ctrl_c:{}}}");
    auto* btn = static_cast<FakeNode*>(ctrl->element("btn_b"));
    ASSERT_NE(btn, nullptr);
    EXPECT_TRUE(ctrl->parseCmdList("btn_b.bg.frameS=2; btn_b.txt.frameP=str_go; btn_b.txt.textSize=0x20;"));
    EXPECT_EQ(btn->children["bg"]->frame, "2");
    EXPECT_FALSE(btn->children["bg"]->playing);
    EXPECT_EQ(btn->children["txt"]->frame, "go");
    EXPECT_TRUE(btn->children["txt"]->playing);
    EXPECT_EQ(btn->children["txt"]->prop("textSize"), ConsentValue{std::int32_t{32}});
    // Reading a sub-object gives its text form, a missing one unset.
    ctrl->parseCmdList("str_o=btn_b.bg; str_m=txt_a.btn;");
    EXPECT_EQ(text("str_o"), "[object OrbPicture]");
    EXPECT_EQ(text("str_m"), "null");
    // A name the table doesn't hold writes and reads a consent value.
    ctrl->parseCmdList("nobody.int_q=4; int_r=nobody.int_q;");
    EXPECT_EQ(text("int_q"), "4");
    EXPECT_EQ(text("int_r"), "4");
    // Container and controller paths.
    ctrl->popupXY(10, 20);
    EXPECT_EQ(display.container.prop("y"), ConsentValue{20.0});
    ctrl->parseCmdList("this.alpha=0.5;");
    EXPECT_EQ(display.container.prop("alpha"), ConsentValue{0.5});
    // Nothing outside the property tables is reachable.
    EXPECT_FALSE(ctrl->parseCmdList("ctrl_c.parent.x=1;"));
    EXPECT_FALSE(ctrl->parseCmdList("ctrl_c.secret=1;"));
    EXPECT_FALSE(ctrl->parseCmdList("int_z=ctrl_c.onPress;"));  // write only
}

TEST_F(ConsentScript, CommandsAssignCommandLists) {
    ctrl->parse("popup_group:{p:{ctrl_c:{}}}");
    ctrl->parseCmdList("ctrl_c.onEf=cmd_int_n=7;");
    ctrl->enterFrame();
    EXPECT_EQ(text("int_n"), "7");
    ctrl->parseCmdList("ctrl_c.onPress=cmd_goto=privacy;");
    static_cast<FakeNode*>(ctrl->element("ctrl_c"))->press();
    EXPECT_EQ(display.privacyShown, 1);
}

TEST_F(ConsentScript, LoadKeepsStoredState) {
    ctrl->parse(kTwoPopups);
    ctrl->parseCmdList("int_agree=1; save=1;");
    make();
    EXPECT_EQ(text("int_agree"), "1");
    EXPECT_EQ(ctrl->defaultSettingsData, kTwoPopups);
    make(false);  // not loaded
    EXPECT_EQ(text("int_agree"), "null");
    EXPECT_EQ(ctrl->defaultSettingsData, kConsentBuiltInScript);
}

TEST_F(ConsentScript, StretchKeepsPopupsInProportion) {
    display.aspect = 2.0;  // a wide device
    ctrl->aspectStageWH = 1280.0 / 768.0;
    ctrl->popupSize = 1.5;
    display.container.props["x"] = 4.0;
    ctrl->parse("nothere:'1'");
    EXPECT_DOUBLE_EQ(toNumber(display.container.prop("scaleY")), 1.5);
    EXPECT_DOUBLE_EQ(toNumber(display.container.prop("scaleX")), 1.5 * (1280.0 / 768.0) / 2.0);
    EXPECT_DOUBLE_EQ(toNumber(display.container.prop("x")), 4.0 * 1.5 * (1280.0 / 768.0) / 2.0);
    EXPECT_TRUE(logged("\t!!!\t[CtrlEU]:mainParse: no parameter in element ''-> nothere"));
}

TEST_F(ConsentScript, PreambleSetsTheControllersOwnClip) {
    ctrl->parse("x:'12', y:'-4', alpha:'0.5', visible:'', scaleX:'2', onStart:'int_y=this.x;'");
    const std::pair<const char*, ConsentValue> expected[] = {
        {"x", 12.0}, {"y", -4.0}, {"alpha", 0.5}, {"visible", false}, {"scaleX", 2.0}};
    for (const auto& [name, value] : expected) EXPECT_EQ(display.controllerClip.prop(name), value) << name;
    EXPECT_FALSE(logged("\t!!!\t[CtrlEU]:mainParse: no parameter"));
    // Commands reach the controller's clip only through the preamble: "this" stays the popup container.
    EXPECT_EQ(text("int_y"), toText(display.container.prop("x")));
}

}  // namespace
}  // namespace lullen::game

namespace lullen::game {
namespace {

// A store whose every write fails, as on a full disk.
struct FullStore : MemoryConsentStore {
    bool set(std::string_view key, std::string_view text) override {
        MemoryConsentStore::set(key, text);
        return false;
    }
};

TEST(ConsentStore, AFailedWriteIsSaidOnceAndTheValuesHoldForTheRun) {
    FullStore store;
    testing::FakeDisplay display;
    std::string lines;
    CtrlEU ctrl(
        display, store, [&](const std::string& l) { lines += l + "\n"; }, true);
    display.ctrl = &ctrl;
    ctrl.parse("onStart:' int_agree=1; int_iba=0; goto=game;'");
    ctrl.setVal("int_age", ConsentValue{9.0});
    ctrl.save();
    EXPECT_GE(store.writes(), 3);
    EXPECT_NE(lines.find("could not be stored; they hold only for this run"), std::string::npos) << lines;
    EXPECT_EQ(lines.find("could not be stored"), lines.rfind("could not be stored")) << lines;
    EXPECT_EQ(toInteger(ctrl.getVal("int_agree")), 1);
    EXPECT_EQ(toInteger(ctrl.getVal("int_age")), 9);
}

}  // namespace
}  // namespace lullen::game
