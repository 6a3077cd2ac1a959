// The language picker: one button per language in a two-column panel that grows upwards, the fade of
// the panel under the pointer, and a click that rewrites every registered text in the chosen language.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>
#include "engine/render/HeadlessTarget.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/localization/Languages.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/McComboBox.h"
#include "game/localization/MemoryLanguageStore.h"
#include "game/localization/TextCase.h"

namespace lullen::game {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";

struct PickerFixture : ::testing::Test {
    // The order matters: the library is loaded before the picker's maker is built on it, and the
    // manager's constructor is what calls the maker. A failed ASSERT here keeps the test body from
    // running with a null picker.
    void SetUp() override {
        runtime =
            std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(), (kAssets / "art").string());
        runtime->library().loadFolder((kAssets / "library").string());
        runtime->library().validate();
        LocalizationEnvironment env;
        env.store = store;
        env.deviceLanguage = "en";
        env.assetsRoot = kAssets;
        env.log = [this](std::string_view line) { log.emplace_back(line); };
        env.makePicker = McComboBox::maker(runtime->library());
        loc = std::make_unique<LocalizationGAMETITLE>(env);
        loc->setDiagnosticSink({});
        picker = std::dynamic_pointer_cast<McComboBox>(loc->mcComboBox());
        ASSERT_TRUE(picker);
        // The panel opens upwards, its top row 325 units above its origin, so the picker is placed
        // low on the stage to keep the buttons within reach of the pointer.
        picker->setPosition(100, 700);
        runtime->stage().addChild(picker);
    }
    std::shared_ptr<engine::TextField> field(double w, double h) {
        auto f = std::make_shared<engine::TextField>();
        f->setBoxSize(w, h);
        return f;
    }
    // Bounds are taken in the stage's coordinates, so the point is right for objects nested at any
    // depth, such as a button inside the panel.
    engine::Point centreOf(const engine::DisplayObject& o) {
        auto b = o.getBounds(&runtime->stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    // This moves the pointer without pressing. Rollover reacts to the move at once, while the fade
    // needs a tick.
    void pointTo(const engine::DisplayObject& o) {
        auto p = centreOf(o);
        runtime->stage().pointerMove(p.x, p.y);
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->tick();
    }

    // Another manager's picker, not on the stage, with its panel as the display tree has it.
    std::shared_ptr<McComboBox> offStagePicker(std::unique_ptr<LocalizationGAMETITLE>& owner, int& panelChildren) {
        LocalizationEnvironment env;
        env.store = std::make_shared<MemoryLanguageStore>();
        env.deviceLanguage = "en";
        env.assetsRoot = kAssets;
        env.log = [](std::string_view) {};
        env.makePicker = McComboBox::maker(runtime->library());
        owner = std::make_unique<LocalizationGAMETITLE>(env);
        auto made = std::dynamic_pointer_cast<McComboBox>(owner->mcComboBox());
        // The panel is looked up by name instead of through the picker's button methods, because
        // asking for the buttons makes them and would spoil the count. A result of -1 means that
        // no panel was found.
        auto panel = made ? made->getChildByName("panel") : nullptr;
        auto* container = dynamic_cast<engine::DisplayObjectContainer*>(panel.get());
        panelChildren = container ? container->numChildren() : -1;
        return made;
    }

    // Members are destroyed in reverse order, so the picker and the manager go first, then the
    // runtime whose library made them, and last the log that the manager's callback writes to and
    // the store. The store is created here so that it already exists when SetUp fills the
    // environment.
    std::shared_ptr<MemoryLanguageStore> store = std::make_shared<MemoryLanguageStore>();
    std::vector<std::string> log;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<LocalizationGAMETITLE> loc;
    std::shared_ptr<McComboBox> picker;
};

TEST_F(PickerFixture, HasOneButtonPerLanguageInTwoColumnsGrowingUpwards) {
    ASSERT_EQ(picker->buttonCount(), kLanguageCount);
    // The width of a button is the distance between the two columns.
    const double w = picker->button(0)->width();
    for (std::size_t i = 0; i < kLanguageCount; ++i) {
        auto b = picker->button(i);
        // The addresses are compared: the picker refers to the manager's own language entries and
        // keeps no copies.
        EXPECT_EQ(&picker->buttonLanguage(i), &loc->languages()[i]);
        EXPECT_DOUBLE_EQ(b->x(), static_cast<double>(i % 2) * w) << i;  // the game's left alignment
        // Two buttons share a row, and each row lies 23 above the one before. Button 5 is in the
        // right column of the third row, at y -26 - 2 * 23 = -72.
        EXPECT_DOUBLE_EQ(b->y(), -26.0 - static_cast<double>(i / 2) * 23) << i;
        auto flag = b->child<engine::MovieClip>("flag");
        ASSERT_TRUE(flag);
        EXPECT_EQ(flag->currentFrameLabel(), kLanguages[i].iconLabel) << i;
        EXPECT_EQ(b->child<engine::TextField>("txt")->text(), kLanguages[i].long_) << i;
        // Each later button lies beneath the earlier ones.
        EXPECT_EQ(picker->panel().getChildIndex(b.get()), static_cast<int>(kLanguageCount - 1 - i));
    }
    // 27 languages in two columns make 14 rows; the last holds one button, in the left column.
    EXPECT_DOUBLE_EQ(picker->button(26)->y(), -26.0 - 13 * 23);
    EXPECT_DOUBLE_EQ(picker->button(26)->x(), 0);
    // A language whose flag is missing is reported in the log, so the log is searched to show that
    // the shipped table has a flag for each row.
    EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](auto& l) { return l.find("flag") != std::string::npos; }));
}

TEST_F(PickerFixture, ShowsTheCurrentLanguageInUpperCase) {
    EXPECT_EQ(picker->child<engine::TextField>("txt")->text(), "ENGLISH");
    EXPECT_EQ(picker->child<engine::MovieClip>("flag")->currentFrameLabel(), "en_uk");
    // The change is made on the manager, not by a click, so this also shows that the picker's
    // label and flag follow a change from elsewhere.
    loc->changeLang(16);  // Turkish: upper case follows the Turkish rules
    EXPECT_EQ(picker->child<engine::TextField>("txt")->text(), "TÜRKÇE");
    EXPECT_EQ(picker->child<engine::MovieClip>("flag")->currentFrameLabel(), "tr");
}

TEST_F(PickerFixture, PanelFadesInUnderThePointerAndOutWhenItLeaves) {
    auto& panel = picker->panel();
    tick();
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(picker->currentFrame(), 1);

    pointTo(*picker->getChildByName("bg"));
    // The wish to open is set as soon as the pointer moves, but the panel itself changes on the
    // next tick.
    EXPECT_TRUE(picker->panelWanted());
    tick();
    EXPECT_TRUE(panel.visible());
    // The alpha moves by 0.5 a frame, so opening or closing takes two ticks.
    EXPECT_DOUBLE_EQ(panel.alpha(), 0.5);
    EXPECT_EQ(picker->currentFrame(), 2);
    tick();
    EXPECT_DOUBLE_EQ(panel.alpha(), 1);

    // Onto a button of the panel: still over the picker, and the button lights up.
    auto button = picker->button(3);
    // The panel is a child of the picker, so moving from the background to a button does not count
    // as leaving. If it did, the panel would close before a language could be chosen.
    pointTo(*button);
    EXPECT_TRUE(picker->panelWanted());
    EXPECT_EQ(button->currentFrame(), 2);
    tick();
    EXPECT_DOUBLE_EQ(panel.alpha(), 1);

    runtime->stage().pointerMove(1200, 100);  // away
    EXPECT_EQ(button->currentFrame(), 1);
    tick();
    EXPECT_DOUBLE_EQ(panel.alpha(), 0.5);
    // The panel stays visible while it is still fading. It is hidden in the tick that brings the
    // alpha to 0, and the picker returns to its first frame then too.
    EXPECT_TRUE(panel.visible());
    tick();
    EXPECT_DOUBLE_EQ(panel.alpha(), 0);
    EXPECT_FALSE(panel.visible());
    EXPECT_EQ(picker->currentFrame(), 1);
}

TEST_F(PickerFixture, LeavingHalfWayFadesOutFromWhereItWas) {
    pointTo(*picker->getChildByName("bg"));
    tick();
    runtime->stage().pointerMove(1200, 100);
    tick();
    // One tick had brought the alpha to 0.5, so a single tick out reaches 0. A fade that first
    // jumped to full would still stand at 0.5 here.
    EXPECT_DOUBLE_EQ(picker->panel().alpha(), 0);
    EXPECT_FALSE(picker->panel().visible());
}

TEST_F(PickerFixture, ClickingALanguageRewritesEveryRegisteredTextAndClosesThePanel) {
    std::vector<std::shared_ptr<engine::TextField>> fields;
    for (auto key : {"IDS_TR_PLAY", "IDS_TR_MORE_GAMES", "IDS_TR_LOADING"}) {
        auto f = field(300, 60);
        loc->locText(f, key, 1, true, "caseUp");
        fields.push_back(f);
    }
    // The title is written as literal text without a key, so a language change has nothing to look
    // up for it and it must come through unchanged.
    auto title = field(300, 60);
    loc->writeInArea(title, "Lullen", 1);
    std::vector<std::string> english;
    // The English texts are copied before the click, so that the checks can tell a rewritten field
    // from one that was left alone.
    for (auto& f : fields) english.push_back(f->text());

    pointTo(*picker->getChildByName("bg"));
    // Two ticks bring the panel to full alpha, so the click goes to a fully open panel.
    tick(2);
    auto german = picker->button(10);
    ASSERT_EQ(picker->buttonLanguage(10).short_, "DE");
    auto p = centreOf(*german);
    // The pointer is moved onto the button before it is pressed, as a real pointer would be. No
    // tick follows the release, so the checks below hold for a click handled at once.
    runtime->stage().pointerMove(p.x, p.y);
    runtime->stage().pointerDown(p.x, p.y);
    runtime->stage().pointerUp(p.x, p.y);

    ASSERT_EQ(loc->currentLanguageIndex(), 10u);
    EXPECT_EQ(store->get("loc"), "DE");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        auto expected = loc->getTxt(std::vector<std::string>{"IDS_TR_PLAY", "IDS_TR_MORE_GAMES", "IDS_TR_LOADING"}[i]);
        ASSERT_TRUE(expected);
        EXPECT_NE(fields[i]->text(), english[i]) << i;
        // The fields were registered with "caseUp", so the expected text is the German look-up put
        // through the same upper-casing with the German rules.
        EXPECT_EQ(fields[i]->text(), toUpperCase(*expected, "de")) << i;
    }
    EXPECT_EQ(title->text(), "Lullen");
    EXPECT_EQ(picker->child<engine::TextField>("txt")->text(), "DEUTSCH");
    // After a choice the panel closes at once, without the two-tick fade, and is no longer wanted
    // although the pointer still rests where the button was.
    EXPECT_DOUBLE_EQ(picker->panel().alpha(), 0);
    EXPECT_FALSE(picker->panel().visible());
    EXPECT_FALSE(picker->panelWanted());
}

TEST_F(PickerFixture, ALanguageWithoutAFlagShowsTheMissingFlag) {
    loc->addLanguage("", "xx", "XX", "nowhere");
    // The language was added after the picker had been built, so its button is the last one.
    // Asking for it makes it if it is not there yet, which is why this comes before the log is
    // read.
    auto b = picker->button(picker->buttonCount() - 1);
    EXPECT_EQ(b->child<engine::MovieClip>("flag")->currentFrameLabel(), "gg");
    EXPECT_EQ(log.back(), McComboBox::kMissingFlagMessage);
}

TEST_F(PickerFixture, OpenPanelDrawsFlagsAndNames) {
    pointTo(*picker->getChildByName("bg"));
    tick(2);
    engine::HeadlessTarget target(runtime->stage(), 1280, 768);
    // The picture is saved in the build folder so that a person can look at the open panel. The
    // check itself reads pixels from the snapshot.
    const std::string out = (std::filesystem::path(LULLEN_BINARY_DIR) / "localization_picker_open.png").string();
    ASSERT_TRUE(target.savePng(out));
    target.snapshot();
    // The Japanese button's flag: a red disc on white, somewhere inside the button.
    auto b = picker->button(13)->child<engine::MovieClip>("flag")->getBounds(&runtime->stage());
    // Red is in bits 16 to 23 and green in bits 8 to 15. Strong red alone would also be true of
    // the white ground, so low green is what shows that the disc was drawn.
    const std::uint32_t centre =
        target.pixel(static_cast<int>(b.x + b.width / 2), static_cast<int>(b.y + b.height / 2));
    EXPECT_GT((centre >> 16) & 0xFF, 150u);
    EXPECT_LT((centre >> 8) & 0xFF, 80u);
}

TEST_F(PickerFixture, ButtonsAreMadeOneAFrameOnStageAndAllWhenWantedOrAskedFor) {
    std::unique_ptr<LocalizationGAMETITLE> other;
    int panelChildren = 0;
    auto waiting = offStagePicker(other, panelChildren);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(panelChildren, 0) << "no button is made before the picker is shown";
    runtime->stage().addChild(waiting);
    auto* panel = dynamic_cast<engine::DisplayObjectContainer*>(waiting->getChildByName("panel").get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->numChildren(), 0) << "the frame that shows the picker lays out no language's name";
    // On the stage one button is made in each frame, which spreads the cost of laying out the
    // names. This tick makes the first, the 26 below make the rest, and one more shows that the
    // work stops there.
    tick();
    EXPECT_EQ(panel->numChildren(), 1);
    tick(static_cast<int>(kLanguageCount) - 1);
    EXPECT_EQ(panel->numChildren(), static_cast<int>(kLanguageCount));
    tick();
    EXPECT_EQ(panel->numChildren(), static_cast<int>(kLanguageCount)) << "each language's button once";
    // The button methods are used only from here on, after the children have been counted, because
    // they would have made the missing buttons themselves.
    ASSERT_EQ(waiting->buttonCount(), kLanguageCount);
    auto txt = waiting->button(13)->child<engine::TextField>("txt");
    ASSERT_TRUE(txt);
    EXPECT_EQ(txt->text(), kLanguages[13].long_);

    // The pointer over a picker whose buttons are not all there yet: the rest come in the next frame.
    std::unique_ptr<LocalizationGAMETITLE> hovered;
    auto wanted = offStagePicker(hovered, panelChildren);
    ASSERT_TRUE(wanted);
    // This picker is set apart from the others on the stage, so that the pointer lands on it and
    // not on one of them.
    wanted->setPosition(400, 700);
    runtime->stage().addChild(wanted);
    tick(2);
    auto* wantedPanel = dynamic_cast<engine::DisplayObjectContainer*>(wanted->getChildByName("panel").get());
    ASSERT_TRUE(wantedPanel);
    EXPECT_EQ(wantedPanel->numChildren(), 2);
    pointTo(*wanted);
    ASSERT_TRUE(wanted->panelWanted());
    // Two buttons were there before the pointer came. This one tick makes the remaining 25, since
    // an opening panel cannot wait for one a frame.
    tick();
    EXPECT_EQ(wantedPanel->numChildren(), static_cast<int>(kLanguageCount));

    std::unique_ptr<LocalizationGAMETITLE> asked;
    auto off = offStagePicker(asked, panelChildren);
    ASSERT_TRUE(off);
    // This picker is not on the stage and gets no tick, so the count can be right only if the call
    // itself makes the buttons.
    EXPECT_EQ(off->buttonCount(), kLanguageCount) << "asking for the buttons makes them";
    EXPECT_EQ(off->buttonLanguage(26).long_, std::string(kLanguages[26].long_));
}

}  // namespace
}  // namespace lullen::game
