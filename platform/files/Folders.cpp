/*
 * Works out the storage, documents and home folders without creating them. Home is settled first,
 * because the defaults of the other two are built from it. For each folder an override wins, then
 * the environment, then a fallback; overrides are taken as given, while relative environment
 * values are skipped.
 */
#include "platform/files/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace lullen::platform {
namespace fs = std::filesystem;

namespace {

// A usable absolute folder from an environment value, or nothing (XDG ignores relative values).
std::optional<fs::path> absoluteFolder(const std::optional<std::string>& value) {
    if (!value || value->empty()) return std::nullopt;
    fs::path p(*value);
    if (!p.is_absolute()) return std::nullopt;
    return p;
}

fs::path findHome(const EnvLookup& env) {
    if (auto home = absoluteFolder(env("HOME"))) return *home;
    std::vector<char> buffer(16384);
    // getpwuid_r() stores the strings that `entry` points to in `buffer`, so the folder is copied
    // into a path before the buffer goes away.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return fs::path(found->pw_dir);
    }
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    // The last resort is the relative path ".", so the result is not absolute in every case.
    return ec ? fs::path(".") : cwd;
}

// Reads XDG_DOCUMENTS_DIR from a user-dirs.dirs file: lines like XDG_DOCUMENTS_DIR="$HOME/Documents".
std::optional<fs::path> documentsFromUserDirs(const fs::path& file, const fs::path& home) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    const std::string key = "XDG_DOCUMENTS_DIR=";
    std::string line;
    while (std::getline(in, line)) {
        // Matches only at the start of the line, so commented or indented lines are passed over.
        // The first match decides: if its value is malformed, the search ends with nothing.
        if (line.rfind(key, 0) != 0) continue;
        std::string value = line.substr(key.size());
        // The size test keeps a lone quote from serving as both the opening and the closing one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
        value = value.substr(1, value.size() - 2);
        const std::string homeVar = "$HOME";
        if (value.rfind(homeVar, 0) == 0) {
            std::string rest = value.substr(homeVar.size());
            // Refuses names that merely begin with the variable, such as "$HOMES/x". Leading
            // slashes are then stripped, because joining an absolute path would discard home:
            // "$HOME/Documents" leaves "Documents", which is joined to home.
            if (!rest.empty() && rest.front() != '/') return std::nullopt;
            while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            return rest.empty() ? home : home / rest;
        }
        if (!value.empty() && value.front() == '/') return fs::path(value);
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Folders::Folders(fs::path storage, fs::path documents, fs::path home)
    : storage_(std::move(storage)), documents_(std::move(documents)), home_(std::move(home)) {}

Folders Folders::fromEnvironment(const FolderOverrides& overrides, const EnvLookup& env) {
    fs::path home = overrides.home ? *overrides.home : findHome(env);

    fs::path storage;
    if (overrides.storage) {
        storage = *overrides.storage;
    } else if (auto dataHome = absoluteFolder(env("XDG_DATA_HOME"))) {
        storage = *dataHome / "lullen";
    } else {
        storage = home / ".local" / "share" / "lullen";
    }

    fs::path documents;
    if (overrides.documents) {
        documents = *overrides.documents;
    } else if (auto fromEnv = absoluteFolder(env("XDG_DOCUMENTS_DIR"))) {
        documents = *fromEnv;
    } else {
        fs::path config = absoluteFolder(env("XDG_CONFIG_HOME")).value_or(home / ".config");
        // A missing file and an unusable entry both end in home/Documents.
        documents = documentsFromUserDirs(config / "user-dirs.dirs", home).value_or(home / "Documents");
    }
    return Folders(std::move(storage), std::move(documents), std::move(home));
}

}  // namespace lullen::platform
