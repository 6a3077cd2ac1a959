#pragma once
// The per-language copies of a served text file: beside "popup.txt" lie "popup.ja.txt", "popup.es_ar.txt"
// and so on, one per language code; the file without a code is the English one, which also answers for
// every language that has no copy of its own.
#include <filesystem>
#include <map>
#include <string>

namespace lullen::services {

/// One served text and its translations.
struct LanguageVariants {
    std::string english;                        ///< the text of the file itself
    std::map<std::string, std::string> byCode;  ///< language code ("ja", "es_ar") → text of its copy

    /// The text for a request's language code (upper or lower case, "-" or "_"); English without a copy.
    const std::string& forLanguage(const std::string& code) const;
};

/// The file name of the copy for `code`: "popup.txt" and "ja" give "popup.ja.txt".
std::filesystem::path languageVariantPath(const std::filesystem::path& english, const std::string& code);

/// A language code as the copies are named: lower case, "_" between its parts; empty when it holds
/// anything but letters and one separator, so a request can never name another file.
std::string normalisedLanguageCode(const std::string& code);

/// Reads the copies that lie beside `english` (whose own text the caller has read).
std::map<std::string, std::string> readLanguageVariants(const std::filesystem::path& english);

}  // namespace lullen::services
