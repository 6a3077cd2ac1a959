/*
 * Builds the names and paths of the string tables, and turns a language identifier back into its
 * row index in kLanguages by a linear scan that gives nullopt when no row matches.
 */
#include "game/localization/Languages.h"

namespace lullen::game {

std::string stringTableAssetName(std::string_view setAssetName, std::string_view assetSuffix) {
    std::string name(setAssetName);
    name += '_';
    name += assetSuffix;
    return name;
}

std::filesystem::path stringTablePath(const std::filesystem::path& assetsRoot, std::string_view setAssetName,
                                      std::string_view assetSuffix) {
    std::string file = stringTableAssetName(setAssetName, assetSuffix);
    file += kStringTableExtension;
    return assetsRoot / std::string(kStringTableFolder) / file;
}

std::optional<std::size_t> findLanguageByShort(std::string_view shortId) {
    if (shortId.empty()) return std::nullopt;
    // Scanning backwards makes a shared identifier give its later row: "EN" gives 1 (UK), not 0,
    // and "AR" gives 18 (ARA), not 4. The test i-- > 0 still visits row 0 and ends before the
    // unsigned index is used after wrapping.
    for (std::size_t i = kLanguages.size(); i-- > 0;) {
        if (kLanguages[i].short_ == shortId) return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> findLanguageByStoreId(std::string_view storeId) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        if (kLanguages[i].storeId == storeId) return i;
    }
    return std::nullopt;
}

}  // namespace lullen::game
