#pragma once
// Character formats of text fields; unset members leave the text's existing format alone.
#include <cstdint>
#include <optional>
#include <string>

namespace lullen::engine {

/// Horizontal alignment of a paragraph.
enum class TextAlign { Left, Center, Right };

/// A (partial) text format.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<std::uint32_t> color;  ///< 0xRRGGBB
    std::optional<TextAlign> align;

    /// This format with `over`'s set members taking precedence.
    TextFormat merged(const TextFormat& over) const {
        TextFormat r = *this;
        if (over.font) r.font = over.font;
        if (over.size) r.size = over.size;
        if (over.bold) r.bold = over.bold;
        if (over.italic) r.italic = over.italic;
        if (over.color) r.color = over.color;
        if (over.align) r.align = over.align;
        return r;
    }
    bool operator==(const TextFormat&) const = default;
};

}  // namespace lullen::engine
