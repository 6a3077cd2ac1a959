/*
 * Builds oversized or awkward answers in memory from nothing but a size, and for texts a route.
 * The PNG is put together by hand from chunks around a zlib stream, so a huge picture costs only
 * its compressed bytes. The text and JSON builders repeat a fixed pattern up to the length asked
 * for.
 */
#include "services/HostileAnswers.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

namespace lullen::services {

namespace {

void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}

// The length field counts the data alone, while the checksum covers the four type letters and the
// data, as PNG requires.
void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    put32(out, static_cast<std::uint32_t>(
                   crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

}  // namespace

std::string hugePng(int side) {
    // PNG allows no zero side, so 0 and negative values become 1.
    side = std::clamp(side, 1, 65535);
    std::string header;
    put32(header, static_cast<std::uint32_t>(side));
    put32(header, static_cast<std::uint32_t>(side));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace

    // The rows (a filter byte and `side` zero bytes each) are deflated a row at a time: the whole picture
    // is never held, here or anywhere but in a decoder that takes it.
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    const std::vector<Bytef> row(static_cast<std::size_t>(side) + 1, 0);
    std::string idat;
    std::vector<Bytef> out(1 << 16);
    // One turn more than there are rows: with side 2, turns 0 and 1 feed a row each, and turn 2
    // feeds nothing and finishes the stream.
    for (int y = 0; y <= side; ++y) {
        const bool last = y == side;
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        // A completely filled buffer may mean that more output is waiting, so deflate is called
        // again until it leaves room.
        do {
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            idat.append(reinterpret_cast<const char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

std::string longAnswer(const std::string& route, std::size_t bytes) {
    // Words, as a long notice would have them, so a layout can break its lines.
    std::string text;
    // The loop overshoots by at most 8 bytes, as the longest word has 9, so the text never has to
    // grow its storage.
    text.reserve(bytes + 16);
    static const char* const kWords[] = {"we ", "and ",  "our ",     "partners ", "use ", "cookies ",
                                         "to ", "show ", "adverts ", "that ",     "fit ", "you. "};
    for (std::size_t i = 0; text.size() < bytes; ++i) text += kWords[i % std::size(kWords)];
    text.resize(bytes);
    if (route == "cookie.privacy.php")
        return R"({"ans":true,"text_msg":")" + text +
               R"(","learn_more_msg":"Learn more","learn_more_link":"https://example.org/","okay_button_msg":"OK"})";
    if (route == "consent.php")
        return "onStart:' int_callback=0; int_iba=1; int_agree=1; goto=game;', popup_group:'first', "
               "txt_title:'text:\"" +
               text + "\"'";
    return R"({"text":")" + text + R"("})";
}

std::string nestedJson(std::size_t bytes) {
    // Half the bytes open and half close: 10 gives five of each, 11 also gives 10 bytes, and 0 or
    // 1 still gives "[]".
    const std::size_t depth = std::max<std::size_t>(1, bytes / 2);
    return std::string(depth, '[') + std::string(depth, ']');
}

}  // namespace lullen::services
