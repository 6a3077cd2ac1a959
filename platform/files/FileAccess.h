// Reading and writing files by a relative name inside a given folder.
//
// Names come from program constants and from server data, so every function first checks the name:
// it must be relative, use "/" between non-empty parts, and no part may be "." or ".."; control characters
// and backslashes are refused. A refused name behaves like a failed operation and logs a diagnostic.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Outcome.h"

namespace lullen::platform {

/// Whether a relative name stays inside its folder (see the rules above).
bool isSafeRelativeName(std::string_view name);

/// The full path of a safe relative name inside folder, or nothing for an unsafe name.
std::optional<std::filesystem::path> resolveInFolder(const std::filesystem::path& folder, std::string_view name);

/// How a read ended.
enum class ReadStatus {
    ok,       ///< the bytes were read
    missing,  ///< there is no such file
    failed,   ///< the name was refused, the path is no regular file, or reading failed
};

/// The outcome of a read: the status and, when ok, the file's bytes.
struct ReadResult {
    ReadStatus status = ReadStatus::failed;  ///< how the read ended
    std::vector<std::uint8_t> bytes;         ///< the file's content (empty unless ok)
};

/// Reads a whole file.
ReadResult readFileBytes(const std::filesystem::path& folder, std::string_view name);

/// Reads a whole file given by its full path (a file named on a command line or in a scenario): only a regular
/// file of at most maxBytes is read, so a folder, a device such as /dev/zero or an oversized file is an error
/// that says which it is.
Outcome<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

/// Replaces a file's content atomically: the bytes go to a temporary file beside it, which is flushed to disk
/// and renamed over the file, so a reader sees the old or the new content, never a mix. Missing parent folders
/// are created. Returns false (the old file untouched) on any failure.
bool writeFileAtomic(const std::filesystem::path& folder, std::string_view name, std::span<const std::uint8_t> bytes);

/// Added to a file's name, with six random characters, for the temporary file of an atomic write.
inline constexpr const char* kTemporarySuffix = ".tmp-";

/// Removes what interrupted atomic writes left in folder and its subfolders: files named like a temporary of
/// writeFileAtomic and older than `olderThan` (so that a write another copy of the game is making right now
/// is left alone). Returns how many were removed.
int removeStaleTemporaries(const std::filesystem::path& folder,
                           std::chrono::seconds olderThan = std::chrono::seconds(60));

/// Creates a folder (and its parents) inside folder; true when it exists afterwards.
bool createFolders(const std::filesystem::path& folder, std::string_view name);

/// Tests writability the way the shared caches expect: creates the parent folders and an empty file named name
/// (kept afterwards); true when that worked. An existing file is left as it is and counts as writable only if it
/// can be opened for writing.
bool testWritable(const std::filesystem::path& folder, std::string_view name);

}  // namespace lullen::platform
