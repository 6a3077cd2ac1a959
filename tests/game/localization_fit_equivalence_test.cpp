// The fast fitting gives exactly the results of the plain one for every shown text of every language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextField.h"
#include "game/localization/GameTitleStrings.h"
#include "game/localization/Languages.h"
#include "game/localization/Localization.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/OrbicastStrings.h"
#include "game/localization/TableText.h"
#include "game/localization/TextCase.h"
#include "game/localization/TextFitter.h"

namespace lullen::game {
namespace {

// Fits each text twice, once with each FitMethod, and demands equal results. shownTexts gathers a
// language's texts from both string sets, fitWith fits one of them with its own fitter and field,
// and the parameterized test goes through all languages, boxes and factors. The cache is tested
// apart at the end, with one fitter shared by two fields.
const std::filesystem::path kAssets = std::filesystem::path(LULLEN_SOURCE_DIR) / "assets";

// A field's size together with the two limits passed to the fitter: the greatest number of lines
// and the font size it starts from.
struct Box {
    double w, h;
    int maxLine, startSize;
};

// Field sizes like the captions, buttons, preloader and dialogs use, from roomy to cramped.
const Box kBoxes[] = {{220, 60, 1, 31}, {160, 90, 3, 41}, {90, 120, 20, 25}, {300, 50, 2, 37}, {60, 40, 3, 21}};

// A table that cannot be read is recorded as a failure, but the other set is still collected.
std::vector<std::string> shownTexts(const LanguageRow& row) {
    std::vector<std::string> out;
    for (auto [set, keys] :
         {std::pair{GameTitleStrings::kAssetName, std::span<const std::string_view>(GameTitleStrings::kShownKeys)},
          std::pair{OrbicastStrings::kAssetName, std::span<const std::string_view>(OrbicastStrings::kShownKeys)}}) {
        auto text = readTableFile(stringTablePath(kAssets, set, row.assetSuffix));
        EXPECT_TRUE(text);
        if (!text) continue;
        LocalizationDictionary d;
        // Keeps the reports inside this short-lived dictionary, away from standard error.
        d.setDiagnosticSink({});
        d.parseAndFillDic(*text);
        for (auto key : keys) {
            auto t = d.getTxt(key);
            // No fallback is loaded here, so a text missing from this language is left out and not
            // replaced by the English one.
            if (t && !t->empty()) out.push_back(*t);
        }
    }
    return out;
}

// A new fitter for every call means that no answer can come from the cache of an earlier fit.
FitResult fitWith(FitMethod method, const std::string& text, const Box& box, double factor) {
    TextFitter fitter(method);
    engine::TextField field;
    field.setBoxSize(box.w, box.h);
    engine::TextFormat format;
    format.bold = true;
    format.font = "Noto Sans";
    // The fitter also writes into the field, so its result must agree with what the field then
    // holds.
    FitResult r = fitter.fit(field, text, {box.maxLine, box.startSize, factor, format});
    EXPECT_EQ(r.text, field.text());
    return r;
}

class FitEquivalenceTest : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(FitEquivalenceTest, FastFitEqualsPlainFit) {
    const LanguageRow& row = GetParam();
    // Upper case depends on the language: Turkish, for one, turns i into a dotted capital, which
    // changes the width.
    const std::string locale = icuLocaleForIconLabel(row.iconLabel);
    const auto texts = shownTexts(row);
    // Without a lower limit, a language whose tables gave no texts would pass with nothing
    // compared.
    ASSERT_GE(texts.size(), 20u);
    int compared = 0;
    for (const auto& raw : texts) {
        for (const std::string& text : {raw, toUpperCase(raw, locale)}) {
            // Each text is compared 20 times: two spellings, five boxes and two factors.
            for (const Box& box : kBoxes) {
                for (double factor : {1.0, 1.1}) {
                    const FitResult plain = fitWith(FitMethod::Straightforward, text, box, factor);
                    const FitResult fast = fitWith(FitMethod::Fast, text, box, factor);
                    // ASSERT ends the language at its first difference, which avoids a flood of
                    // failures that repeat it.
                    ASSERT_EQ(fast.text, plain.text) << text << " box " << box.w << "x" << box.h;
                    ASSERT_EQ(fast.size, plain.size) << text;
                    ASSERT_EQ(fast.lines, plain.lines) << text;
                    // The number of tries belongs to the result as well, so the fast way must
                    // report as many as the plain one.
                    ASSERT_EQ(fast.tries, plain.tries) << text;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Texts whose character extents do not add up to their laid-out width, where the fast way once kept a
// line whole that the plain way breaks.
TEST(FitEquivalenceCases, TextsWhoseExtentsFallShortFitAsThePlainWay) {
    // The same values as the second entry of kBoxes.
    const Box box{160, 90, 3, 41};
    for (const std::string text : {"थोड़ा रुको...", "थोड़ा रुको", "रुको... रुको..."}) {
        for (double factor : {1.0, 1.1}) {
            const FitResult plain = fitWith(FitMethod::Straightforward, text, box, factor);
            const FitResult fast = fitWith(FitMethod::Fast, text, box, factor);
            EXPECT_EQ(fast.text, plain.text) << text << " factor " << factor;
            EXPECT_EQ(fast.size, plain.size) << text;
            EXPECT_EQ(fast.lines, plain.lines) << text;
        }
    }
}

// The suffix becomes part of the test's name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, FitEquivalenceTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.assetSuffix); });

// A cached answer must leave the second field in the same state as a real fit: text, format and
// height, not just the returned result.
TEST(FitCacheTest, RepeatedFitIsAnsweredFromTheCacheWithTheSameField) {
    TextFitter fitter(FitMethod::Fast);
    engine::TextField a, b;
    a.setBoxSize(120, 80);
    b.setBoxSize(120, 80);
    engine::TextFormat f;
    f.bold = true;
    const FitResult first = fitter.fit(a, "Do not ask again", {3, 30, 1, f});
    const FitResult second = fitter.fit(b, "Do not ask again", {3, 30, 1, f});
    EXPECT_EQ(fitter.cacheHits(), 1u);
    EXPECT_EQ(fitter.cacheMisses(), 1u);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(a.text(), b.text());
    EXPECT_EQ(a.getTextFormat(0), b.getTextFormat(0));
    EXPECT_DOUBLE_EQ(a.textHeight(), b.textHeight());
    b.setBoxSize(121, 80);  // another box is another fit
    fitter.fit(b, "Do not ask again", {3, 30, 1, f});
    // The first fit and this one are the two misses; one unit of width is enough to need a new
    // fit.
    EXPECT_EQ(fitter.cacheMisses(), 2u);
}

}  // namespace
}  // namespace lullen::game
