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

FitResult fitWith(FitMethod method, const std::string& text, const Box& box, double factor,
                  const std::string& locale = "") {
    TextFitter fitter(method);
    engine::TextField field;
    field.setBoxSize(box.w, box.h);
    engine::TextFormat format;
    format.bold = true;
    format.font = "Noto Sans";
    FitResult r = fitter.fit(field, text, {box.maxLine, box.startSize, factor, format, locale});
    EXPECT_EQ(r.text, field.text());
    return r;
}

class FitEquivalenceTest : public ::testing::TestWithParam<LanguageRow> {};

TEST_P(FitEquivalenceTest, FastFitEqualsPlainFit) {
    const LanguageRow& row = GetParam();
    const std::string locale = icuLocaleForIconLabel(row.iconLabel);
    const auto texts = shownTexts(row);
    ASSERT_GE(texts.size(), 20u);
    int compared = 0;
    for (const auto& raw : texts) {
        for (const std::string& text : {raw, toUpperCase(raw, locale)}) {
            for (const Box& box : kBoxes) {
                for (double factor : {1.0, 1.1}) {
                    const FitResult plain = fitWith(FitMethod::Straightforward, text, box, factor, locale);
                    const FitResult fast = fitWith(FitMethod::Fast, text, box, factor, locale);
                    ASSERT_EQ(fast.text, plain.text) << text << " box " << box.w << "x" << box.h;
                    ASSERT_EQ(fast.size, plain.size) << text;
                    ASSERT_EQ(fast.lines, plain.lines) << text;
                    ASSERT_EQ(fast.tries, plain.tries) << text;
                    ++compared;
                }
            }
        }
    }
    EXPECT_GT(compared, 0);
}

// Texts in scripts written without spaces (broken between characters or at word boundaries), texts
// whose character widths do not add up to their laid-out width, and long ones, in cramped boxes.
TEST(FitEquivalenceCases, ScriptsWithoutSpacesAndHardCasesFitAsThePlainWay) {
    struct Case {
        std::string text, locale;
    };
    const Case cases[] = {
        {"评价我们的游戏并留下评论吧！如果你喜欢的话。", "zh"},
        {"このゲームが気に入ったら、評価とコメントをお願いします！", "ja"},
        {"ほかのゲーム", "ja"},
        {"หากคุณชอบเกมนี้ โปรดให้คะแนนและแสดงความคิดเห็น", "th"},
        {"ดาวน์โหลดเกมเพิ่มเติม", "th"},
        {"क्या आप खेल से बाहर निकलना चाहते हैं?", "hi"},
        {"थोड़ा रुको...", "hi"},
        {"रुको... रुको...", "hi"},
        {"هل تريد الخروج من اللعبة؟", "ar"},
        {"게임을 종료하시겠습니까?", "ko"},
        {"PLAY 遊ぶ MORE\nゲーム", "ja"},
    };
    const Box boxes[] = {{160, 90, 3, 41}, {100, 80, 20, 25}, {60, 40, 3, 21}, {300, 50, 2, 37}};
    for (const auto& c : cases) {
        for (const Box& box : boxes) {
            for (double factor : {1.0, 1.1}) {
                const FitResult plain = fitWith(FitMethod::Straightforward, c.text, box, factor, c.locale);
                const FitResult fast = fitWith(FitMethod::Fast, c.text, box, factor, c.locale);
                EXPECT_EQ(fast.text, plain.text) << c.text << " box " << box.w << "x" << box.h << " factor " << factor;
                EXPECT_EQ(fast.size, plain.size) << c.text;
                EXPECT_EQ(fast.lines, plain.lines) << c.text;
                EXPECT_EQ(fast.tries, plain.tries) << c.text;
            }
        }
    }
}

// Lines break where the script allows: between Chinese and Japanese characters and at Thai word
// boundaries, never inside a Thai word or a Latin one, and still at spaces in texts that have them.
TEST(FitLineBreaks, BreakWhereTheScriptAllows) {
    struct Case {
        std::string text, locale;
        Box box;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ほかのゲーム", "ja", {120, 110, 2, 41}, {"ほかの", "ゲーム"}},
        {"ดาวน์โหลดเกมเพิ่มเติม", "th", {150, 110, 2, 41}, {"ดาวน์โหลด", "เกมเพิ่มเติม"}},
        {"MORE GAMES", "en_US", {150, 110, 2, 41}, {"MORE", "GAMES"}},
    };
    for (const auto& c : cases) {
        for (FitMethod m : {FitMethod::Straightforward, FitMethod::Fast}) {
            const FitResult r = fitWith(m, c.text, c.box, 1, c.locale);
            std::vector<std::string> lines;
            for (std::size_t from = 0;;) {
                const auto nl = r.text.find('\n', from);
                lines.push_back(r.text.substr(from, nl - from));
                if (nl == std::string::npos) break;
                from = nl + 1;
            }
            EXPECT_EQ(lines, c.lines) << c.text;
            EXPECT_LT(r.lines, 1000) << c.text;
        }
    }
}

// A last line of one word is joined by words of the line before when both lines then fit (the Hindi
// exit question in a two-line box would otherwise end with "हो?" alone).
TEST(FitLineBreaks, NoOrphanWhereTwoBalancedLinesFit) {
    const Box box{420, 90, 2, 37};
    for (FitMethod m : {FitMethod::Straightforward, FitMethod::Fast}) {
        const FitResult r = fitWith(m, "क्या तुम गेम से बाहर निकलना चाहते हो?", box, 1, "hi");
        ASSERT_EQ(r.lines, 2) << r.text;
        const std::string last = r.text.substr(r.text.find('\n') + 1);
        EXPECT_NE(last.find(' '), std::string::npos) << r.text;
    }
}

// A text longer than any field can show is cut before fitting, so its fit is bounded.
TEST(FitLimits, AVeryLongTextIsCutBeforeFitting) {
    std::string text;
    while (text.size() < 1'000'000) text += "Privacy notice word ";
    for (FitMethod m : {FitMethod::Fast}) {
        const FitResult r = fitWith(m, text, {1040, 150, 3, 49}, 1);
        EXPECT_LE(countCharacters(r.text), TextFitter::kMaxCharacters) << r.text.size();
    }
}

// The suffix becomes part of the test's name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(AllLanguages, FitEquivalenceTest, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.assetSuffix); });

TEST(FitCacheTest, RepeatedFitIsAnsweredFromTheCacheWithTheSameField) {
    TextFitter fitter(FitMethod::Fast);
    engine::TextField a, b;
    a.setBoxSize(120, 80);
    b.setBoxSize(120, 80);
    engine::TextFormat f;
    f.bold = true;
    const FitResult first = fitter.fit(a, "Do not ask again", {3, 30, 1, f, ""});
    const FitResult second = fitter.fit(b, "Do not ask again", {3, 30, 1, f, ""});
    EXPECT_EQ(fitter.cacheHits(), 1u);
    EXPECT_EQ(fitter.cacheMisses(), 1u);
    EXPECT_EQ(first.text, second.text);
    EXPECT_EQ(a.text(), b.text());
    EXPECT_EQ(a.getTextFormat(0), b.getTextFormat(0));
    EXPECT_DOUBLE_EQ(a.textHeight(), b.textHeight());
    b.setBoxSize(121, 80);  // another box is another fit
    fitter.fit(b, "Do not ask again", {3, 30, 1, f, ""});
    EXPECT_EQ(fitter.cacheMisses(), 2u);
}

}  // namespace
}  // namespace lullen::game
