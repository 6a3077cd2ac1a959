// Feeds arbitrary bytes to a text field laid out by the engine of our own: a language (one of the game's
// or garbage), a box, wrap flags and range formats come from the first bytes, the rest is the text (plain
// or simple HTML, valid UTF-8 or not). Every query and a paint must then run and stay sane.
#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/text/TextField.h"
#include "game/localization/Languages.h"

using namespace lullen::engine;

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}

/// Reads the input's header bytes in turn (zeros once they run out).
struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    std::uint8_t byte() {
        if (n == 0) return 0;
        --n;
        return *p++;
    }
    int number() { return static_cast<std::int8_t>(byte()) * 4; }  // covers negatives and past-the-end
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in{data, size};
    const std::uint8_t lang = in.byte();
    std::string language;
    if (lang < lullen::game::kLanguageCount) {
        language = lullen::game::kLanguages[lang].iconLabel;
    } else if (lang < 200) {
        const int len = lang % 6;
        for (int i = 0; i < len; ++i) language += static_cast<char>(in.byte());
    }
    const std::uint8_t flags = in.byte();
    const double width = 1 + in.byte() * 2;
    const double fontSize = (in.byte() % 64) + 1;
    const int spans = in.byte() % 4;
    struct Span {
        int begin, end;
        TextFormat fmt;
    };
    Span ranges[4];
    for (int i = 0; i < spans; ++i) {
        ranges[i].begin = in.number();
        ranges[i].end = in.number();
        const std::uint8_t f = in.byte();
        if (f & 1) ranges[i].fmt.size = (f >> 2) + ((f & 2) ? -8 : 0);
        if (f & 2) ranges[i].fmt.bold = true;
        if (f & 4) ranges[i].fmt.italic = true;
        if (f & 8) ranges[i].fmt.color = 0xff0000u * f;
        if (f & 16) ranges[i].fmt.align = static_cast<TextAlign>(f % 3);
        if (f & 32) ranges[i].fmt.font = (f & 64) ? "Noto Serif" : "no such font";
    }
    const std::string text(reinterpret_cast<const char*>(in.p), in.n);

    TextField t;
    t.setEngine(ownTextEngine());
    t.setLanguage(language);
    t.setBoxSize(width, 60);
    TextFormat base;
    base.size = fontSize;
    t.setDefaultTextFormat(base);
    t.setMultiline(flags & 1);
    t.setWordWrap(flags & 2);
    if (flags & 4) {
        t.setHtmlText(text);
    } else {
        t.setText(text);
        if (flags & 8) t.appendText(text.substr(0, 16));
    }
    for (int i = 0; i < spans; ++i) t.setTextFormat(ranges[i].fmt, ranges[i].begin, ranges[i].end);

    const double w = t.textWidth(), h = t.textHeight();
    check(std::isfinite(w) && std::isfinite(h) && w >= 0 && h >= 0);
    const int lines = t.numLines();
    check(lines >= 0);
    const int n = t.length();
    check(n >= 0);
    for (int i = -2; i <= n + 1; ++i) {
        const Rect r = t.getCharBoundaries(i);
        if (i < 0 || i >= n) check(r.empty());
        (void)t.getTextFormat(i);
    }
    (void)t.inkBounds();
    std::string event;
    for (double x : {0.0, 3.0, width / 2, width - 1})
        for (double y : {0.0, 5.0, 20.0}) (void)t.linkAt({x, y}, event);
    (void)t.linkAt({NAN, NAN}, event);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 48, 24);
    cairo_t* cr = cairo_create(surface);
    t.paintContent(cr);
    check(cairo_status(cr) == CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
