/*
 * Implements checking and dumping of one string table on top of the dictionary parser, writing to
 * streams the caller supplies. Both commands read the file first and return the unreadable code
 * with a one-line reason if that fails. Checking parses the decoded text and then inspects the
 * undecoded bytes, while dumping turns the parsed entries into JSON. Each call builds its own
 * dictionary, so nothing carries over between tables.
 */
#include "game/localization/StringsTool.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "game/localization/LocalizationDictionary.h"
#include "game/localization/StringTableFormat.h"
#include "game/localization/TableText.h"

namespace lullen::game {

namespace {

// Why a table path could not be read, for the one line the tool prints before exiting with 2.
std::string unreadable(const std::filesystem::path& path) {
    // The error_code overloads keep a file system failure from throwing while a message is being
    // built. The folder test comes first because a folder also exists.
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
    // The diagnostics are written to out from the dictionary's own list after parsing, so an empty
    // sink is passed.
    dictionary.setDiagnosticSink({});
    dictionary.parseAndFillDic(decodeTableBytes(*bytes));
    for (const auto& line : dictionary.diagnostics()) out << line << '\n';
    // This takes the raw bytes, not the decoded text: decoding drops the byte-order mark and
    // replaces malformed sequences, which would hide both problems.
    const auto problems = findTableFormatProblems(*bytes);
    for (const auto& problem : problems) out << path.string() << ": " << problem << '\n';
    return dictionary.diagnostics().empty() && problems.empty() ? 0 : 1;
}

int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out,
                std::ostream& err) {
    const auto text = readTableFile(path);
    if (!text) {
        err << unreadable(path);
        return kStringsToolUnreadable;
    }
    LocalizationDictionary dictionary;
    // The sink captures err by reference and is called with one diagnostic at a time, which keeps
    // out pure JSON.
    dictionary.setDiagnosticSink([&err](std::string_view line) { err << line << '\n'; });
    dictionary.parseAndFillDic(*text);

    // nlohmann's object keeps its keys sorted, which is the order the dump promises.
    nlohmann::json object = nlohmann::json::object();
    if (keys.empty()) {
        for (const auto& [key, value] : dictionary.entries()) object[key] = value;
    } else {
        for (const auto& key : keys) {
            const auto it = dictionary.entries().find(key);
            // A default-constructed json value is null, so an absent key stays distinct from one
            // whose text is "". A key requested twice just assigns the same member again.
            object[key] = it == dictionary.entries().end() ? nlohmann::json() : nlohmann::json(it->second);
        }
    }
    // Requested keys come from the caller undecoded, and dump would throw on malformed UTF-8 in
    // them under its default handler. With replace it writes U+FFFD instead. Other non-ASCII text
    // is written unescaped.
    out << object.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    return 0;
}

int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out) {
    return stringsDump(path, keys, out, std::cerr);
}

std::string stringsToolUsage() {
    return "  strings check FILE         parse one string table and list its problems (exit 1 if any,\n"
           "                             2 if FILE is missing, a folder or unreadable)\n"
           "  strings dump FILE [KEY...] print a string table's texts as JSON, keys sorted\n";
}

}  // namespace lullen::game
