// Case modes with the language's locale rules, and user-perceived characters.
#include <gtest/gtest.h>

#include <string>

#include "game/localization/TextCase.h"

namespace lullen::game {
namespace {

// Checks applyCaseMode against a table of modes, locales and texts, and graphemeBoundaries against
// texts whose character count is known. The case mapping follows the locale where languages
// differ, and a mode it does not know returns the text unchanged. The boundary tests work with
// byte offsets into the UTF-8 text, which is how a caller can cut a text without splitting a
// character.
struct CaseCase {
    const char* name;
    std::string mode, locale, in, out;
};
// Makes a failing case appear under its name.
void PrintTo(const CaseCase& c, std::ostream* os) { *os << c.name; }

class CaseModeTest : public ::testing::TestWithParam<CaseCase> {};

TEST_P(CaseModeTest, MapsAsTheModeAndLocaleSay) {
    const auto& c = GetParam();
    // The function takes the text first, whereas the struct lists mode and locale before it. All
    // are strings, so swapped arguments would still compile.
    EXPECT_EQ(applyCaseMode(c.in, c.mode, c.locale), c.out);
}

// The same "izin" becomes "İZİN" under tr but "IZIN" under en_US. Greek capitals lose their
// accents under every locale tried here and keep the diaeresis, while caseUpFirst leaves the
// accent on "Έ". The text can also grow, as "weiß" becomes "WEISS". In caseUpFirstAll a word right
// after a line break stays lower case.
INSTANTIATE_TEST_SUITE_P(
    Modes, CaseModeTest,
    ::testing::Values(CaseCase{"UpEnglish", "caseUp", "en_US", "play more", "PLAY MORE"},
                      CaseCase{"UpTurkishDottedI", "caseUp", "tr", "çıkış izin", "ÇIKIŞ İZİN"},
                      CaseCase{"UpEnglishDotlessOnlyInTurkish", "caseUp", "en_US", "izin", "IZIN"},
                      CaseCase{"UpGermanSharpS", "caseUp", "de", "weiß", "WEISS"},
                      CaseCase{"UpGreekLosesAccents", "caseUp", "el", "Ελάτε στη φάρμα", "ΕΛΑΤΕ ΣΤΗ ΦΑΡΜΑ"},
                      CaseCase{"UpGreekTitleInAnEnglishMenu", "caseUp", "en_US", "Ελάτε στη φάρμα", "ΕΛΑΤΕ ΣΤΗ ΦΑΡΜΑ"},
                      CaseCase{"UpGreekDiaeresisKept", "caseUp", "el", "προϊόν", "ΠΡΟΪΟΝ"},
                      CaseCase{"UpMixedGreekAndTurkish", "caseUp", "tr", "iyi Ελάτε", "İYİ ΕΛΑΤΕ"},
                      CaseCase{"UpTurkishTitle", "caseUp", "tr", "istanbul çiftliği", "İSTANBUL ÇİFTLİĞİ"},
                      CaseCase{"FirstGreekKeepsAccent", "caseUpFirst", "el", "έλα τώρα", "Έλα τώρα"},
                      CaseCase{"UpCyrillic", "caseUp", "ru", "играть", "ИГРАТЬ"},
                      CaseCase{"UpAccentedLatin", "caseUp", "cs", "čeština", "ČEŠTINA"},
                      CaseCase{"LowTurkishI", "caseLow", "tr", "IŞIK", "ışık"},
                      CaseCase{"LowEnglish", "caseLow", "en_US", "Try AGAIN", "try again"},
                      CaseCase{"NoLeavesIt", "caseNo", "en_US", "mIxEd", "mIxEd"},
                      CaseCase{"UnknownLeavesIt", "caseWhatever", "en_US", "mIxEd", "mIxEd"},
                      CaseCase{"FirstOnlyFirstWord", "caseUpFirst", "en_US", "rate now please", "Rate now please"},
                      CaseCase{"FirstAfterLeadingSpace", "caseUpFirst", "en_US", "  resume game", "  Resume game"},
                      CaseCase{"FirstAllEveryWord", "caseUpFirstAll", "en_US", "do not ask again", "Do Not Ask Again"},
                      CaseCase{"FirstAllNotAfterLineBreak", "caseUpFirstAll", "en_US", "tap here\nto resume",
                               "Tap Here\nto Resume"},
                      CaseCase{"FirstAllOtherLettersKept", "caseUpFirstAll", "en_US", "mORE gAMES", "MORE GAMES"},
                      CaseCase{"FirstTurkish", "caseUpFirst", "tr", "iptal et", "İptal et"},
                      CaseCase{"FirstAllCyrillic", "caseUpFirstAll", "ru", "да нет", "Да Нет"},
                      CaseCase{"FirstAllDecomposedAccent", "caseUpFirstAll", "fr", "e\xCC\x81t\xC3\xA9 oui",
                               "E\xCC\x81t\xC3\xA9 Oui"}));

TEST(GraphemeBoundariesTest, NeverSplitsAUserPerceivedCharacter) {
    struct C {
        std::string text;
        std::size_t characters;
    };
    // Covers a combining accent, Thai, Chinese, an emoji with a skin-tone modifier and CR LF. The
    // emoji case is 8 bytes and two code points, but one character.
    for (const C& c : {C{"", 0}, C{"abc", 3}, C{"e\xCC\x81", 1}, C{"ไทย", 3}, C{"中文", 2},
                       C{"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1}, C{"\r\n", 1}}) {
        const auto b = graphemeBoundaries(c.text);
        // The list holds the start of each character plus the end of the text, so "abc" gives 0,
        // 1, 2, 3. An empty text gives the single offset 0, which is both front and back.
        EXPECT_EQ(b.size(), c.characters + 1) << c.text;
        EXPECT_EQ(b.front(), 0u);
        EXPECT_EQ(b.back(), c.text.size());
    }
    // A vowel sign stays with its consonant (ICU may also join a conjunct into one character).
    const std::string hindi = "हिन्दी";
    const auto b = graphemeBoundaries(hindi);
    // Asks for at least two characters instead of an exact number, and guards the access to b[1]
    // below.
    ASSERT_GE(b.size(), 3u);
    // The consonant and its vowel sign take three bytes each, so the first character ends at
    // offset 6.
    EXPECT_EQ(hindi.substr(0, b[1]), "हि");
}

}  // namespace
}  // namespace lullen::game
