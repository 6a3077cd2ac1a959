// The grown-ups' screens follow the game's language: the popup script and the privacy page are asked for
// with the current language at the end of their addresses, and a later language change reaches the next
// popup shown and the privacy page when it is next opened.
#include <gtest/gtest.h>

#include "game/privacy/ConsentLanguage.h"
#include "game/privacy/PolicyText.h"
#include "game/privacy/PrivacyPage.h"
#include "game/privacy/elements/OrbText.h"
#include "privacy_world.h"

namespace lullen::game {
namespace {

class ConsentLanguage : public testing::ConsentWorld {
protected:
    std::string language = "ja";
    void startInLanguage() {
        setConsentLanguageSource([this] { return language; });
        startWorld();
        bootGate();
    }
    std::string titleText() {
        auto* text = dynamic_cast<OrbText*>(pp().controller()->element("txt_title"));
        return text ? text->tf().text() : "(no title)";
    }
};

TEST(ConsentLanguageAddress, TheLanguageComesLastAndTheStartStaysAsItWas) {
    EXPECT_EQ(withLanguageParameter("http://h/consent/consent.php?&application_id=a&os=LNX", "ja"),
              "http://h/consent/consent.php?&application_id=a&os=LNX&lang=ja");
    EXPECT_EQ(withLanguageParameter("http://h/site/privacy.mobile.html", "es_ar"),
              "http://h/site/privacy.mobile.html?lang=es_ar");
    EXPECT_EQ(withLanguageParameter("http://h/site/privacy.mobile.html", ""), "http://h/site/privacy.mobile.html");
}

TEST_F(ConsentLanguage, TheFirstPopupAndThePageComeInTheGamesLanguage) {
    serve("two_tap.txt");
    startInLanguage();
    ASSERT_LT(framesUntil([&] { return popupsOpen(); }), 400);
    EXPECT_EQ(services->countRequestsContaining("&os=LNX&lang=ja"), 1u);
    EXPECT_EQ(titleText(), "保護者の皆さまへ");
    framesUntil([&] { return pp().page().text().text().find("プライバシールール") != std::string::npos; });
    EXPECT_NE(pp().page().text().text().find("Lullen のプライバシールール"), std::string::npos);
    EXPECT_EQ(services->countRequestsContaining("privacy.mobile.html?lang=ja"), 1u);
}

TEST_F(ConsentLanguage, ALanguageChangeReachesTheSettingsPopupAndThePage) {
    serve("two_tap.txt");
    language = "en_us";  // no copy of its own: the English files answer
    storeTable({{"int_agree", std::int32_t{1}}, {"int_iba", std::int32_t{0}}, {"int_btn_consent", std::int32_t{1}}});
    storeScript("two_tap.txt");
    KeyValueConsentStore(*db).set(kStoreEntryScriptLanguage, "en_us");
    startInLanguage();
    ASSERT_LT(framesUntil([&] { return gate->isInit(); }), 400);
    frames(5);
    EXPECT_EQ(scriptRequests(), 0u);  // the kept script is in this language already

    language = "th";  // the player picks Thai
    framesUntil([&] { return scriptRequests() > 0; });
    frames(5);
    EXPECT_EQ(services->countRequestsContaining("&os=LNX&lang=th"), 1u);
    pp().controller()->pressConsentButton();
    EXPECT_EQ(titleText(), "เปลี่ยนการเลือกโฆษณา");
    EXPECT_EQ(value("int_agree"), "1");  // the values stay as the grown-up left them
    EXPECT_EQ(KeyValueConsentStore(*db).get(kStoreEntryScriptLanguage), std::optional<std::string>("th"));
    frames(30);
    EXPECT_EQ(scriptRequests(), 1u);  // asked once per change

    EXPECT_EQ(pp().page().text().text().find("กฎความเป็นส่วนตัว"), std::string::npos);
    pp().show(*doc);
    frames(2);
    EXPECT_EQ(services->countRequestsContaining("privacy.mobile.html?lang=th"), 1u);
    framesUntil([&] { return pp().page().text().text().find("กฎความเป็นส่วนตัว") != std::string::npos; });
    EXPECT_NE(pp().page().text().text().find("กฎความเป็นส่วนตัวของ Lullen"), std::string::npos);
}

}  // namespace
}  // namespace lullen::game
