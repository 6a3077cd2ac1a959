/*
 * Finds translated copies beside an English file by their names and picks one for a request. Codes
 * from requests and from file names pass through the same normalisation, so the map's keys and the
 * lookups agree.
 */
#include "services/LanguageVariants.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace lullen::services {

namespace {
bool isLower(char c) { return c >= 'a' && c <= 'z'; }
}  // namespace

std::string normalisedLanguageCode(const std::string& code) {
    std::string out;
    int separators = 0;
    for (char c : code) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '-') c = '_';
        if (c == '_') {
            // A code may neither start with a separator nor hold two: "_ja" and "a_b_c" are
            // refused.
            if (out.empty() || ++separators > 1) return {};
        } else if (!isLower(c)) {
            return {};
        }
        out += c;
    }
    if (out.size() < 2 || out.size() > 8 || out.back() == '_') return {};
    return out;
}

std::filesystem::path languageVariantPath(const std::filesystem::path& english, const std::string& code) {
    auto name = english.stem().string() + "." + code + english.extension().string();
    return english.parent_path() / name;
}

// The reference points into this object, so it lasts only while the texts stay unchanged.
const std::string& LanguageVariants::forLanguage(const std::string& code) const {
    const std::string key = normalisedLanguageCode(code);
    if (key.empty()) return english;
    auto it = byCode.find(key);
    return it == byCode.end() ? english : it->second;
}

std::map<std::string, std::string> readLanguageVariants(const std::filesystem::path& english) {
    std::map<std::string, std::string> out;
    const std::string stem = english.stem().string() + ".", ext = english.extension().string();
    std::error_code ec;
    const auto dir = english.has_parent_path() ? english.parent_path() : std::filesystem::path(".");
    // A directory that cannot be opened sets `ec` and gives an empty loop, so the result is no
    // copies rather than an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        // The length test keeps both comparisons in range and demands a code: "popup.txt" is too
        // short, while "popup.ja.txt" leaves "ja".
        if (name.size() <= stem.size() + ext.size() || name.compare(0, stem.size(), stem) != 0 ||
            name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
            continue;
        const std::string code = name.substr(stem.size(), name.size() - stem.size() - ext.size());
        // Skips names such as "popup.JA.txt", whose key no normalised lookup would ever find.
        if (normalisedLanguageCode(code) != code) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        if (!in) continue;
        std::ostringstream s;
        s << in.rdbuf();
        out[code] = s.str();
    }
    return out;
}

}  // namespace lullen::services
