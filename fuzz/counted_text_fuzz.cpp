// Feeds arbitrary bytes to the length-counted file form as a file's contents.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/files/CountedTextFile.h"

using namespace lullen::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = decodeCountedText(std::span<const std::uint8_t>(data, size));
    if (!text) return 0;
    // A decoded text is valid UTF-8 within the count, so it encodes again, to the same leading bytes.
    const auto bytes = encodeCountedText(*text);
    if (!bytes || bytes->size() > size) __builtin_trap();
    for (std::size_t i = 0; i < bytes->size(); ++i)
        if ((*bytes)[i] != data[i]) __builtin_trap();
    if (decodeCountedText(*bytes) != text) __builtin_trap();
    return 0;
}
