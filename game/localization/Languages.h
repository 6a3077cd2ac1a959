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
    /// Upper-case two-letter language identifier; not unique ("EN" and "AR" are shared). Named with a
    /// trailing underscore because `short` is a keyword.
    std::string_view short_;
    /// The language's name in that language, as the picker shows it.
    std::string_view long_;
    /// The identifier kept as the player's choice, unique to the row. Rows whose `short_` is unique keep it;
    /// "EN" and "AR" stay with the rows they have always read as (British English, Arabic), so stores
    /// written by earlier versions read as before.
    std::string_view storeId;
};

/// How a row reads in test output: its table suffix.
inline void PrintTo(const LanguageRow& row, std::ostream* os) { *os << row.assetSuffix; }

/// Number of registered languages.
inline constexpr std::size_t kLanguageCount = 27;

/// The languages in registration order: row 0 is the default and the English fallback. The two-letter
/// identifiers "EN" and "AR" are shared; the stored identifiers are not.
inline constexpr std::array<LanguageRow, kLanguageCount> kLanguages = {{
    {"EN", "en_us", "EN", "English", "EN_US"}, {"UK", "en_uk", "EN", "English", "EN"},
    {"RU", "ru", "RU", "русский", "RU"},       {"FR", "fr", "FR", "français", "FR"},
    {"AR", "es_ar", "AR", "español", "ES_AR"}, {"MX", "es_mx", "MX", "español", "MX"},
    {"BR", "br", "BR", "português", "BR"},     {"PT", "pt", "PT", "português", "PT"},
    {"NL", "nl", "NL", "Nederlands", "NL"},    {"ZH", "zh", "ZH", "中文", "ZH"},
    {"DE", "de", "DE", "Deutsch", "DE"},       {"ES", "es", "ES", "español", "ES"},
    {"IT", "it", "IT", "italiano", "IT"},      {"JA", "ja", "JA", "日本語", "JA"},
    {"PL", "pl", "PL", "polski", "PL"},        {"SV", "sv", "SV", "svenska", "SV"},
    {"TR", "tr", "TR", "Türkçe", "TR"},        {"KO", "ko", "KO", "한국어", "KO"},
    {"ARA", "ar", "AR", "العربية", "AR"},      {"MS", "ms", "MS", "Bahasa Melayu", "MS"},
    {"TH", "th", "TH", "ไทย", "TH"},           {"DA", "da", "DA", "dansk", "DA"},
    {"FI", "fi", "FI", "suomi", "FI"},         {"HU", "hu", "HU", "magyar", "HU"},
    {"NB", "nb", "NB", "norsk bokmål", "NB"},  {"HI", "hi", "HI", "हिन्दी", "HI"},
    {"CS", "cs", "CS", "čeština", "CS"},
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

/// Row index of the last language (scanning backwards) whose two-letter identifier equals `shortId`, if any.
std::optional<std::size_t> findLanguageByShort(std::string_view shortId);

/// Row index of the language whose stored identifier equals `storeId`, if any.
std::optional<std::size_t> findLanguageByStoreId(std::string_view storeId);

}  // namespace lullen::game
