// How large every shown text of every language comes out in the fields that show it, against English in
// the same field: the table that tells whether a language is squeezed where another is not.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace lullen::game {

/// One text fitted into one field: the field's index in contactSheetFields(), the language's row, the font
/// size the text was fitted at and English's size in the same field.
struct FittedSize {
    std::size_t field = 0, language = 0;
    double size = 0, englishSize = 0;
    /// The size against English's (1 when both are equal).
    double ratio() const { return englishSize > 0 ? size / englishSize : 0; }
};

/// Fits every shown text of every language into the game's fields exactly as the game does and reads
/// the sizes; none when the string tables cannot be read (reported to `log`).
std::optional<std::vector<FittedSize>> measureFittedSizes(const std::string& assetsRoot, std::ostream& log);

/// Writes the table as Markdown to `outMd`: per language its worst ratio and where it is, then every
/// field's ratio. Returns 0, or 1 when the tables could not be read or the file could not be written.
int writeFittingTable(const std::string& outMd, const std::string& assetsRoot, std::ostream& log);

/// Usage line of the l10n-table command, for the binary's --help.
std::string fittingTableUsage();

}  // namespace lullen::game
