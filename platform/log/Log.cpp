/*
 * Sends each log line to the open captures, the open log files and, unless a capture is quiet,
 * standard error. The formatting functions build a whole line and pass it to logLine, which does
 * all the writing under one mutex. LogFile and LogCapture objects add a raw pointer to their state
 * in the shared lists when constructed and remove it when destroyed, under the same mutex, so
 * logLine never meets a state that is gone.
 */
#include "platform/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <vector>

namespace lullen::platform {

namespace fs = std::filesystem;

struct LogFile::State {
    fs::path path;
    std::size_t limit = 0;
    std::size_t written = 0;
    std::ofstream out;

    void open() {
        // Appending to an existing file counts its old bytes towards the limit; a missing file
        // counts as 0.
        std::error_code ec;
        auto size = fs::file_size(path, ec);
        written = ec ? 0 : std::size_t(size);
        out.open(path, std::ios::binary | std::ios::app);
    }
    void write(std::string_view line) {
        if (!out) return;
        // The extra 1 is the newline. With a limit of 100 and 90 bytes written, a 9-byte line
        // still fits and a 10-byte line rotates first. An empty file is never rotated, so a line
        // longer than the limit is written whole.
        if (written > 0 && written + line.size() + 1 > limit) rotate();
        out << line << '\n';
        // Flushing each line hands it to the system at once, so it is not lost in the stream's
        // buffer if the program crashes.
        out.flush();
        written += line.size() + 1;
    }
    void rotate() {
        out.close();
        std::error_code ec;
        fs::rename(path, fs::path(path.string() + ".1"), ec);
        out.open(path, std::ios::binary | std::ios::trunc);
        written = 0;
    }
};

struct LogCapture::State {
    bool quiet = false;
    std::string text;
};

namespace {

// Everything a line is written to; the mutex also keeps lines from different threads whole.
struct Sinks {
    std::mutex mutex;
    std::vector<LogFile::State*> files;
    std::vector<LogCapture::State*> captures;
};

Sinks& sinks() {
    static Sinks* s = new Sinks;  // never destroyed: lines may still come while other statics go
    return *s;
}

}  // namespace

void logLine(std::string_view line) {
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    bool quiet = false;
    for (auto* c : s.captures) {
        c->text.append(line).push_back('\n');
        // One quiet capture is enough to silence standard error, even when others are not quiet.
        quiet = quiet || c->quiet;
    }
    for (auto* f : s.files) f->write(line);
    if (!quiet) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    }
}

void log(std::string_view tag, std::string_view text) {
    std::string line;
    line.reserve(tag.size() + text.size() + 3);
    line.append("[").append(tag).append("] ").append(text);
    logLine(line);
}

void logPrintf(const char* format, ...) {
    char small[512];
    va_list args;
    va_start(args, format);
    // The first vsnprintf uses up args, so a second pass needs its own copy; each path below ends
    // it.
    va_list again;
    va_copy(again, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n < 0) {
        va_end(again);
        return;
    }
    // The count n leaves out the terminating zero, so 511 characters fit the buffer and 512 need
    // the larger one.
    if (std::size_t(n) < sizeof small) {
        va_end(again);
        logLine(std::string_view(small, std::size_t(n)));
        return;
    }
    std::string big(std::size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), format, again);
    va_end(again);
    // Cuts off the extra byte that was only there for the terminating zero.
    big.resize(std::size_t(n));
    logLine(big);
}

LogFile::LogFile(const fs::path& folder, std::size_t limitBytes) : state_(std::make_shared<State>()) {
    state_->path = folder / kFileName;
    state_->limit = limitBytes;
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    state_->open();
    s.files.push_back(state_.get());
}

LogFile::~LogFile() {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase(s.files, state_.get());
}

const fs::path& LogFile::path() const { return state_->path; }

LogCapture::LogCapture(bool quiet) : state_(std::make_shared<State>()) {
    state_->quiet = quiet;
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(state_.get());
}

LogCapture::~LogCapture() {
    auto& s = sinks();
    std::lock_guard lock(s.mutex);
    std::erase(s.captures, state_.get());
}

std::string LogCapture::text() const { return text(0); }

std::size_t LogCapture::size() const {
    std::lock_guard lock(sinks().mutex);
    return state_->text.size();
}

std::string LogCapture::text(std::size_t from) const {
    std::lock_guard lock(sinks().mutex);
    // An offset at or past the end gives an empty text, where substr would throw for one past the
    // end.
    return from < state_->text.size() ? state_->text.substr(from) : std::string{};
}

}  // namespace lullen::platform
