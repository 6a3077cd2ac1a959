/*
 * Feeds a localization manager one string table per language row, in list order, then has it pick
 * the starting language and hands it the fallback text.
 */
#include "game/localization/StringSetLoading.h"

#include "game/localization/Languages.h"
#include "game/localization/TableText.h"

namespace lullen::game {

namespace {
// Tables are read through this small helper so that the manager's log names a missing file.
std::string readTable(const std::filesystem::path& root, std::string_view set, std::string_view suffix,
                      const std::function<void(std::string_view)>& log) {
    const auto path = stringTablePath(root, set, suffix);
    if (auto text = readTableFile(path)) return *text;
    log(std::string(LocalizationDictionary::ERROR_PREFIX) + "cannot read string table " + path.string());
    return {};
}
}  // namespace

void registerStringSet(Localization& manager, std::string_view setAssetName) {
    const auto& env = manager.environmentForLoading();
    auto log = [&manager](std::string_view line) { manager.writeLog(line); };
    std::string fallback;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        const auto& row = kLanguages[i];
        std::string text = readTable(env.assetsRoot, setAssetName, row.assetSuffix, log);
        // Copied before the move below, which may leave text empty; if this row's table could not
        // be read, the fallback is an empty string too.
        if (i == kFallbackLanguageIndex) fallback = text;
        manager.addLanguage(std::move(text), row.iconLabel, row.short_, row.long_, row.storeId);
    }
    // Runs after the loop, so every row has been added by the time the starting language is
    // chosen.
    manager.loadCookiesOrUseOSlangOrSetDefault();
    manager.reserveDictionary(fallback);
}

}  // namespace lullen::game
