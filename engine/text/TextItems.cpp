/*
 * Cuts one paragraph into runs that can each be shaped on their own. The bytes are decoded into a
 * list of characters that remember their offsets, then separate passes over that list settle bidi
 * levels, scripts and faces, and the last pass joins neighbours that agree. Formats are looked up
 * by byte offset, so they must come from the same content's text. The resulting items point at
 * faces they do not own.
 */
#include "engine/text/TextItems.h"

#include <fribidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/text/FontFaces.h"

namespace lullen::engine {

// Needs `i` inside `s`. A byte that breaks a sequence is not consumed, so the next call starts on
// it.
char32_t decodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i++]);
    if (b0 < 0x80) return b0;
    // E2 82 AC: the lead byte gives n = 2 and keeps its low four bits (2), then 2 * 64 + 2 = 130
    // and 130 * 64 + 44 = 8364, U+20AC. A stray continuation byte gives n = 0.
    const int n = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : 0;
    if (n == 0) return 0xFFFD;
    char32_t c = b0 & (0x3F >> n);
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    }
    return c;
}

std::vector<TextFormat> characterFormats(const TextLayoutContent& content) {
    TextFormat base;
    base.font = content.family;
    base.size = content.size;
    base.bold = content.bold;
    base.italic = false;
    base.color = content.color;
    std::vector<TextFormat> out(content.text.size(), base);
    for (const TextSpan& s : content.spans)
        for (std::size_t b = s.begin; b < s.end && b < out.size(); ++b) out[b] = out[b].merged(s.format);
    // A negative, undefined or huge size would give lines negative heights or overflow the fonts' scales.
    for (TextFormat& f : out) f.size = usableFontSize(*f.size);
    return out;
}

namespace {

struct Char {
    std::size_t at;  // byte offset in the layout's text
    char32_t c;
    std::string script;
    const FontFace* face = nullptr;
};

bool inheritsScript(UScriptCode s) { return s == USCRIPT_COMMON || s == USCRIPT_INHERITED || s == USCRIPT_UNKNOWN; }

// Characters that never choose a face: spaces, controls, format characters and variation selectors.
bool keepsFace(char32_t c) {
    // Variation selectors have the category of marks, so they are listed by range. U+1680 is a
    // space with a visible stroke and therefore needs a face that draws it.
    const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
    return type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_SURROGATE || type == U_LINE_SEPARATOR ||
           type == U_PARAGRAPH_SEPARATOR || (type == U_SPACE_SEPARATOR && c != 0x1680) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace

ParagraphItems itemizeParagraph(const TextLayoutContent& content, const std::vector<TextFormat>& formats,
                                std::size_t from, std::size_t to, FontFaces& faces) {
    ParagraphItems out;
    std::vector<Char> chars;
    const std::string_view text(content.text);
    for (std::size_t i = from; i < to;) {
        const std::size_t at = i;
        // Cutting the view at `to` keeps a broken sequence at the paragraph's end from taking
        // bytes that follow it.
        chars.push_back({at, decodeUtf8(text.substr(0, to), i), {}, nullptr});
    }
    if (chars.empty()) return out;

    // Bidi levels.
    std::vector<FriBidiChar> u(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k) u[k] = chars[k].c;
    const auto n = static_cast<FriBidiStrIndex>(u.size());
    std::vector<FriBidiCharType> types(u.size());
    std::vector<FriBidiBracketType> brackets(u.size());
    std::vector<FriBidiLevel> levels(u.size(), 0);
    fribidi_get_bidi_types(u.data(), n, types.data());
    fribidi_get_bracket_types(u.data(), n, types.data(), brackets.data());
    // Starts neutral so that FriBidi takes the direction from the text and writes it back here,
    // for the base level below.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    out.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;

    // Scripts: a character of no script of its own takes the one before it, or at the start the first after.
    std::vector<UScriptCode> scripts(chars.size(), USCRIPT_COMMON);
    for (std::size_t k = 0; k < chars.size(); ++k) {
        UErrorCode status = U_ZERO_ERROR;
        scripts[k] = uscript_getScript(static_cast<UChar32>(chars[k].c), &status);
    }
    UScriptCode last = USCRIPT_COMMON;
    // In "(a) b" the opening bracket has nothing before it and stays common here, while ")" and
    // the space take Latin; the backward pass then gives the bracket Latin as well.
    for (std::size_t k = 0; k < chars.size(); ++k) {
        if (inheritsScript(scripts[k]))
            scripts[k] = last;
        else
            last = scripts[k];
    }
    last = USCRIPT_COMMON;
    for (std::size_t k = chars.size(); k-- > 0;) {
        if (scripts[k] == USCRIPT_COMMON || scripts[k] == USCRIPT_INHERITED)
            scripts[k] = last;
        else
            last = scripts[k];
    }
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char* name =
            scripts[k] == USCRIPT_COMMON || scripts[k] == USCRIPT_INHERITED || scripts[k] == USCRIPT_UNKNOWN
                ? "Zyyy"
                : uscript_getShortName(scripts[k]);
        chars[k].script = name ? name : "Zyyy";
    }

    // Faces: the first candidate that has the character; spaces and controls stay in the face before.
    const std::vector<const FontFace*>* list = nullptr;  // of the character before, most often this one's
    const std::string* listScript = nullptr;
    bool listBold = false, listItalic = false;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        if (keepsFace(chars[k].c)) continue;
        const TextFormat& f = formats[chars[k].at];
        const bool bold = f.bold.value_or(false), italic = f.italic.value_or(false);
        // The lookup is repeated only when script, weight or slant changes. `listScript` points
        // into `chars`, which must not grow during this loop.
        if (!list || *listScript != chars[k].script || listBold != bold || listItalic != italic) {
            list = &faces.candidates(chars[k].script, content.language, bold, italic);
            listScript = &chars[k].script;
            listBold = bold;
            listItalic = italic;
        }
        const auto& candidates = *list;
        for (const FontFace* face : candidates)
            if (face->has(chars[k].c)) {
                chars[k].face = face;
                break;
            }
        // No candidate has the character: the first one still takes it, so that it does not fall
        // to a neighbour's face in the passes below.
        if (!chars[k].face && !candidates.empty()) chars[k].face = candidates.front();
    }
    const FontFace* prev = nullptr;
    for (auto& ch : chars) {
        if (!ch.face) ch.face = prev;
        prev = ch.face;
    }
    const FontFace* next = nullptr;
    for (std::size_t k = chars.size(); k-- > 0;) {
        if (!chars[k].face) chars[k].face = next;
        next = chars[k].face;
    }
    for (auto& ch : chars)
        if (!ch.face) {
            // Reached only when no character of the paragraph got a face, as in one made only of
            // spaces.
            const TextFormat& f = formats[ch.at];
            ch.face = faces.face(faces.files().primary(f.bold.value_or(false), f.italic.value_or(false)));
        }

    for (std::size_t k = 0; k < chars.size(); ++k) {
        const double size = formats[chars[k].at].size.value_or(content.size);
        // Each item ends where the next character starts, so the items cover [from, to) without
        // gaps.
        const std::size_t end = k + 1 < chars.size() ? chars[k + 1].at : to;
        if (!out.items.empty()) {
            TextItem& it = out.items.back();
            // Colour is not compared, so a change of colour alone does not split a run, and
            // ligatures can form across it. Bold counts only through the face it led to.
            if (it.level == levels[k] && it.script == chars[k].script && it.face == chars[k].face && it.size == size) {
                it.end = end;
                continue;
            }
        }
        out.items.push_back({chars[k].at, end, levels[k], chars[k].script, chars[k].face, size});
    }
    return out;
}

}  // namespace lullen::engine
