/*
 * Finds the font size each translated text ends up with in its field, compares it with English's
 * and writes the ratios as Markdown. The fields come from contactSheetFields, and their position
 * there is the field index used throughout. measureFittedSizes switches both localization managers
 * language by language and collects the sizes in a grid, which it flattens into a list.
 * writeFittingTable picks the smallest ratio per language from that list, then prints the full
 * grid, relying on the list's order.
 */
#include "game/localization/FittingTable.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <ostream>

#include "engine/text/TextField.h"
#include "game/localization/ContactSheet.h"
#include "game/localization/Languages.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/MemoryLanguageStore.h"

namespace lullen::game {

namespace {

// Rounds to two decimals: 30 / 44 = 0.6818 gives 0.68.
std::string fixed2(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

std::optional<std::vector<FittedSize>> measureFittedSizes(const std::string& assetsRoot, std::ostream& log) {
    const auto fields = contactSheetFields(assetsRoot);
    LocalizationEnvironment env;
    env.store = std::make_shared<MemoryLanguageStore>();
    env.deviceLanguage = "en";
    env.assetsRoot = assetsRoot;
    env.log = [&log](std::string_view line) { log << line << '\n'; };
    std::unique_ptr<LocalizationGAMETITLE> game;
    std::unique_ptr<LocORBICAST> promotion;
    try {
        game = std::make_unique<LocalizationGAMETITLE>(env);
        promotion = std::make_unique<LocORBICAST>(env);
    } catch (const std::exception& e) {
        log << "l10n-table: the string tables could not be read: " << e.what() << '\n';
        return std::nullopt;
    }
    // Each language's texts in fresh fields, so that every fit starts from the field's own size.
    std::vector<std::vector<double>> sizes(kLanguageCount, std::vector<double>(fields.size(), 0));
    for (std::size_t row = 0; row < kLanguageCount; ++row) {
        game->changeLang(row);
        promotion->changeLang(row);
        for (std::size_t c = 0; c < fields.size(); ++c) {
            Localization& manager = fields[c].promotion ? static_cast<Localization&>(*promotion) : *game;
            auto cell = makeSheetField(fields[c]);
            manager.locText(cell, fields[c].key, fields[c].maxLine, true, fields[c].toCase);
            // Fitting leaves its result in the text's format, so the size is read back from the
            // first character; a format that carries none gives 0.
            sizes[row][c] = cell->getTextFormat(0).size.value_or(0);
        }
    }
    // The list is built once the grid is full, because each entry needs English's size, whose row
    // may come later than its own. Row r and field c land at r * fields.size() + c.
    std::vector<FittedSize> out;
    for (std::size_t row = 0; row < kLanguageCount; ++row)
        for (std::size_t c = 0; c < fields.size(); ++c)
            out.push_back({c, row, sizes[row][c], sizes[kFallbackLanguageIndex][c]});
    return out;
}

std::string fittingTableUsage() {
    return "  l10n-table OUT.md          fit every shown text of every language and write their sizes against "
           "English's\n";
}

int writeFittingTable(const std::string& outMd, const std::string& assetsRoot, std::ostream& log) {
    const auto measured = measureFittedSizes(assetsRoot, log);
    if (!measured) return 1;
    // Loaded again for the names; it must match the list that was measured, since each entry's
    // field indexes it.
    const auto fields = contactSheetFields(assetsRoot);
    std::ofstream out(outMd);
    out << "# Fitted text sizes against English\n\n"
           "Made by `build/lullen l10n-table docs/fitting.md`. Every shown text of every language is fitted\n"
           "into the field that shows it in the game (the symbol library's box and font size, the line limit\n"
           "and case mode its script uses) exactly as the game fits it, and its font size is divided by\n"
           "English's in the same field. A ratio below 1 means the language's text comes out smaller. The\n"
           "contact sheet (`docs/l10n-sheet.png`, `build/lullen l10n-sheet`) shows the same fits.\n\n"
           "## Worst field per language\n\n"
           "| language | worst ratio | field | key | size | English |\n|---|---|---|---|---|---|\n";
    for (std::size_t row = 0; row < kLanguageCount; ++row) {
        // On a tie the strict comparison keeps the earlier field, so a language at 1.00 throughout
        // lists the first column.
        const FittedSize* worst = nullptr;
        for (const auto& m : *measured)
            if (m.language == row && (!worst || m.ratio() < worst->ratio())) worst = &m;
        if (!worst) continue;
        const auto& f = fields[worst->field];
        out << "| " << kLanguages[row].assetSuffix << " " << kLanguages[row].long_ << " | " << fixed2(worst->ratio())
            << " | " << f.clip << "." << f.field << " | " << f.key << " | " << worst->size << " | "
            << worst->englishSize << " |\n";
    }
    out << "\n## Every field\n\nRatios; the header gives each field, its key and English's size.\n\n| |";
    for (const auto& f : fields)
        out << " " << f.clip << "." << f.field << "<br>" << std::string(f.key).substr(7) << " |";
    out << "\n|---|";
    // One separator per field follows the one for the language column; the count must agree with
    // the header for Markdown to read a table.
    for (std::size_t c = 0; c < fields.size(); ++c) out << "---|";
    out << "\n| EN size |";
    // The cells carry no field name; they line up with the header because the list holds each
    // language's fields in column order.
    for (const auto& m : *measured)
        if (m.language == kFallbackLanguageIndex) out << " " << m.englishSize << " |";
    for (std::size_t row = 0; row < kLanguageCount; ++row) {
        out << "\n| " << kLanguages[row].assetSuffix << " |";
        for (const auto& m : *measured)
            if (m.language == row) out << " " << fixed2(m.ratio()) << " |";
    }
    out << "\n";
    // Closing flushes the last buffered text, so the test below sees a failure there as well as
    // one from opening the file or an earlier write.
    out.close();
    if (!out) {
        log << "l10n-table: could not write " << outMd << '\n';
        return 1;
    }
    log << "l10n-table: " << kLanguageCount << " languages x " << fields.size() << " fields; wrote " << outMd << '\n';
    return 0;
}

}  // namespace lullen::game
