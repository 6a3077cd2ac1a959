// The localization contact sheet: every shown text of every language fitted into the fields that show
// it, drawn as one picture, so that a glance finds a text that does not fit or a script that is wrong.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lullen::engine {
class TextField;
}

namespace lullen::game {

/// One field that shows a translated text: where it is, its box and how the text is written into it.
struct SheetField {
    /// The symbol library's folder ("shell", "ads", "orbicast"), the clip that holds the field in it, and
    /// the field's instance name in the clip.
    std::string folder;
    std::string clip;
    std::string field;
    /// The key written, the line limit and the case mode, as the clip's script writes them.
    std::string_view key;
    int maxLine = 1;
    std::string_view toCase;
    /// The field's box and font size (from the symbol library when the clip is there).
    double width = 200, height = 60, size = 30;
    bool multiline = false;
    /// Whether the text comes from the promotion component's string set.
    bool promotion = false;
};

/// The fields the sheet shows: the built-in table of the game's captions, buttons, preloader texts,
/// dialogs and promotion texts, with each box replaced by the one in <assetsRoot>/library/<folder>/<clip>.json
/// when that file defines the field.
std::vector<SheetField> contactSheetFields(const std::string& assetsRoot);

/// An empty text field with the field's box, line mode and font size, set as the game's fields are (bold
/// Noto Sans, centred, dark ink), for the sheet and the fitting table to fit texts into.
std::shared_ptr<engine::TextField> makeSheetField(const SheetField& f);

/// Writes the contact sheet to `outPng`: one row per language, one column per field, each text fitted
/// by the localization manager exactly as the game fits it; a text that could not be fitted after 100
/// tries gets a red frame. Reports progress and problems to `log`; returns 0, or 1 when the picture
/// could not be written or the string tables could not be read.
int writeContactSheet(const std::string& outPng, const std::string& assetsRoot, std::ostream& log);

/// Usage line of the l10n-sheet command, for the binary's --help.
std::string contactSheetUsage();

}  // namespace lullen::game
