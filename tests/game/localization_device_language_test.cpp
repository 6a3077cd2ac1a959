// Device language codes as runtimes report them, and the row of the language list each starts in.
#include <gtest/gtest.h>

#include "game/localization/DeviceLanguage.h"
#include "game/localization/Languages.h"

namespace lullen::game {
namespace {

struct DeviceCase {
    const char* code;
    const char* row;  // the row's asset suffix; "" when the game has no row for it (its first row is taken)
};

// The suffix of the row a code maps to, or "" for none.
std::string rowFor(const char* code) {
    auto row = deviceLanguageRow(code);
    return row ? std::string(kLanguages[*row].assetSuffix) : std::string();
}

TEST(DeviceLanguageTest, CodesMapToTheirBestRow) {
    const DeviceCase cases[] = {
        // Plain language codes, in either case.
        {"de", "DE"},
        {"DE", "DE"},
        {"ja", "JA"},
        {"ru", "RU"},
        {"cs", "CS"},
        {"hi", "HI"},
        {"ms", "MS"},
        {"th", "TH"},
        {"ko", "KO"},
        {"zh", "ZH"},
        {"ar", "ARA"},
        {"es", "ES"},
        {"pt", "PT"},
        // Regions without a row of their own fall to the language's row.
        {"de_AT", "DE"},
        {"de-CH", "DE"},
        {"fr_CA", "FR"},
        {"ar_EG", "ARA"},
        {"ar-SA", "ARA"},
        {"pt_PT", "PT"},
        {"pt-AO", "PT"},
        {"es_ES", "ES"},
        {"zh_CN", "ZH"},
        {"zh-Hant-TW", "ZH"},
        {"zh_Hans", "ZH"},
        // Regional rows.
        {"pt_BR", "BR"},
        {"pt-BR", "BR"},
        {"PT-br", "BR"},
        {"es_MX", "MX"},
        {"es-mx", "MX"},
        {"es-419", "MX"},
        {"es_CO", "MX"},
        {"es_US", "MX"},
        {"es_AR", "AR"},
        {"es-AR", "AR"},
        {"es_UY", "AR"},
        {"en_US", "EN"},
        {"en-us", "EN"},
        {"en_PH", "EN"},
        {"en", "UK"},
        {"en_GB", "UK"},
        {"en-AU", "UK"},
        {"EN", "UK"},
        // Norwegian under all its codes; Filipino is not Finnish.
        {"no", "NB"},
        {"nb", "NB"},
        {"nn", "NB"},
        {"nb_NO", "NB"},
        {"nn-NO", "NB"},
        {"no_NO", "NB"},
        {"NB", "NB"},
        {"fil", "EN"},
        {"fil_PH", "EN"},
        {"FIL-ph", "EN"},
        {"tl", "EN"},
        {"fi", "FI"},
        {"fi_FI", "FI"},
        // Hebrew has no row: the caller's first row.
        {"he", ""},
        {"iw", ""},
        {"he_IL", ""},
        {"iw-IL", ""},
        // POSIX locales as the desktop reports them.
        {"de_DE.UTF-8", "DE"},
        {"pt_BR.utf8", "BR"},
        {"ca_ES@valencia", ""},
        {"C", ""},
        {"POSIX", ""},
        // Unknown, three-letter and malformed codes.
        {"xx", ""},
        {"deu", ""},
        {"br", ""},
        {"", ""},
        {"_", ""},
        {"-DE", ""},
        {"d", ""},
        {"1a", ""},
        {"toolongcode", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rowFor(c.code), c.row) << "device language \"" << c.code << "\"";
}

TEST(DeviceLanguageTest, FirstPreferredLanguageWithARowWins) {
    struct Case {
        std::vector<std::string> codes;
        const char* chosen;
    };
    const Case cases[] = {
        {{"de-AT", "en-US", "en"}, "de-AT"},
        {{"eo", "gd", "fr-CA", "de"}, "fr-CA"},  // no rows for Esperanto and Gaelic
        {{"pt-BR", "pt"}, "pt-BR"},
        {{"eo", "gd"}, "eo"},  // none has a row: the first, which the game then maps to its first row
        {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(preferredDeviceLanguage(c.codes), c.chosen) << c.chosen;
}

TEST(DeviceLanguageTest, EveryRowHasAStoredIdentifierOfItsOwn) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        EXPECT_EQ(findLanguageByStoreId(kLanguages[i].storeId), i) << kLanguages[i].assetSuffix;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(kLanguages[i].storeId, kLanguages[j].storeId);
    }
    // What earlier versions stored reads as it did.
    EXPECT_EQ(kLanguages[*findLanguageByStoreId("EN")].iconLabel, "en_uk");
    EXPECT_EQ(kLanguages[*findLanguageByStoreId("AR")].iconLabel, "ar");
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (findLanguageByShort(kLanguages[i].short_) == i) {
            EXPECT_EQ(kLanguages[i].storeId, kLanguages[i].short_);
        }
}

}  // namespace
}  // namespace lullen::game
