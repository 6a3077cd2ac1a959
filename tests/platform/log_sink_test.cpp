/*
 * Checks that the different ways of logging share one stream of lines, which reaches each live
 * capture and log file. LogCapture and LogFile take part from construction to destruction, so the
 * tests use inner scopes to end them at a chosen point. Captures made with true also keep the
 * lines off standard error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/log/Log.h"
#include "platform/temp_folder.h"

namespace lullen::platform {
namespace {

namespace fs = std::filesystem;

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(LogSink, EveryFormOfLineArrivesTaggedAndWhole) {
    LogCapture capture(true);
    log("Storage", "kept the file");
    // The newline at the end must not be doubled, while the calls without one get it added.
    logLine("[engine] no symbol \"x\" in the library\n");
    logPrintf("[Files] refused %s (%d)\n", "a/../b", 7);
    // The temporary is destroyed at the end of the statement, and only then is the line complete.
    LogStream() << "lullen: local services on "
                << "http://127.0.0.1:" << 8080;
    // 2000 characters would show up a formatting buffer of small fixed size that cuts lines.
    std::string long_text(2000, 'z');
    logPrintf("[Big] %s", long_text.c_str());
    EXPECT_EQ(capture.text(),
              "[Storage] kept the file\n"
              "[engine] no symbol \"x\" in the library\n"
              "[Files] refused a/../b (7)\n"
              "lullen: local services on http://127.0.0.1:8080\n"
              "[Big] " +
                  long_text + "\n");
}

TEST(LogSink, CaptureReadsFromAnOffsetAndStopsWhenGone) {
    LogCapture outer(true);
    std::size_t mark = 0;
    {
        LogCapture inner(true);
        log("A", "one");
        // The mark is a byte offset: "[A] one" with its newline takes 8 bytes, so reading from
        // there starts at the second line.
        mark = inner.size();
        log("A", "two");
        EXPECT_EQ(inner.text(mark), "[A] two\n");
    }
    log("A", "three");
    EXPECT_EQ(outer.text(), "[A] one\n[A] two\n[A] three\n");
    // An offset past the end gives empty text instead of an error.
    EXPECT_EQ(outer.text(outer.size() + 10), "");
}

TEST(LogSink, QuietCaptureKeepsLinesFromStandardErrorOnlyWhileItLives) {
    testing::internal::CaptureStderr();
    {
        LogCapture quiet(true);
        log("Q", "held back");
    }
    log("Q", "shown");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "[Q] shown\n");
}

TEST(LogSink, FileAppendsAcrossRunsAndKeepsTwoFilesWhenRotating) {
    test_support::TempFolder dir;
    LogCapture quiet(true);
    {
        LogFile file(dir.path(), 64);
        EXPECT_EQ(file.path(), dir.path() / "lullen.log");
        log("Run", "first");
    }
    {
        // The second object opens the same file and must append to it. Both lines take 12 + 13 =
        // 25 bytes, below the limit of 64, so nothing rotates yet.
        LogFile file(dir.path(), 64);
        log("Run", "second");
    }
    EXPECT_EQ(fileText(dir.path() / "lullen.log"), "[Run] first\n[Run] second\n");

    LogFile file(dir.path(), 64);
    // Each line takes 19 or 20 bytes with its newline, 230 in all, so the file must rotate several
    // times and push the first run's lines out of both kept files.
    for (int i = 0; i < 12; ++i) log("Line", std::to_string(i) + std::string(10, '.'));
    std::string current = fileText(dir.path() / "lullen.log"), previous = fileText(dir.path() / "lullen.log.1");
    EXPECT_LE(current.size(), 64u);
    EXPECT_LE(previous.size(), 64u);
    EXPECT_NE(current.find("[Line] 11"), std::string::npos);
    EXPECT_EQ(previous.find("[Run] first"), std::string::npos) << "only the last two files are kept";
    EXPECT_FALSE(fs::exists(dir.path() / "lullen.log.2"));
    // Nothing is lost between the two kept files right before the newest line.
    EXPECT_NE((previous + current).find("[Line] 10"), std::string::npos);
}

}  // namespace
}  // namespace lullen::platform
