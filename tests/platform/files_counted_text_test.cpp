/*
 * Checks a text file format in which a two-byte big-endian byte count stands before UTF-8 text.
 * The read cases put raw bytes on disk without using the writer, so the reader is judged against
 * input built independently of it. The write tests go through writeCountedText and then read the
 * text back or look at the bytes and the folder itself. Each test works in its own temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/CountedTextFile.h"
#include "platform/files/FileAccess.h"
#include "platform/temp_folder.h"

namespace lullen::platform {
namespace {

// The count is separate from the payload size on purpose, so that a case can claim more or fewer
// bytes than really follow.
std::vector<std::uint8_t> withCount(std::size_t count, const std::string& payload) {
    std::vector<std::uint8_t> bytes(payload.size() + 2);
    // High byte first: 258 becomes 0x01, 0x02. A reader that swapped them would see 513, more than
    // the 258 bytes present.
    bytes[0] = static_cast<std::uint8_t>(count >> 8);
    bytes[1] = static_cast<std::uint8_t>(count & 0xFF);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 2);
    return bytes;
}

// The stream closes on return, so the bytes are on disk before the reader opens the file. The
// folder must already exist, as ofstream does not create it.
void putRaw(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An expected value without content means the reader refuses the file, which differs from an empty
// string. A missing file reads as empty text, while a file of zero bytes is refused because its
// count is absent.
struct ReadCase {
    const char* label;
    std::optional<std::vector<std::uint8_t>> fileBytes;  // no value: the file does not exist
    std::optional<std::string> expected;
};

// GoogleTest finds this by argument lookup and prints the label instead of dumping up to 65537
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.label; }

class CountedTextRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CountedTextRead, DecodesOrRefuses) {
    test_support::TempFolder dir;
    const ReadCase& c = GetParam();
    if (c.fileBytes) putRaw(dir.path() / "t.ptx", *c.fileBytes);
    EXPECT_EQ(readCountedText(dir.path(), "t.ptx"), c.expected);
}

// The count is in bytes, not characters: the multibyte case holds 1 + 2 + 3 = 6 bytes for three
// characters. Bytes past the count are dropped, but too few bytes or malformed UTF-8 refuse the
// whole file, even when only the last character is cut.
INSTANTIATE_TEST_SUITE_P(
    CountedTextFiles, CountedTextRead,
    ::testing::Values(ReadCase{"missing", std::nullopt, std::string()},
                      ReadCase{"emptyText", withCount(0, ""), std::string()},
                      ReadCase{"zeroByteFile", std::vector<std::uint8_t>{}, std::nullopt},
                      ReadCase{"halfCount", std::vector<std::uint8_t>{0x00}, std::nullopt},
                      ReadCase{"plain", withCount(1, "1"), std::string("1")},
                      ReadCase{"multibyte", withCount(6, "a\xC3\xA9\xE2\x82\xAC"),
                               std::string("a\xC3\xA9\xE2\x82\xAC")},
                      ReadCase{"countBigEndian", withCount(0x0102, std::string(0x0102, 'x')), std::string(0x0102, 'x')},
                      ReadCase{"truncated", withCount(10, "abc"), std::nullopt},
                      ReadCase{"trailingBytesIgnored", withCount(2, "okMORE"), std::string("ok")},
                      ReadCase{"badUtf8", withCount(2, "\xC3\x28"), std::nullopt},
                      ReadCase{"overlongUtf8", withCount(2, "\xC0\xAF"), std::nullopt},
                      ReadCase{"surrogateUtf8", withCount(3, "\xED\xA0\x80"), std::nullopt},
                      ReadCase{"cutUtf8", withCount(2, "a\xE2"), std::nullopt},
                      ReadCase{"max65535", withCount(65535, std::string(65535, 'z')), std::string(65535, 'z')}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CountedTextWrite, RoundTripsUpToTheLimit) {
    test_support::TempFolder dir;
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{300}, kCountedTextMaxBytes}) {
        std::string text(size, 'q');
        ASSERT_TRUE(writeCountedText(dir.path(), "sub/t.ptx", text)) << size;
        EXPECT_EQ(readCountedText(dir.path(), "sub/t.ptx"), text) << size;
        // The two extra bytes are the count, so empty text still makes a file of 2 bytes.
        EXPECT_EQ(std::filesystem::file_size(dir.path() / "sub/t.ptx"), size + 2);
    }
}

TEST(CountedTextWrite, RefusesUnencodableTextAndKeepsTheOldFile) {
    test_support::TempFolder dir;
    ASSERT_TRUE(writeCountedText(dir.path(), "t.ptx", "old"));
    // 65536 does not fit in two bytes; cut to 16 bits it would become a count of 0.
    EXPECT_FALSE(writeCountedText(dir.path(), "t.ptx", std::string(65536, 'x')));
    EXPECT_FALSE(writeCountedText(dir.path(), "t.ptx", "bad\xFF"));
    EXPECT_EQ(readCountedText(dir.path(), "t.ptx"), std::string("old"));
    // No temporary files are left behind.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST(CountedTextWrite, WritesTheExactBytes) {
    test_support::TempFolder dir;
    ASSERT_TRUE(writeCountedText(dir.path(), "t.ptx", "\xC3\xA9t\xC3\xA9"));
    ReadResult r = readFileBytes(dir.path(), "t.ptx");
    ASSERT_EQ(r.status, ReadStatus::ok);
    // The count is 5 for three characters, since each accented letter takes two bytes.
    EXPECT_EQ(r.bytes, (std::vector<std::uint8_t>{0x00, 0x05, 0xC3, 0xA9, 't', 0xC3, 0xA9}));
}

TEST(CountedTextRead, RefusedNameReadsAsNoText) {
    test_support::TempFolder dir;
    // A name that leaves the folder gives no value, unlike a missing file, which gives empty text.
    EXPECT_EQ(readCountedText(dir.path(), "../t.ptx"), std::nullopt);
    EXPECT_FALSE(writeCountedText(dir.path(), "/tmp/t.ptx", "x"));
}

}  // namespace
}  // namespace lullen::platform
