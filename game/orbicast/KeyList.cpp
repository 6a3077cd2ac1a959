/*
 * Splits and joins comma-separated key texts, without trimming or checking the pieces.
 */
#include "game/orbicast/KeyList.h"

namespace lullen::game {

std::vector<std::string> splitKeyList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            // After a trailing comma `start` equals the text's length, which substr allows, so
            // "a," gives "a" and an empty piece.
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string joinKeyList(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        if (!out.empty()) out += ',';
        out += k;
    }
    return out;
}

}  // namespace lullen::game
