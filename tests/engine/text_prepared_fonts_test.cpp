// Fonts prepared on a worker: the context it made is the one every field then uses, and texts lay out
// with it as with a context made on the main thread. (Each test runs in a process of its own, so the
// shared context is fresh in each.)
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "engine/text/TextField.h"

namespace lullen::engine {
namespace {

const std::vector<std::string> kSamples = {"english", "русский", "中文", "日本語", "ภาษาไทย", "العربية"};

TextFormat buttonFormat() {
    TextFormat f;
    f.size = 12;
    f.bold = true;
    return f;
}

// The width of `text` laid out in `format` by a context made here, on the calling thread.
double widthOnThisThread(const std::string& text, const TextFormat& format) {
    PangoFontMap* map = pango_cairo_font_map_new();
    PangoContext* c = pango_font_map_create_context(map);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(c, o);
    cairo_font_options_destroy(o);
    PangoLayout* layout = pango_layout_new(c);
    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, format.font.value_or("Noto Sans").c_str());
    pango_font_description_set_absolute_size(fd, *format.size * PANGO_SCALE);
    pango_font_description_set_weight(fd, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_text(layout, text.c_str(), -1);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    g_object_unref(c);
    g_object_unref(map);
    return logical.width / double(PANGO_SCALE);
}

TEST(PreparedFonts, FieldsUseTheWorkersContextAndLayOutAsWithoutIt) {
    TextField::prepareFonts(kSamples, buttonFormat());
    PangoContext* prepared = TextField::sharedPangoContext();
    ASSERT_NE(prepared, nullptr);
    TextField::prepareFonts(kSamples, buttonFormat());  // the context exists: nothing more happens
    EXPECT_EQ(TextField::sharedPangoContext(), prepared);

    for (const auto& text : kSamples) {
        TextField t;
        t.setDefaultTextFormat(buttonFormat());
        t.setText(text);
        EXPECT_GT(t.textWidth(), 0) << text;
        EXPECT_DOUBLE_EQ(t.textWidth(), widthOnThisThread(text, buttonFormat())) << text;
    }
}

TEST(PreparedFonts, AContextMadeFirstOnTheMainThreadIsKept) {
    PangoContext* first = TextField::sharedPangoContext();
    TextField::prepareFonts(kSamples, buttonFormat());
    EXPECT_EQ(TextField::sharedPangoContext(), first);
    TextField t;
    t.setText("english");
    EXPECT_GT(t.textWidth(), 0);
}

}  // namespace
}  // namespace lullen::engine
