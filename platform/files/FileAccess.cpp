#include "platform/files/FileAccess.h"
#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace lullen::platform {
namespace fs = std::filesystem;

namespace {

void logRefused(std::string_view name) {
    std::string shown;
    for (char c : name) shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    logPrintf("[Files] refused file name \"%s\": it must stay inside its folder\n", shown.c_str());
}

// The path of a name inside its folder, or nothing (with a diagnostic) when the name would leave it.
std::optional<fs::path> pathInFolder(const fs::path& folder, std::string_view name) {
    auto path = resolveInFolder(folder, name);
    if (!path) logRefused(name);
    return path;
}

// Creates the folder a file goes in; false when it cannot be made.
bool makeParent(const fs::path& file) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    return !ec;
}

// Flushes a folder's entry list so that a rename inside it survives a crash.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Flushing the folder is a best effort: a failure here is not reported, and writeFileAtomic()
    // still returns true.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Writes every byte; false with errno set when the system refuses one or stops making progress (a write that
// takes nothing would otherwise be asked again for ever).
bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = 0;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// One line for a write that did not happen, naming its step and the system's reason.
void logWriteFailure(std::string_view name, const char* step, int error) {
    const std::string reason = error != 0 ? std::string(" (") + std::strerror(error) + ")" : std::string();
    logPrintf("[Files] cannot write %.*s: %s%s; the old file stays\n", static_cast<int>(name.size()), name.data(), step,
              reason.c_str());
}

}  // namespace

bool isSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || c == '\\') return false;
    }
    std::size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second pass starts at 2,
    // the size, and finds an empty part. For "a/b" the last part ends at 3, start becomes 4 and
    // the loop ends.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> resolveInFolder(const fs::path& folder, std::string_view name) {
    if (!isSafeRelativeName(name)) return std::nullopt;
    return folder / fs::path(std::string(name));
}

ReadResult readFileBytes(const fs::path& folder, std::string_view name) {
    // The status starts as failed, so the early returns below need to set it only for a missing
    // file.
    ReadResult result;
    auto path = pathInFolder(folder, name);
    if (!path) return result;
    int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a plain file, so the file asked for cannot
        // exist either.
        result.status = (errno == ENOENT || errno == ENOTDIR) ? ReadStatus::missing : ReadStatus::failed;
        return result;
    }
    struct stat info {};
    // Opening a folder read-only succeeds, so the file type has to be checked separately.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    std::vector<std::uint8_t> bytes;
    // The size is only a hint for the reservation; the loop reads to the end, even if the file
    // grows or shrinks meanwhile.
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    ::close(fd);
    result.status = ReadStatus::ok;
    result.bytes = std::move(bytes);
    return result;
}

Outcome<std::string> readRegularFile(const fs::path& path, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int e = errno;
        return Outcome<std::string>::failure(e == ENOENT ? "there is no such file"
                                                         : std::string("cannot open it: ") + std::strerror(e));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const bool folder = S_ISDIR(info.st_mode);
        ::close(fd);
        return Outcome<std::string>::failure(folder ? "is a folder, not a file" : "is not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return Outcome<std::string>::failure("is larger than " + std::to_string(maxBytes) + " bytes");
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return Outcome<std::string>::failure(std::string("cannot read it: ") + std::strerror(e));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same bound.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Outcome<std::string>::failure("is larger than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return Outcome<std::string>::success(std::move(text));
}

bool writeFileAtomic(const fs::path& folder, std::string_view name, std::span<const std::uint8_t> bytes) {
    auto path = pathInFolder(folder, name);
    if (!path) return false;
    if (!makeParent(*path)) {
        logWriteFailure(name, "its folder cannot be made", 0);
        return false;
    }

    std::string temp = path->string() + kTemporarySuffix + "XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        logWriteFailure(name, "the temporary file cannot be made", errno);
        return false;
    }
    // mkostemp makes the file private; give it the usual mode a newly created file would get.
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);

    // Each step must succeed before the file is put in place: a short or unflushed file never replaces it.
    const char* failed = nullptr;
    int error = 0;
    if (!writeAll(fd, bytes)) {
        failed = errno != 0 ? "writing it failed" : "writing stopped short";
        error = errno;
    } else if (::fsync(fd) != 0) {
        failed = "flushing it to disk failed";
        error = errno;
    }
    if (::close(fd) != 0 && !failed) {
        failed = "closing it failed";
        error = errno;
    }
    if (!failed && ::rename(temp.c_str(), path->c_str()) != 0) {
        failed = "putting it in place failed";
        error = errno;
    }
    if (failed) {
        ::unlink(temp.c_str());
        logWriteFailure(name, failed, error);
        return false;
    }
    syncFolder(path->parent_path());
    return true;
}

int removeStaleTemporaries(const fs::path& folder, std::chrono::seconds olderThan) {
    // A bounded walk: a cache folder holds a few dozen files.
    constexpr int kMaxEntries = 10000;
    int removed = 0, seen = 0;
    std::error_code ec;
    const auto cutoff = fs::file_time_type::clock::now() - olderThan;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end && seen < kMaxEntries; it.increment(ec), ++seen) {
        const std::string name = it->path().filename().string();
        const auto at = name.rfind(kTemporarySuffix);
        if (at == std::string::npos || at == 0 || name.size() != at + std::strlen(kTemporarySuffix) + 6) continue;
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || it->last_write_time(fileEc) > cutoff || fileEc) continue;
        if (fs::remove(it->path(), fileEc)) {
            ++removed;
            logPrintf("[Files] removed %s, left by a write that was interrupted\n", it->path().c_str());
        }
    }
    return removed;
}

bool createFolders(const fs::path& folder, std::string_view name) {
    auto path = pathInFolder(folder, name);
    if (!path) return false;
    std::error_code ec;
    fs::create_directories(*path, ec);
    // The result rests on this test alone, so a folder that existed before counts as success.
    return fs::is_directory(*path, ec);
}

bool testWritable(const fs::path& folder, std::string_view name) {
    auto path = pathInFolder(folder, name);
    if (!path || !makeParent(*path)) return false;
    // Without O_TRUNC, an existing file keeps its content.
    int fd = ::open(path->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace lullen::platform
