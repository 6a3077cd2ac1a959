#pragma once
// Itemising a paragraph for the own text engine: runs of one bidi level, one script and one font face
// at one size, each shaped alone.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextLayout.h"

namespace lullen::engine {

class FontFace;
class FontFaces;

/// One run of a paragraph (bytes of the layout's text).
struct TextItem {
    std::size_t start = 0, end = 0;
    int level = 0;       ///< bidi embedding level (odd: right to left)
    std::string script;  ///< ISO 15924 code of the run's script
    const FontFace* face = nullptr;
    double size = 12;
};

/// A paragraph's runs in logical order, and its base level.
struct ParagraphItems {
    std::vector<TextItem> items;
    int baseLevel = 0;
};

/// The format of every byte's character: the content's base with its spans laid over it in order.
std::vector<TextFormat> characterFormats(const TextLayoutContent& content);

/// Itemises the bytes [from, to) of `content.text` (one paragraph, no line end inside) with the
/// characters' formats `formats`: bidi levels by FriBidi (base direction from the first strong
/// character), scripts by ICU (punctuation and marks take their neighbours' script), and for each
/// character the first face of the table that has it (spaces and controls stay in the face before).
ParagraphItems itemizeParagraph(const TextLayoutContent& content, const std::vector<TextFormat>& formats,
                                std::size_t from, std::size_t to, FontFaces& faces);

/// Decodes one UTF-8 code point at `i` (advancing it); U+FFFD for a malformed sequence.
char32_t decodeUtf8(std::string_view s, std::size_t& i);

}  // namespace lullen::engine
