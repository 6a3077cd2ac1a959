// The program's one log sink.
//
// Every diagnostic line goes through here, tagged with the component that wrote it:
//
//     platform::log("Storage", "moved the old database aside");   // "[Storage] moved the old database aside"
//     platform::logLine("[engine] no symbol \"x\" in the library"); // a line that carries its own tag
//     platform::logPrintf("[Files] refused file name \"%s\"\n", name);   // printf-style; a trailing newline is dropped
//     platform::LogStream() << "lullen: local services on " << url;  // written when the statement ends
//
// A line goes to standard error and, while a LogFile is open, to a file in the game's storage folder
// (`lullen.log`; past about 2 MB it becomes `lullen.log.1`, replacing the older one, so two files are kept).
// A LogCapture collects the lines written while it lives (the scenario runner's `log contains` reads
// it) and can hold them back from standard error. Safe to call from any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

namespace lullen::platform {

/// Writes one line as it is (it should start with its "[Tag]"); a trailing newline is dropped.
void logLine(std::string_view line);
/// Writes "[tag] text".
void log(std::string_view tag, std::string_view text);
/// Writes one printf-formatted line; a trailing newline in the result is dropped.
void logPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// Builds one line with `<<` and writes it when it goes out of scope.
class LogStream {
public:
    LogStream() = default;
    ~LogStream() { logLine(text_.str()); }
    LogStream(const LogStream&) = delete;
    LogStream& operator=(const LogStream&) = delete;
    template <typename T>
    LogStream& operator<<(const T& value) {
        text_ << value;
        return *this;
    }

private:
    std::ostringstream text_;
};

/// While it lives, every line also goes to `folder/lullen.log`, rotated at `limitBytes`.
class LogFile {
public:
    /// The file's name inside the folder.
    static constexpr const char* kFileName = "lullen.log";
    /// A file longer than this is moved to kFileName + ".1" and a new one started.
    static constexpr std::size_t kDefaultLimit = 2 * 1024 * 1024;

    explicit LogFile(const std::filesystem::path& folder, std::size_t limitBytes = kDefaultLimit);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// The current file's path.
    const std::filesystem::path& path() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

/// While it lives, collects every line written (for checks on what a run logged).
class LogCapture {
public:
    /// With `quiet`, the lines are kept from standard error while the capture lives (files still get them).
    explicit LogCapture(bool quiet = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line collected so far, each ending in a newline.
    std::string text() const;
    /// The length of text() now, to read only what comes later with text(from).
    std::size_t size() const;
    /// The lines collected since `from` (a size() taken earlier).
    std::string text(std::size_t from) const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace lullen::platform
