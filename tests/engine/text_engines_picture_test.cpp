// Both text engines draw the same picture of a text in each script the game is written in, pixel for
// pixel: the same glyphs of the same faces at the same places, rasterised by the same Cairo.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/text/TextField.h"
#include "engine/text/pango/PangoTextLayout.h"

using namespace lullen::engine;

namespace {

struct Case {
    const char* name;
    const char* text;
    const char* language;
};

// The field drawn on white; the caller destroys the surface.
cairo_surface_t* draw(const TextEngine& engine, const Case& c) {
    TextField field;
    field.setEngine(engine);
    field.setMultiline(true);
    field.setLanguage(c.language);
    field.setBoxSize(420, 90);
    TextFormat f;
    f.size = 26;
    f.bold = true;
    f.color = 0x3A2A5C;
    f.align = TextAlign::Center;
    field.setDefaultTextFormat(f);
    field.setText(c.text);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 90);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    field.paintContent(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    return s;
}

TEST(TextEnginePictures, EveryScriptDrawsAlike) {
    const Case cases[] = {
        {"latin", "Play again — Łódź, ça va?", ""}, {"cyrillic", "Играть ещё раз!", ""},
        {"arabic", "العب مرة أخرى، 123", "ar"},     {"thai", "เล่นอีกครั้ง ขอบคุณ", "th"},
        {"devanagari", "फिर से खेलें। धन्यवाद", "hi"},   {"japanese", "もう一度遊ぶ、ありがとう。", "ja"},
        {"korean", "다시 하기\n감사합니다", "ko"},  {"chinese", "再玩一次，谢谢！", "zh"},
    };
    for (const Case& c : cases) {
        cairo_surface_t* pango = draw(pangoTextEngine(), c);
        cairo_surface_t* own = draw(ownTextEngine(), c);
        const std::string out = std::string(LULLEN_BINARY_DIR) + "/text-engines-" + c.name;
        cairo_surface_write_to_png(pango, (out + "-pango.png").c_str());
        cairo_surface_write_to_png(own, (out + "-own.png").c_str());
        const unsigned char* a = cairo_image_surface_get_data(pango);
        const unsigned char* b = cairo_image_surface_get_data(own);
        const int bytes = cairo_image_surface_get_stride(pango) * 90;
        int inked = 0, off = 0;
        for (int i = 0; i < bytes; ++i) {
            if (a[i] < 250) ++inked;
            if (a[i] != b[i]) ++off;
        }
        EXPECT_GT(inked, 1000) << c.name;
        EXPECT_EQ(off, 0) << c.name << ": " << off << " bytes differ of " << inked << " inked";
        cairo_surface_destroy(pango);
        cairo_surface_destroy(own);
    }
}

}  // namespace
