#include "game/localization/DeviceLanguage.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "game/localization/Languages.h"

namespace lullen::game {

namespace {

// A device code taken apart: the language in lower case and the region in upper case ("" when absent).
struct DeviceCode {
    std::string language;
    std::string region;
};

bool allOf(std::string_view s, int (*test)(int)) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [test](char c) { return test(static_cast<unsigned char>(c)); });
}

std::optional<DeviceCode> parse(std::string_view code) {
    // A POSIX locale carries an encoding and a modifier after the language and region: en_US.UTF-8@euro.
    code = code.substr(0, code.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string part;
    for (char c : code) {
        if (c == '_' || c == '-') {
            parts.push_back(std::move(part));
            part.clear();
        } else if (c != ' ') {
            part += c;
        }
    }
    parts.push_back(std::move(part));
    if (parts[0].size() < 2 || parts[0].size() > 3 || !allOf(parts[0], std::isalpha)) return std::nullopt;
    DeviceCode out;
    for (char c : parts[0]) out.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // After the language: an optional four-letter script (zh-Hant-TW), then the region, two letters or
    // three digits (es-419).
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.size() == 4 && allOf(p, std::isalpha)) continue;
        if ((p.size() == 2 && allOf(p, std::isalpha)) || (p.size() == 3 && allOf(p, std::isdigit))) {
            for (char c : p) out.region += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        break;
    }
    return out;
}

// Codes that name the same language as another code.
struct Alias {
    std::string_view code, language;
};
constexpr std::array kAliases = {
    Alias{"no", "nb"}, Alias{"nn", "nb"},  Alias{"iw", "he"},  Alias{"in", "id"},
    Alias{"ji", "yi"}, Alias{"tl", "fil"}, Alias{"nob", "nb"}, Alias{"nno", "nb"},
};

// Regions whose own row serves them better than the language's general row.
struct RegionalRow {
    std::string_view language;
    std::string_view regions;  // space-separated
    std::string_view iconLabel;
};
constexpr std::array kRegionalRows = {
    RegionalRow{"en", "US PH PR UM VI AS GU MP", "en_us"},
    RegionalRow{"es", "AR UY PY", "es_ar"},
    // Spanish of the Americas reads Mexican Spanish rather than Spain's.
    RegionalRow{"es", "MX 419 US CO CL PE VE EC GT CU BO DO HN SV NI CR PA PR", "es_mx"},
    RegionalRow{"pt", "BR", "br"},
};

// Languages without a row of their own that are better served by another row than by the default.
struct StandInRow {
    std::string_view language;
    std::string_view iconLabel;
};
constexpr std::array kStandInRows = {
    StandInRow{"en", "en_uk"},   // English without a region (or with another one): British English
    StandInRow{"fil", "en_us"},  // Filipino: the Philippines' English
};

bool listed(std::string_view regions, std::string_view region) {
    while (!regions.empty()) {
        const auto space = regions.find(' ');
        if (regions.substr(0, space) == region) return true;
        if (space == std::string_view::npos) break;
        regions.remove_prefix(space + 1);
    }
    return false;
}

std::optional<std::size_t> rowWithIcon(std::string_view iconLabel) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].iconLabel == iconLabel) return i;
    return std::nullopt;
}

// The general row of a language: the one labelled with its code. A regional row's label is not a
// language code even where it looks like one ("br" is Brazil's flag, not Breton).
std::optional<std::size_t> generalRow(std::string_view language) {
    for (const auto& r : kRegionalRows)
        if (r.iconLabel == language) return std::nullopt;
    return rowWithIcon(language);
}

}  // namespace

std::optional<std::size_t> deviceLanguageRow(std::string_view deviceCode) {
    auto code = parse(deviceCode);
    if (!code) return std::nullopt;
    for (const auto& a : kAliases)
        if (code->language == a.code) code->language = a.language;
    if (!code->region.empty())
        for (const auto& r : kRegionalRows)
            if (r.language == code->language && listed(r.regions, code->region)) return rowWithIcon(r.iconLabel);
    // The languages' general rows are labelled with their codes ("de", "ja", "nb"); a language the game
    // gains a row for later ("he", "fil") is found here without further change.
    if (auto row = generalRow(code->language)) return row;
    for (const auto& s : kStandInRows)
        if (s.language == code->language) return rowWithIcon(s.iconLabel);
    return std::nullopt;
}

std::string preferredDeviceLanguage(const std::vector<std::string>& deviceCodes) {
    for (const auto& code : deviceCodes)
        if (deviceLanguageRow(code)) return code;
    return deviceCodes.empty() ? std::string() : deviceCodes.front();
}

}  // namespace lullen::game
