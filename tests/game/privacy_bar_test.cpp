// The settings gear and the EU notice bar, in a started consent world.
#include <gtest/gtest.h>

#include "engine/display/Stage.h"
#include "game/localization/TableText.h"
#include "game/privacy/BtnConfig.h"
#include "game/privacy/ConsentStores.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPage.h"
#include "platform/log/Log.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

// Checks the settings gear and the notice bar against a gate that has finished its own start-up.
// start() has to run first, because gearAt() hangs its anchor on the started world's document and
// asks the gate to put the button there. The gear tests then read positions, menu frames and
// presses from that button, while the bar tests show the bar directly with their own text.
class ConsentOutsidePopups : public testing::ConsentWorld {
protected:
    void start() {
        serviceOptions.offline = true;  // the defaults decide: the gate closes on its own
        startWorld();
        rt->library().registerClass<BtnConfig>("BtnConfig");
        bootGate();
        framesUntil([&] { return gate->isInit(); });
        ASSERT_TRUE(gate->isInit());
    }
    // A settings anchor at (x, y) on the stage with its button.
    BtnConfig& gearAt(double x, double y) {
        auto anchor = std::make_shared<engine::MovieClip>();
        anchor->setPosition(x, y);
        doc->addChild(anchor);
        anchors.push_back(anchor);
        gate->addConfigBtn(*anchor);
        auto holder = anchor->getChildByName("BtnConfigMc");
        // The button sits two levels below the anchor, inside a holder that carries the scale. The
        // reference cast throws if the library made another type, so the class has to be
        // registered under this name in start().
        return dynamic_cast<BtnConfig&>(*holder->asContainer()->getChildByName("cfg"));
    }
    static engine::MovieClip& part(BtnConfig& b, const char* name) {
        return dynamic_cast<engine::MovieClip&>(*b.getChildByName(name));
    }
    // Shares ownership of the anchors, newest last, so back() is the one gearAt() just made.
    std::vector<std::shared_ptr<engine::MovieClip>> anchors;
};

TEST_F(ConsentOutsidePopups, GearSnapsToItsQuartersCorner) {
    start();
    struct Case {
        double x, y;
        int quadrant;
        bool right, bottom;
    };
    // Quadrants run clockwise from the top left. The stage is 1280 by 768, so the last two rows
    // lie on a middle line, and a tie goes to the left and to the top: (640, 384) gives 1.
    const Case cases[] = {
        {1000, 200, 2, true, false}, {200, 150, 1, false, false}, {1100, 700, 3, true, true},
        {90, 600, 4, false, true},   {640, 100, 1, false, false}, {640, 384, 1, false, false},
    };
    for (const auto& c : cases) {
        BtnConfig& b = gearAt(c.x, c.y);
        EXPECT_EQ(b.quadrant(), c.quadrant) << c.x << "," << c.y;
        const engine::MovieClip& gear = part(b, "btnConfig");
        // A gear 100 wide would have its centre 28 from the side: x is 28 on the left and 1252 on
        // the right.
        const double fromX = gear.width() / 2 - 22, fromY = gear.height() / 2 - 22;
        const engine::Point centre = b.localToGlobal({0, 0});
        EXPECT_NEAR(centre.x, c.right ? 1280 - fromX : fromX, 1e-6) << c.x << "," << c.y;
        EXPECT_NEAR(centre.y, c.bottom ? 768 - fromY : fromY, 1e-6) << c.x << "," << c.y;
        // Each quadrant has two menu frames, the first without the consent button: 1, 3, 5, 7.
        // Quadrant 2 with the button shown gives 4 in the next test.
        EXPECT_EQ(part(b, "menu").currentFrame(), 1 + 2 * (c.quadrant - 1)) << "the consent button is hidden";
        EXPECT_FALSE(part(b, "menu").visible());
        EXPECT_DOUBLE_EQ(b.parent()->scaleX(), 0.75);
    }
}

TEST_F(ConsentOutsidePopups, ConsentButtonShownGivesTheMenuWithBothAndTheGearToggles) {
    start();
    // Scale 1 counts as shown. It is set before the gear is made because the menu's frame is read
    // straight afterwards.
    pp().btnMainConsent()->setScaleX(1);
    BtnConfig& b = gearAt(1000, 200);
    engine::MovieClip& menu = part(b, "menu");
    EXPECT_EQ(menu.currentFrame(), 4);
    pressOn(part(b, "btnConfig"));
    EXPECT_TRUE(menu.visible());
    EXPECT_EQ(part(b, "btnConfig").currentFrame(), 2);
    // The menu's privacy button shows the page.
    pressOn(*pp().btnMainPrivacy());
    EXPECT_TRUE(pp().page().shown());
    pp().hide();
    pressOn(part(b, "btnConfig"));
    EXPECT_FALSE(menu.visible());
    EXPECT_EQ(part(b, "btnConfig").currentFrame(), 1);
}

TEST_F(ConsentOutsidePopups, GearLeavesWithItsAnchor) {
    start();
    BtnConfig& b = gearAt(1000, 200);
    auto anchor = anchors.back();
    ASSERT_EQ(anchor->numChildren(), 1);
    (void)b;
    doc->removeChild(anchor.get());
    // The gear gets two frames to take itself off. The local pointer keeps the anchor alive for
    // the count below.
    frames(2);
    EXPECT_EQ(anchor->numChildren(), 0);
}

TEST_F(ConsentOutsidePopups, BarShrinksTooLongTextOkRecordsAndTheNextCheckShowsNothing) {
    start();
    PrivacyBottomBar* bar = pp().bar();
    ASSERT_NE(bar, nullptr);
    std::string message;
    // Twelve times 52 characters, 624 in all, too much for three lines at the start size of 48.
    for (int i = 0; i < 12; ++i) message += "We keep very little about the players of our games. ";
    bar->show(*doc, 150, message, "Learn More", "https://help.example/", "OK");
    ASSERT_TRUE(bar->shown());
    engine::TextField& txt = *bar->txt();
    EXPECT_LE(txt.numLines(), 3);
    const double size = txt.getTextFormat(0).size.value_or(0);
    EXPECT_LT(size, 48);
    EXPECT_LE(txt.textHeight() + 5, txt.boxHeight());
    // The link closes the text, so its first character is found by counting ten back from the end.
    const int linkAt = txt.length() - static_cast<int>(std::string("Learn More").size());
    const engine::TextFormat link = txt.getTextFormat(linkAt);
    EXPECT_EQ(link.color, PrivacyBottomBar::LINK_COLOR);
    EXPECT_EQ(link.size, size) << "the link keeps the fitted size";
    EXPECT_DOUBLE_EQ(bar->clip()->y() + 150 * bar->clip()->scaleY(), 768) << "bottom on the stage's edge";

    // A short message stays at the start size.
    bar->show(*doc, 150, "Cookies.", "Learn More", "https://help.example/", "OK");
    EXPECT_EQ(bar->txt()->getTextFormat(0).size.value_or(0), 48);

    pressOn(*bar->btnOk());
    EXPECT_FALSE(bar->shown());
    EXPECT_EQ(readCountedTextFile(pp().files(), kAgreeFile), "1");
    // The count is taken after OK has been recorded, so a bar shown again by the check, even one
    // or two frames late, would raise it.
    const int shows = pp().euBarShows();
    pp().EUzone(*doc);
    frames(3);
    EXPECT_EQ(pp().euBarShows(), shows);
    EXPECT_FALSE(bar->shown());
}

// A notice far longer than any screen can show (1 MB) is cut before it is fitted, with one log line, and
// the bar still shows its link.
TEST_F(ConsentOutsidePopups, BarCutsAHugeNoticeBeforeFittingIt) {
    start();
    PrivacyBottomBar* bar = pp().bar();
    ASSERT_NE(bar, nullptr);
    std::string message;
    while (message.size() < 1'000'000) message += "We keep very little about the players of our games. ";
    platform::LogCapture log(true);
    bar->show(*doc, 150, message, "Learn More", "https://help.example/", "OK");
    ASSERT_TRUE(bar->shown());
    engine::TextField& txt = *bar->txt();
    const std::size_t shown = countCharacters(txt.text());
    EXPECT_LE(shown, TextFitter::kMaxCharacters + 1 + std::string("Learn More").size());
    EXPECT_GE(shown, TextFitter::kMaxCharacters / 2);
    EXPECT_EQ(txt.text().substr(txt.text().size() - 10), "Learn More");
    EXPECT_NE(log.text().find("[TextFitter] a text of"), std::string::npos) << log.text();
    EXPECT_NE(log.text().find("cut to its first " + std::to_string(TextFitter::kMaxCharacters)), std::string::npos);
}

TEST_F(ConsentOutsidePopups, BarTextCannotBringItsOwnTags) {
    start();
    PrivacyBottomBar* bar = pp().bar();
    bar->show(*doc, 150, "<b>Bold</b> & <a href=\"event:x\">x</a>", "More", "https://help.example/", "OK");
    // The eight characters include the angle brackets, so the tags arrive as plain text and not as
    // formatting.
    EXPECT_EQ(bar->txt()->text().substr(0, 8), "<b>Bold<");
}

}  // namespace
}  // namespace lullen::game
