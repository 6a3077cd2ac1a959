// The consent script and the privacy page are answered in the language the request names, in English when
// the language has no copy, and a language parameter never names another file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "services/LanguageVariants.h"
#include "services_test_support.h"

namespace lullen::services {
namespace {

// Requests the consent script and the privacy page over HTTP with various lang values and compares
// each answer with the data file on disk that should have served it. A second test calls the code
// normaliser and the path builder directly, without services. Files are read as binary so sizes
// match byte for byte; one that cannot be opened reads as empty.
std::string fileText(const char* path) {
    std::ifstream in(std::string(LULLEN_SOURCE_DIR "/services/data/") + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class LanguagesTest : public testing::ServicesFixture {};

TEST_F(LanguagesTest, TheScriptAndThePageComeInTheLanguageAsked) {
    startAll();
    const std::string script = services->consentBase() + "consent.php?&application_id=com.lullen.game&os=LNX";
    const std::string page = services->privacyPageUrl();
    struct Case {
        std::string url;
        const char* file;
    };
    // ES_AR and es-ar must both reach popup.es_ar.txt, while en_uk is well formed but expects the
    // base file. %2F decodes to a slash, so that value spells a relative path.
    const Case cases[] = {
        {script + "&lang=ja", "consent/popup.ja.txt"},
        {script + "&lang=ES_AR", "consent/popup.es_ar.txt"},
        {script + "&lang=es-ar", "consent/popup.es_ar.txt"},
        {script + "&lang=en_uk", "consent/popup.txt"},
        {script, "consent/popup.txt"},
        {script + "&lang=..%2Fprivacy%2Fprivacy.mobile", "consent/popup.txt"},
        {page + "?lang=th", "privacy/privacy.mobile.th.html"},
        {page + "?lang=xx", "privacy/privacy.mobile.html"},
        {page, "privacy/privacy.mobile.html"},
    };
    // Each answer has two ticks, 66 ms of game time, to arrive. Comparing the full size but only
    // 200 bytes of text keeps failure output short.
    for (const auto& c : cases) {
        auto r = fetch(c.url, 2);
        ASSERT_TRUE(r && r->ok) << c.url;
        EXPECT_EQ(r->body.size(), fileText(c.file).size()) << c.url;
        EXPECT_EQ(r->body.substr(0, 200), fileText(c.file).substr(0, 200)) << c.url;
    }
}

TEST(LanguageCodes, OnlyLettersAndOneSeparatorNameACopy) {
    EXPECT_EQ(normalisedLanguageCode("ja"), "ja");
    EXPECT_EQ(normalisedLanguageCode("pt-BR"), "pt_br");
    // An empty result means rejected: a_b_c has two separators, ja_ has nothing after its one.
    for (const char* bad : {"", "j", "../x", "a/b", "ja_", "_ja", "a_b_c", "ja.txt", "toolongcode"})
        EXPECT_EQ(normalisedLanguageCode(bad), "") << bad;
    EXPECT_EQ(languageVariantPath("/d/popup.txt", "ja"), "/d/popup.ja.txt");
    // The code goes before the last extension only, so the earlier dot in privacy.mobile stays
    // untouched.
    EXPECT_EQ(languageVariantPath("/d/privacy.mobile.html", "th"), "/d/privacy.mobile.th.html");
}

}  // namespace
}  // namespace lullen::services
