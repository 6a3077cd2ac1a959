// The 27 languages that both string sets register, in registration order, and where their tables live.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace lullen::game {

/// One row of the language list: the fixed data a string set needs to register a language.
struct LanguageRow {
    /// Suffix of the language's table asset ("EN" gives "LocalizationGAMETITLE_EN").
    std::string_view assetSuffix;
    /// Frame label of the language's flag inside the picker's flag clip.
    std::string_view iconLabel;
    /// Upper-case two-letter identifier matched against the device language and stored as the choice;
    /// not unique ("EN" and "AR" are shared). Named with a trailing underscore because `short` is a keyword.
    std::string_view short_;
    /// The language's name in that language, as the picker shows it.
    std::string_view long_;
};

/// How a row reads in test output: its table suffix.
inline void PrintTo(const LanguageRow& row, std::ostream* os) { *os << row.assetSuffix; }

/// Number of registered languages.
inline constexpr std::size_t kLanguageCount = 27;

/// The languages in registration order: row 0 is the default and the English fallback; a look-up by
/// identifier scans from the last row backwards, so "EN" finds "UK" and "AR" finds Arabic.
inline constexpr std::array<LanguageRow, kLanguageCount> kLanguages = {{
    {"EN", "en_us", "EN", "english"},   {"UK", "en_uk", "EN", "english"},    {"RU", "ru", "RU", "русский"},
    {"FR", "fr", "FR", "français"},     {"AR", "es_ar", "AR", "español"},    {"MX", "es_mx", "MX", "español"},
    {"BR", "br", "BR", "português"},    {"PT", "pt", "PT", "português"},     {"NL", "nl", "NL", "nederlands"},
    {"ZH", "zh", "ZH", "中文"},         {"DE", "de", "DE", "deutsch"},       {"ES", "es", "ES", "español"},
    {"IT", "it", "IT", "italiano"},     {"JA", "ja", "JA", "日本語"},        {"PL", "pl", "PL", "język polsk"},
    {"SV", "sv", "SV", "svenska"},      {"TR", "tr", "TR", "türkçe"},        {"KO", "ko", "KO", "한국어"},
    {"ARA", "ar", "AR", "العربية"},     {"MS", "ms", "MS", "bahasa Melayu"}, {"TH", "th", "TH", "ไทย"},
    {"DA", "da", "DA", "dansk"},        {"FI", "fi", "FI", "suomi"},         {"HU", "hu", "HU", "magyar"},
    {"NB", "nb", "NB", "norsk bokmål"}, {"HI", "hi", "HI", "हिन्दी, हिंदी"},   {"CS", "cs", "CS", "čeština"},
}};

/// Index of the row whose table serves as the English fallback of every string set.
inline constexpr std::size_t kFallbackLanguageIndex = 0;

/// Folder of the string tables below the assets root.
inline constexpr std::string_view kStringTableFolder = "strings";

/// Extension of a string-table file.
inline constexpr std::string_view kStringTableExtension = ".txt";

/// Asset name of a language's table in a string set: "LocalizationGAMETITLE" and "UK" give
/// "LocalizationGAMETITLE_UK".
std::string stringTableAssetName(std::string_view setAssetName, std::string_view assetSuffix);

/// File of a language's table below the assets root: <root>/strings/<asset name>.txt.
std::filesystem::path stringTablePath(const std::filesystem::path& assetsRoot, std::string_view setAssetName,
                                      std::string_view assetSuffix);

/// Row index of the last language (scanning backwards) whose identifier equals `shortId`, if any;
/// this is the look-up the language choice relies on.
std::optional<std::size_t> findLanguageByShort(std::string_view shortId);

}  // namespace lullen::game
