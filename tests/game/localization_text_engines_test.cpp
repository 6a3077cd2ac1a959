// Both text engines fit every shown text of every language alike: the same line breaks, line count and
// fitted size, the same heights and widths within a quarter pixel, in every field the game shows them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/text/TextField.h"
#include "engine/text/pango/PangoTextLayout.h"
#include "game/localization/ContactSheet.h"
#include "game/localization/Languages.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/LocalizationGAMETITLE.h"

namespace lullen::game {
namespace {

// Widths may differ by this much (layout units): both engines place whole-pixel glyph advances from
// the same HarfBuzz shaping, so only a cluster split differently could move them.
constexpr double kWidthTolerance = 0.25;

// What one engine made of one field, in plain values that can be compared after the field itself
// is gone. lineWidths and lineLefts run in parallel, with one entry per laid-out line.
struct Fitted {
    std::string text;
    double size = 0, width = 0, height = 0;
    int lines = 0;
    std::vector<double> lineWidths, lineLefts;
};

// Builds a new field on every call, so the fit of one engine can't influence the other's.
Fitted fitWith(const engine::TextEngine& engine, const SheetField& f, SheetManagers& m) {
    auto cell = makeSheetField(f);
    // The engine has to be set before locText, so that the text is fitted with the engine under
    // test.
    cell->setEngine(engine);
    // Casting one arm to the base class gives the conditional a common type, so the result is a
    // reference to the manager itself.
    Localization& manager = f.promotion ? static_cast<Localization&>(*m.promotion) : *m.game;
    manager.locText(cell, f.key, f.maxLine, true, f.toCase);
    Fitted r;
    r.text = cell->text();
    // A format without a size is recorded as 0.
    r.size = cell->getTextFormat(0).size.value_or(0);
    r.width = cell->textWidth();
    r.height = cell->textHeight();
    r.lines = cell->numLines();
    for (const auto& line : cell->layout().lines()) {
        r.lineWidths.push_back(line.box.width);
        r.lineLefts.push_back(line.box.x);
    }
    return r;
}

// Makes line breaks visible in the failure log, so that each text stays on one line. Copying the
// other bytes one at a time leaves multi-byte characters intact.
std::string shown(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("⏎") : std::string(1, c);
    return out;
}

TEST(TextEngines, FitEveryTextOfEveryLanguageAlike) {
    const std::string assets = std::string(LULLEN_SOURCE_DIR) + "/assets";
    const auto fields = contactSheetFields(assets);
    std::ostringstream log;
    auto managers = makeSheetManagers(assets, log, "text-engines");
    // Creation can fail, and the reason is then in the log. The loops below need both managers.
    ASSERT_TRUE(managers) << log.str();
    std::ostringstream differences;
    int compared = 0, different = 0;
    double widest = 0;
    for (std::size_t row = 0; row < kLanguageCount; ++row) {
        // Both managers must switch to the row before any field is fitted, because each field
        // picks one of them through f.promotion.
        managers->game->changeLang(row);
        managers->promotion->changeLang(row);
        for (const SheetField& f : fields) {
            const Fitted pango = fitWith(engine::pangoTextEngine(), f, *managers);
            const Fitted own = fitWith(engine::ownTextEngine(), f, *managers);
            ++compared;
            std::string what;
            // The texts are compared after fitting, so a line broken at a different place shows up
            // here even if the number of lines agrees.
            if (pango.text != own.text) what += " breaks";
            if (pango.lines != own.lines)
                what += " lines " + std::to_string(pango.lines) + "/" + std::to_string(own.lines);
            // Sizes must be exactly equal, while heights may differ by up to 0.01.
            if (pango.size != own.size) what += " size " + std::to_string(pango.size) + "/" + std::to_string(own.size);
            if (std::abs(pango.height - own.height) > 0.01)
                what += " height " + std::to_string(pango.height) + "/" + std::to_string(own.height);
            double off = std::abs(pango.width - own.width);
            // Stops at the shorter list, which keeps the indexing in range when the engines broke
            // the text into different numbers of lines. off ends as the largest deviation of any
            // kind: 120.0 against 120.2 passes, 120.0 against 120.3 does not.
            for (std::size_t i = 0; i < pango.lineWidths.size() && i < own.lineWidths.size(); ++i)
                off = std::max({off, std::abs(pango.lineWidths[i] - own.lineWidths[i]),
                                std::abs(pango.lineLefts[i] - own.lineLefts[i])});
            // Updated before the tolerance is applied, so the recorded maximum also shows how
            // close the passing fits came to the limit.
            widest = std::max(widest, off);
            if (off > kWidthTolerance) what += " width or line start off by " + std::to_string(off);
            if (what.empty()) continue;
            ++different;
            differences << kLanguages[row].assetSuffix << " " << f.clip << "." << f.field << ":" << what
                        << "\n  pango \"" << shown(pango.text) << "\" " << pango.width << "\n  own   \""
                        << shown(own.text) << "\" " << own.width << "\n";
        }
    }
    // Guards against a pass with hardly anything compared. For 27 languages it demands more than
    // ten fields each.
    EXPECT_GT(compared, 27 * 10);
    EXPECT_EQ(different, 0) << different << " of " << compared << " fits differ:\n" << differences.str();
    // Puts the largest deviation into googletest's report file, also when the test passes.
    RecordProperty("widest_width_difference", std::to_string(widest));
}

}  // namespace
}  // namespace lullen::game
