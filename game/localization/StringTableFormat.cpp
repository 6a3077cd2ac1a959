/*
 * Checks the layout of a string table's raw bytes in one pass and collects readable findings in
 * file order. The byte-order mark is handled first, then each line is cut at its LF and tested for
 * encoding and line ending before its key and value are looked at. Line numbers and the first
 * sighting of each key are carried through the loop, and the last non-blank line is kept for the
 * closing check at the end. No finding stops the pass, so one line can yield several.
 */
#include "game/localization/StringTableFormat.h"

#include <map>

#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TableText.h"

namespace lullen::game {

std::vector<std::string> findTableFormatProblems(std::string_view bytes) {
    std::vector<std::string> problems;
    auto at = [&](std::size_t n, const std::string& what) {
        problems.push_back("line " + std::to_string(n) + ": " + what);
    };

    // The mark has to go before the loop, or it would become part of the first line and hide a
    // leading '/' or the start of a key.
    if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
        bytes.remove_prefix(kUtf8Bom.size());
    } else {
        problems.emplace_back("the file does not begin with the UTF-8 byte-order mark");
    }

    std::map<std::string, std::size_t, std::less<>> firstLineOfKey;
    std::size_t lineNumber = 0;
    std::size_t lastContentLine = 0;
    std::string_view lastContent;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        const bool hasLf = lf != std::string_view::npos;
        const std::size_t end = hasLf ? lf : bytes.size();
        const std::string_view raw = bytes.substr(start, end - start);
        ++lineNumber;
        // Without a final LF this steps one past the size and ends the loop. With one, start
        // equals the size, so no extra blank line is counted.
        start = end + 1;

        if (!isValidUtf8(raw)) at(lineNumber, "not valid UTF-8");
        const bool hasCr = !raw.empty() && raw.back() == '\r';
        const std::string_view line = hasCr ? raw.substr(0, raw.size() - 1) : raw;
        // The length is taken with the CR included: "AB=c" plus CR is five characters and counts
        // as an entry, while "A=b" plus CR is four and does not. The length test comes first,
        // which also keeps front() off an empty line.
        const bool isEntry = countCharacters(raw) > 4 && raw.front() != '/' && raw.front() != ' ' &&
                             raw.find('=') != std::string_view::npos;
        if (!hasLf && isEntry) {
            at(lineNumber, "the last entry has no CR LF; its last character would be lost");
        } else if (hasLf && !hasCr) {
            at(lineNumber, isEntry ? "ends with LF alone; its last character would be lost"
                                   : "ends with LF alone instead of CR LF");
        }
        // One trailing CR is already stripped from line, so a line ending in CR CR LF is still
        // reported here.
        if (line.find('\r') != std::string_view::npos) at(lineNumber, "holds a CR before its end");
        if (line.empty()) continue;
        // Recorded before the ignored lines are skipped, because the closing line may itself be
        // one of those. Blank lines never get here, so they may follow it.
        lastContentLine = lineNumber;
        lastContent = line;

        const std::size_t eq = line.find('=');
        const bool ignored = countCharacters(raw) <= 4 || line.front() == '/' || line.front() == ' ';
        if (ignored) {
            if (eq != std::string_view::npos && line.front() != '/') {
                at(lineNumber, countCharacters(raw) <= 4 ? "entry of four characters or fewer is ignored"
                                                         : "entry starting with a space is ignored");
            }
            continue;
        }
        if (eq == std::string_view::npos) continue;  // the parser reports it
        const std::string_view key = line.substr(0, eq);
        const std::string_view value = line.substr(eq + 1);
        if (key.find_first_of(" \t") != std::string_view::npos) {
            at(lineNumber, "key \"" + std::string(key) + "\" contains a space");
        }
        if (key.substr(0, 7) != "IDS_TR_")
            at(lineNumber, "key \"" + std::string(key) + "\" does not start with IDS_TR_");
        if (value.empty()) at(lineNumber, "empty text for " + std::string(key) + " counts as missing");
        const auto [it, inserted] = firstLineOfKey.try_emplace(std::string(key), lineNumber);
        if (!inserted) {
            at(lineNumber, std::string(key) + " repeats line " + std::to_string(it->second) + "; the later entry wins");
        }
    }

    // The zero test covers a table that is empty or holds only blank lines.
    if (lastContentLine == 0 || lastContent != LocalizationDictionary::END_OF_DOCUMENT_LINE) {
        problems.push_back("the table does not end with the line \"" +
                           std::string(LocalizationDictionary::END_OF_DOCUMENT_LINE) + "\"");
    }
    return problems;
}

}  // namespace lullen::game
