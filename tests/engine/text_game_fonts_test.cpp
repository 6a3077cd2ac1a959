// Text fields lay out in a font set of their own: every run takes the font the system's fonts give it,
// with the same glyphs and extents, in every script the game is written in and for texts outside them.
#include <gtest/gtest.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-font.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

#include "engine/text/TextField.h"
#include "engine/text/pango/PangoTextLayout.h"

using namespace lullen::engine;

namespace {

// The Pango layout of a field laid out by Pango.
PangoLayout* pangoOf(const TextField& field) {
    // The cast is to a reference, so a field laid out by another engine throws std::bad_cast here
    // instead of handing a null layout on. The layout stays the field's own: callers must not
    // unref it.
    return dynamic_cast<const PangoTextLayout&>(field.layout()).pangoLayout();
}

// Font file, face and glyphs of every run, and the layout's extents.
std::string describe(PangoLayout* layout) {
    std::string out;
    PangoRectangle logical;
    // Extents are whole Pango units, PANGO_SCALE to one unit of font size, so the text form is
    // exact and two layouts can be compared as strings without a tolerance.
    pango_layout_get_extents(layout, nullptr, &logical);
    out += std::to_string(logical.width) + "x" + std::to_string(logical.height) + "\n";
    PangoLayoutIter* it = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(it);
        // Pango ends a line with a null run. `continue` in a do-while goes to the condition, so
        // the iterator still moves on and the loop cannot stick here.
        if (!run) continue;
        FcPattern* p = pango_fc_font_get_pattern(PANGO_FC_FONT(run->item->analysis.font));
        FcChar8* file = nullptr;
        int index = 0;
        // The file name points into the font's pattern and is copied below; neither is freed here.
        FcPatternGetString(p, FC_FILE, 0, &file);
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        // The index tells apart the faces of one collection file, which share a path.
        out += std::string(reinterpret_cast<const char*>(file)) + ":" + std::to_string(index);
        for (int g = 0; g < run->glyphs->num_glyphs; ++g)
            out += " " + std::to_string(run->glyphs->glyphs[g].glyph) + "/" +
                   std::to_string(run->glyphs->glyphs[g].geometry.width);
        out += "\n";
    } while (pango_layout_iter_next_run(it));
    pango_layout_iter_free(it);
    return out;
}

// The same text laid out on the system's own font map.
std::string describeWithSystemFonts(const std::string& text, double size, bool bold, const std::string& language) {
    PangoLayout* layout = pango_layout_new(PangoTextLayout::systemContext());
    pango_layout_set_text(layout, text.c_str(), -1);
    pango_layout_set_single_paragraph_mode(layout, FALSE);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, "Noto Sans");
    // An absolute size is in device units, not points, so no resolution enters into it: 13 becomes
    // 13 * 1024 = 13312.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    PangoAttrList* attrs = pango_attr_list_new();
    // The list takes the attribute over, so it is not freed here. With no range set it covers the
    // whole text.
    pango_attr_list_insert(attrs, pango_attr_foreground_new(0, 0, 0));
    // Without a language no attribute is added, and the context's own language applies.
    if (!language.empty())
        pango_attr_list_insert(attrs, pango_attr_language_new(pango_language_from_string(language.c_str())));
    pango_layout_set_attributes(layout, attrs);
    pango_attr_list_unref(attrs);
    std::string d = describe(layout);
    g_object_unref(layout);
    return d;
}

// `language` is a tag such as "th"; an empty one means that none is set.
struct Case {
    const char* text;
    const char* language;
};

// Eleven texts, each regular and bold at two sizes, give 44 comparisons. One string holds font
// files, face indices, glyph numbers, advances and extents, so a difference in a single glyph
// fails the case and shows up in the message.
TEST(GameFonts, EveryRunTakesTheSystemsFontGlyphsAndExtents) {
    const Case cases[] = {
        {"Play again — “Done”!", ""},
        {"Ещё раз, ça va? Łódź, İstanbul", ""},
        {"เล่นอีกครั้ง ขอบคุณ 123", "th"},
        {"फिर से खेलें। धन्यवाद", "hi"},
        {"العب مرة أخرى، شكرًا", "ar"},
        {"もう一度遊ぶ、ありがとう。", "ja"},
        {"다시 하기 감사합니다", "ko"},
        {"再玩一次，谢谢！", "zh"},
        {"日本語 한국어 ไทย हिन्दी العربية", ""},
        // Outside the fields' font set: laid out in the system's fonts.
        {"ქართული ✓ 🙂 ᚠᚢᚦ", ""},
        {"Georgian ქართული in Thai text ไทย", "th"},
    };
    for (const Case& c : cases)
        for (bool bold : {false, true})
            for (double size : {13.0, 29.0}) {
                TextField field;
                field.setEngine(pangoTextEngine());
                field.setMultiline(true);
                field.setLanguage(c.language);
                TextFormat f;
                f.size = size;
                f.bold = bold;
                field.setDefaultTextFormat(f);
                field.setText(c.text);
                EXPECT_EQ(describe(pangoOf(field)), describeWithSystemFonts(c.text, size, bold, c.language))
                    << c.text << " bold " << bold << " size " << size;
            }
}

// Contexts are compared by address, which shows which font set laid the text out. The first
// context is kept so that the last step can prove a return to that same one, not to a newly made
// one.
TEST(GameFonts, ATextLeavingTheSetMovesToTheSystemsFontsAndBack) {
    TextField field;
    field.setEngine(pangoTextEngine());
    field.setMultiline(true);
    field.setText("Play");
    PangoContext* own = pango_layout_get_context(pangoOf(field));
    EXPECT_NE(own, PangoTextLayout::systemContext());
    field.setText("ქართული");
    EXPECT_EQ(pango_layout_get_context(pangoOf(field)), PangoTextLayout::systemContext());
    // This field was given no format, so the comparison also fixes its defaults: size 12, regular
    // weight, no language.
    EXPECT_EQ(describe(pangoOf(field)), describeWithSystemFonts("ქართული", 12, false, ""));
    field.setText("Play");
    EXPECT_EQ(pango_layout_get_context(pangoOf(field)), own);
}

}  // namespace
