#include "game/localization/StringsTool.h"

#include <algorithm>
#include <iostream>
#include <nlohmann/json.hpp>
#include <span>

#include "game/localization/GameTitleStrings.h"
#include "game/localization/Languages.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/OrbicastStrings.h"
#include "game/localization/StringTableFormat.h"
#include "game/localization/TableText.h"

namespace lullen::game {

namespace {

// The keys a screen shows from the string set a table file belongs to, told by the file's name
// (<set>_<suffix>.txt); a file of no known set has none.
std::span<const std::string_view> shownKeysOf(const std::filesystem::path& path) {
    const std::string stem = path.stem().string();
    auto belongsTo = [&stem](std::string_view set) {
        return stem.size() > set.size() && stem.compare(0, set.size(), set) == 0 && stem[set.size()] == '_';
    };
    if (belongsTo(GameTitleStrings::kAssetName)) return GameTitleStrings::kShownKeys;
    if (belongsTo(OrbicastStrings::kAssetName)) return OrbicastStrings::kShownKeys;
    return {};
}

// Why a table path could not be read, for the one line the tool prints before exiting with 2.
std::string unreadable(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return path.string() + ": is a folder; give the path of one table file\n";
    if (!std::filesystem::exists(path, ec)) return path.string() + ": cannot read the file: there is no such file\n";
    return path.string() + ": cannot read the file\n";
}

}  // namespace

int stringsCheck(const std::filesystem::path& path, std::ostream& out) {
    const auto bytes = readFileBytes(path);
    if (!bytes) {
        out << unreadable(path);
        return kStringsToolUnreadable;
    }
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic(decodeTableBytes(*bytes));
    for (const auto& line : dictionary.diagnostics()) out << line << '\n';
    auto problems = findTableFormatProblems(*bytes);
    for (std::string_view key : shownKeysOf(path)) {
        const auto it = dictionary.entries().find(key);
        if (it == dictionary.entries().end() || it->second.empty())
            problems.push_back("shown key " + std::string(key) + " has no text");
    }
    for (const auto& problem : problems) out << path.string() << ": " << problem << '\n';
    return dictionary.diagnostics().empty() && problems.empty() ? 0 : 1;
}

int stringsCheckAll(const std::filesystem::path& assetsRoot, std::ostream& out) {
    int worst = 0;
    for (std::string_view set : {GameTitleStrings::kAssetName, OrbicastStrings::kAssetName}) {
        for (const auto& row : kLanguages)
            worst = std::max(worst, stringsCheck(stringTablePath(assetsRoot, set, row.assetSuffix), out));
    }
    return worst;
}

int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out,
                std::ostream& err) {
    const auto text = readTableFile(path);
    if (!text) {
        err << unreadable(path);
        return kStringsToolUnreadable;
    }
    LocalizationDictionary dictionary;
    dictionary.setDiagnosticSink([&err](std::string_view line) { err << line << '\n'; });
    dictionary.parseAndFillDic(*text);

    // nlohmann's object keeps its keys sorted, which is the order the dump promises.
    nlohmann::json object = nlohmann::json::object();
    if (keys.empty()) {
        for (const auto& [key, value] : dictionary.entries()) object[key] = value;
    } else {
        for (const auto& key : keys) {
            const auto it = dictionary.entries().find(key);
            object[key] = it == dictionary.entries().end() ? nlohmann::json() : nlohmann::json(it->second);
        }
    }
    out << object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out) {
    return stringsDump(path, keys, out, std::cerr);
}

std::string stringsToolUsage() {
    return "  strings check [FILE]       parse one string table, or every table of the assets, and list its\n"
           "                             problems, a shown key without a text among them (exit 1 if any,\n"
           "                             2 if FILE is missing, a folder or unreadable)\n"
           "  strings dump FILE [KEY...] print a string table's texts as JSON, keys sorted\n";
}

}  // namespace lullen::game
