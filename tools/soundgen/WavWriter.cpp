// RIFF/WAVE writer; the file appears under its name only when it is complete.
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

namespace lullen::soundgen {
namespace {

// Writes a fixed 44-byte header followed by the samples, all through two helpers that emit the low
// byte first, as the format requires on any host. The data goes to a ".part" file beside the
// target, which is renamed once the stream is flushed and closed.
void put16(std::ofstream& out, std::uint16_t v) {
    char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, std::uint32_t v) {
    char b[4] = {static_cast<char>(v & 0xff), static_cast<char>((v >> 8) & 0xff), static_cast<char>((v >> 16) & 0xff),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}

}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    auto temp = file;
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk
        // and 8 for the data chunk's header make 36.
        put32(out, 36 + dataBytes);
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1);  // PCM
        put16(out, 1);  // mono
        put32(out, static_cast<std::uint32_t>(sampleRate));
        put32(out, static_cast<std::uint32_t>(sampleRate) * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, dataBytes);
        for (float s : samples) {
            long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
        // An earlier failed write leaves the stream in a failed state, so this one check covers
        // them too.
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

}  // namespace lullen::soundgen
