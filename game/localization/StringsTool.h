// The "strings" commands of the game binary: checking and dumping one string table.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace lullen::game {

/// Exit code of the strings commands when the file cannot be read.
inline constexpr int kStringsToolUnreadable = 2;

/// `strings check FILE`: parses the table with the real parser and writes every parser diagnostic,
/// then every layout problem of the file's bytes and every key a screen shows from the file's string set
/// (told by its name, <set>_<suffix>.txt) that has no text, as "FILE: problem", one per line, to `out`.
/// Returns 0 when there is nothing to report, 1 when there is, 2 when the file cannot be read.
int stringsCheck(const std::filesystem::path& path, std::ostream& out);

/// `strings check` without a file: stringsCheck on all 54 tables under assetsRoot; returns the worst code.
int stringsCheckAll(const std::filesystem::path& assetsRoot, std::ostream& out);

/// `strings dump FILE [KEY...]`: parses the table and writes its map to `out` as one JSON object with
/// the keys sorted; with `keys`, only those keys, an absent one as null. Parser diagnostics go to `err`.
/// Returns 0, or 2 when the file cannot be read.
int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out,
                std::ostream& err);

/// The same as stringsDump with parser diagnostics on standard error.
int stringsDump(const std::filesystem::path& path, const std::vector<std::string>& keys, std::ostream& out);

/// Usage lines of the strings commands, for the binary's --help.
std::string stringsToolUsage();

}  // namespace lullen::game
