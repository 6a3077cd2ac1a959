/*
 * Draws a PNG grid, languages down and text fields across, and logs the texts that would not fit.
 * The columns come from a built-in table whose boxes the symbol library's JSON files may override.
 * Two localization managers, one for the game's strings and one for the promotion strings, write
 * the texts, and a field's promotion flag says which of them it belongs to. For each row both
 * managers change language first, then the cells are fitted again to learn their results, and
 * after that they are drawn. The column index ties together fields, columnX, cells and gaveUp.
 */
#include "game/localization/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>

#include <nlohmann/json.hpp>

#include "engine/text/TextField.h"
#include "game/localization/Languages.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/MemoryLanguageStore.h"

namespace lullen::game {

namespace {

using GT = GameTitleStrings;
using OS = OrbicastStrings;

// The fields as the game's clips define them, with the line limits and case modes their scripts use:
// caption clips write their key in upper case; the preloader's "wait" line keeps its case; the leave
// dialog raises the first letter of its questions and the rating dialog of every text.
const SheetField kFields[] = {
    {"shell", "PlayCaption", "txt", GT::IDS_TR_PLAY, 1, "caseUp", 180, 56, 40, false},
    {"shell", "PlayCaption2", "txt", GT::IDS_TR_PLAY, 1, "caseUp", 200, 60, 40, false},
    {"shell", "PlayCaption3", "txt", GT::IDS_TR_PLAY, 2, "caseUp", 200, 96, 34, true},
    {"shell", "MoreGamesCaption", "txt", GT::IDS_TR_MORE_GAMES, 20, "caseUp", 100, 80, 19, true},
    {"shell", "MoreGamesCaption2", "txt", GT::IDS_TR_MORE_GAMES, 3, "caseUp", 200, 96, 28, true},
    {"shell", "DoneCaption", "txt", GT::IDS_TR_DONE, 1, "caseUp", 200, 60, 40, false},
    {"shell", "DoneCaption2", "txt", GT::IDS_TR_DONE, 2, "caseUp", 200, 96, 34, true},
    {"shell", "ReplayCaption", "txt", GT::IDS_TR_REPLAY, 2, "caseUp", 200, 96, 34, true},
    {"shell", "TryAgainCaption", "txt", GT::IDS_TR_TRY_AGAIN, 2, "caseUp", 290, 84, 36, true},
    {"shell", "LoadingCaption", "txt", GT::IDS_TR_LOADING, 5, "caseUp", 420, 200, 36, true},
    {"shell", "BarContent", "loading", GT::IDS_TR_LOADING, 1, "caseUp", 420, 60, 44, false},
    {"shell", "BarContent", "wait", GT::IDS_TR_PLEASE_WAIT, 1, "caseNo", 500, 48, 28, false},
    {"shell", "Loading", "loading", GT::IDS_TR_LOADING, 1, "caseUp", 480, 60, 44, false},
    {"shell", "Loading", "wait", GT::IDS_TR_PLEASE_WAIT, 1, "caseNo", 500, 48, 28, false},
    {"shell", "LeavePanel", "exit", GT::IDS_TR_EXIT_THE_GAME, 1, "caseUpFirst", 620, 80, 46, false},
    {"shell", "LeaveYesButton", "yes", GT::IDS_TR_YES, 1, "caseUp", 232, 50, 40, false},
    {"shell", "LeaveNoButton", "no", GT::IDS_TR_NO, 1, "caseUp", 232, 50, 40, false},
    {"shell", "ResumePanel", "resume", GT::IDS_TR_RESUME_THE_GAME, 1, "caseUpFirst", 500, 80, 54, false},
    {"shell", "ResumeOkButton", "ok", GT::IDS_TR_OK, 1, "caseUp", 232, 50, 40, false},
    {"ads", "RateDialog", "title", GT::IDS_TR_RATE_US, 1, "caseUpFirst", 680, 64, 44, false},
    {"ads", "RateDialog", "message", GT::IDS_TR_RATE_AND_COMMENT, 3, "caseUpFirst", 640, 100, 30, true},
    {"ads", "RateDialogButton", "label", GT::IDS_TR_RATE_NOW, 1, "caseUpFirst", 380, 48, 32, false},
    {"ads", "RateDialogButtonLight", "label", GT::IDS_TR_NOT_NOW, 1, "caseUpFirst", 316, 40, 26, false},
    {"ads", "RateDialogButtonLight", "label", GT::IDS_TR_DO_NOT_ASK_AGAIN, 1, "caseUpFirst", 316, 40, 26, false},
    {"orbicast", "McMoreGamesHead", "txt", OS::IDS_TR_MORE_GAMES, 1, "caseUp", 800, 70, 50, false, true},
    {"orbicast", "McMoreGamesInstall", "txt", OS::IDS_TR_INSTALL, 1, "caseUp", 226, 50, 30, false, true},
    {"orbicast", "McMoreGamesBadge", "txt", OS::IDS_TR_NEW, 1, "caseUp", 140, 29, 24, false, true},
    {"orbicast", "McOrbicastBanner", "txtMG", OS::IDS_TR_MORE_GAMES, 1, "caseUp", 240, 30, 20, false, true},
};

// A box 200 wide and 60 high takes 200 * 0.5 + 12 = 112 by 42 pixels of the sheet, padding
// included.
constexpr double kScale = 0.5;      // cells are drawn at half the game's size
constexpr double kPad = 6;          // around each cell
constexpr double kLabelWidth = 90;  // the language column
constexpr double kHeaderHeight = 34;
constexpr std::uint32_t kTextColour = 0x2A2A2A;

// Replaces a field's box by the one the symbol library gives it, when the clip's file defines the field.
void takeBoxFromLibrary(SheetField& f, const std::filesystem::path& library) {
    std::ifstream in(library / f.folder / (f.clip + ".json"));
    // A clip without a file keeps the box from kFields, so a missing library is no error here.
    if (!in) return;
    try {
        const auto clip = nlohmann::json::parse(in);
        for (const auto& child : clip.value("children", nlohmann::json::array())) {
            if (child.value("name", "") != f.field || !child.contains("text")) continue;
            const auto& t = child["text"];
            // Each measure falls back on its own, so a file that gives only a size changes the
            // font and leaves width and height alone.
            f.width = t.value("width", f.width);
            f.height = t.value("height", f.height);
            f.size = t.value("size", f.size);
            f.multiline = t.value("multiline", f.multiline);
            return;
        }
    } catch (const nlohmann::json::exception&) {
        // A broken library file is reported by the library itself; the table's box stands.
    }
}

// Paints a caption through a throwaway text field that is registered with no manager, so language
// changes pass it by. Coordinates are sheet pixels.
void drawLabel(cairo_t* cr, const std::string& text, double x, double y, double w, double h, double size) {
    engine::TextField label;
    engine::TextFormat fmt;
    fmt.size = size;
    fmt.bold = true;
    fmt.color = 0x404040;
    label.setDefaultTextFormat(fmt);
    label.setMultiline(true);
    label.setBoxSize(w, h);
    label.setText(text);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    label.paintContent(cr);
    cairo_restore(cr);
}

}  // namespace

std::shared_ptr<engine::TextField> makeSheetField(const SheetField& f) {
    auto t = std::make_shared<engine::TextField>();
    engine::TextFormat fmt;
    fmt.font = "Noto Sans";
    fmt.size = f.size;
    fmt.bold = true;
    fmt.color = kTextColour;
    fmt.align = engine::TextAlign::Center;
    t->setDefaultTextFormat(fmt);
    t->setBoxSize(f.width, f.height);
    t->setMultiline(f.multiline);
    return t;
}

// The table's order is kept, because callers use the position in this list as the column number
// and FittedSize stores it as its field index.
std::vector<SheetField> contactSheetFields(const std::string& assetsRoot) {
    std::vector<SheetField> out(std::begin(kFields), std::end(kFields));
    const auto library = std::filesystem::path(assetsRoot) / "library";
    for (auto& f : out) takeBoxFromLibrary(f, library);
    return out;
}

std::string contactSheetUsage() {
    return "  l10n-sheet OUT.png         fit every shown text of every language into its field and draw them\n";
}

int writeContactSheet(const std::string& outPng, const std::string& assetsRoot, std::ostream& log) {
    const auto fields = contactSheetFields(assetsRoot);

    // Both string sets are checked for each language before a manager is built, so a missing table
    // is reported by its path rather than through an exception.
    for (auto set : {GT::kAssetName, OS::kAssetName}) {
        for (const auto& row : kLanguages) {
            const auto table = stringTablePath(assetsRoot, set, row.assetSuffix);
            if (!std::filesystem::is_regular_file(table)) {
                log << "l10n-sheet: no string table " << table.string() << '\n';
                return 1;
            }
        }
    }

    LocalizationEnvironment env;
    env.store = std::make_shared<MemoryLanguageStore>();
    env.deviceLanguage = "en";
    env.assetsRoot = assetsRoot;
    env.log = [&log](std::string_view line) { log << line << '\n'; };
    std::unique_ptr<LocalizationGAMETITLE> game;
    std::unique_ptr<LocORBICAST> promotion;
    // The managers are declared before the try block because the rest of the function needs them,
    // and built inside it because an unreadable table arrives as an exception.
    try {
        game = std::make_unique<LocalizationGAMETITLE>(env);
        promotion = std::make_unique<LocORBICAST>(env);
    } catch (const std::exception& e) {
        log << "l10n-sheet: the string tables could not be read: " << e.what() << '\n';
        return 1;
    }

    // Column widths and the row height follow the boxes.
    std::vector<double> columnX;
    // x is the running left edge: the first column starts at 90, and a box 180 wide moves the next
    // one to 90 + 90 + 12 = 192. The tallest box sets one height for all rows, so a box 200 high
    // gives rows of 112.
    double x = kLabelWidth, rowHeight = 0;
    for (const auto& f : fields) {
        columnX.push_back(x);
        x += f.width * kScale + 2 * kPad;
        rowHeight = std::max(rowHeight, f.height * kScale + 2 * kPad);
    }
    const int width = static_cast<int>(x);
    const int height = static_cast<int>(kHeaderHeight + rowHeight * kLanguageCount);

    // Cairo hands back a surface in an error state rather than null when it can't create one;
    // drawing on it does nothing, and the failure shows up in the status of the PNG write below.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The header shows the clip and field, then the key without its first seven characters; substr
    // throws on a key shorter than that.
    for (std::size_t c = 0; c < fields.size(); ++c)
        drawLabel(cr, fields[c].clip + "." + fields[c].field + "\n" + std::string(fields[c].key).substr(7), columnX[c],
                  2, fields[c].width * kScale + 2 * kPad, kHeaderHeight, 8);

    // Every field is registered once and rewritten by each language change, as in the game.
    std::vector<std::shared_ptr<engine::TextField>> cells;
    for (const auto& f : fields) cells.push_back(makeSheetField(f));
    for (std::size_t c = 0; c < fields.size(); ++c) {
        // The cast gives both branches the same base type. A field must go to the manager that
        // holds its key, as that one rewrites it on a language change.
        Localization& manager = fields[c].promotion ? static_cast<Localization&>(*promotion) : *game;
        manager.locText(cells[c], fields[c].key, fields[c].maxLine, true, fields[c].toCase);
    }

    int unfitted = 0;
    for (std::size_t row = 0; row < kLanguageCount; ++row) {
        const double y = kHeaderHeight + row * rowHeight;
        if (row % 2) {
            cairo_set_source_rgb(cr, 0.96, 0.96, 0.96);
            cairo_rectangle(cr, 0, y, width, rowHeight);
            cairo_fill(cr);
        }
        const auto& lang = kLanguages[row];
        drawLabel(cr, std::string(lang.assetSuffix) + "\n" + std::string(lang.long_), 4, y + kPad, kLabelWidth - 8,
                  rowHeight - 2 * kPad, 11);
        std::vector<bool> gaveUp(fields.size(), false);
        // Both managers must move to the same row, or the promotion columns would show another
        // language than the rest.
        game->changeLang(row);
        promotion->changeLang(row);
        // A change rewrites the fields from the last registered to the first; refit each once more to
        // read its own result (answered from the fitter's cache, so nothing changes).
        for (std::size_t c = 0; c < fields.size(); ++c) {
            Localization& manager = fields[c].promotion ? static_cast<Localization&>(*promotion) : *game;
            manager.locText(cells[c], fields[c].key, fields[c].maxLine, true, fields[c].toCase);
            // The result is the fitter's latest, so it is read straight after this field's own
            // fit, before the next one replaces it. A count equal to kMaxTries still passes as
            // fitted; a higher one marks the cell.
            gaveUp[c] = manager.fitter().lastResult().tries > TextFitter::kMaxTries;
        }
        for (std::size_t c = 0; c < fields.size(); ++c) {
            const auto& f = fields[c];
            // The box is centred in the row: with rows 112 high, a box 60 high leaves 112 - 12 -
            // 30 = 70 free, so it starts 6 + 35 = 41 below the row's top.
            const double cx = columnX[c] + kPad, cy = y + kPad + (rowHeight - 2 * kPad - f.height * kScale) / 2;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // From here to the restore, units are the game's, so box and text keep their real
            // measures and a line one sheet pixel thick needs a width of 1 / 0.5 = 2.
            cairo_scale(cr, kScale, kScale);
            cairo_rectangle(cr, 0, 0, f.width, f.height);
            cairo_set_source_rgb(cr, 0.93, 0.95, 1.0);
            cairo_fill_preserve(cr);
            cairo_set_source_rgb(cr, 0.7, 0.75, 0.85);
            cairo_set_line_width(cr, 1 / kScale);
            cairo_stroke(cr);
            // The field's own y, which fitting may have changed, is applied by hand, since
            // paintContent draws from the current origin.
            cairo_translate(cr, 0, cells[c]->y());
            cells[c]->paintContent(cr);
            cairo_restore(cr);
            if (gaveUp[c]) {
                ++unfitted;
                log << "l10n-sheet: " << lang.assetSuffix << " " << f.key << " does not fit " << f.clip << "."
                    << f.field << "\n";
                // The frame is drawn after the restore, in sheet pixels. Its line runs 2 outside
                // the box and is 3 thick, so it reaches 3.5 out and stays within the padding of 6.
                cairo_set_source_rgb(cr, 0.9, 0, 0);
                cairo_set_line_width(cr, 3);
                cairo_rectangle(cr, cx - 2, cy - 2, f.width * kScale + 4, f.height * kScale + 4);
                cairo_stroke(cr);
            }
        }
    }
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, outPng.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        log << "l10n-sheet: could not write " << outPng << ": " << cairo_status_to_string(status) << '\n';
        return 1;
    }
    log << "l10n-sheet: " << kLanguageCount << " languages x " << fields.size() << " fields, " << unfitted
        << " texts did not fit; wrote " << outPng << '\n';
    // Texts that did not fit are counted and logged but do not make the command fail.
    return 0;
}

}  // namespace lullen::game
