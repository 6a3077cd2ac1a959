/*
 * Turns one item into glyphs with HarfBuzz and reads the face measures that go with them. Font
 * values are taken as 1/1024 pixels; glyph advances and offsets are rounded to whole pixels, while
 * ascent, descent and baseline heights keep their fractions. The shaping buffer lives only within
 * one call, so the glyphs are copied out before it is destroyed.
 */
#include "engine/text/TextShaping.h"

#include <hb-ot.h>
#include <hb.h>

#include <cmath>

#include "engine/text/FontFaces.h"

namespace lullen::engine {

namespace {

// Positions in 1/1024 pixels rounded to whole pixels.
double rounded(hb_position_t p) { return std::floor((p + 512) / 1024.0); }

}  // namespace

double dominantBaseline(const FontFace& face, double size, const std::string& lineScript, const std::string& runScript,
                        const std::string& language) {
    const hb_ot_layout_baseline_tag_t tag =
        hb_ot_layout_get_horizontal_baseline_tag_for_script(hb_script_from_string(lineScript.c_str(), -1));
    // Heights are measured from the roman baseline, so it needs no lookup in the font.
    if (tag == HB_OT_LAYOUT_BASELINE_TAG_ROMAN) return 0;
    hb_tag_t scripts[3], languages[3];
    unsigned scriptCount = 3, languageCount = 3;
    hb_ot_tags_from_script_and_language(hb_script_from_string(runScript.c_str(), -1),
                                        hb_language_from_string(language.empty() ? "und" : language.c_str(), -1),
                                        &scriptCount, scripts, &languageCount, languages);
    hb_position_t p = 0;
    hb_ot_layout_get_baseline_with_fallback(face.font(size), tag, HB_DIRECTION_LTR,
                                            scriptCount ? scripts[0] : HB_TAG_NONE,
                                            languageCount ? languages[0] : HB_TAG_NONE, &p);
    return p / 1024.0;
}

void faceExtents(const FontFace& face, double size, double& ascent, double& descent) {
    hb_font_extents_t e{};
    hb_font_get_h_extents(face.font(size), &e);
    ascent = e.ascender / 1024.0;
    // HarfBuzz gives the descender as negative below the baseline: -3072 becomes 3.
    descent = -e.descender / 1024.0;
}

ShapedRun shapeItem(const TextItem& item, std::string_view text, std::size_t paragraphStart, std::size_t paragraphEnd,
                    const std::string& language) {
    ShapedRun run;
    run.item = item;
    // Without a face the run keeps its item but has no glyphs and zero width and heights.
    if (!item.face) return run;
    faceExtents(*item.face, item.size, run.ascent, run.descent);
    hb_buffer_t* buf = hb_buffer_create();
    const char* para = text.data() + paragraphStart;
    // Offsets and clusters are relative to `para`: with a paragraph at 10 and an item at 14,
    // HarfBuzz gets offset 4 and reports cluster 4, which becomes 14 again below.
    hb_buffer_add_utf8(buf, para, static_cast<int>(paragraphEnd - paragraphStart),
                       static_cast<unsigned>(item.start - paragraphStart), static_cast<int>(item.end - item.start));
    hb_buffer_set_direction(buf, item.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, hb_script_from_string(item.script.c_str(), -1));
    if (!language.empty() && language != "root")
        hb_buffer_set_language(buf, hb_language_from_string(language.c_str(), -1));
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    if (item.start == paragraphStart) flags |= HB_BUFFER_FLAG_BOT;
    if (item.end == paragraphEnd) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buf, static_cast<hb_buffer_flags_t>(flags));
    hb_shape(item.face->font(item.size), buf, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
        ShapedGlyph sg;
        sg.id = info[g].codepoint;
        sg.advance = rounded(pos[g].x_advance);
        sg.xOffset = rounded(pos[g].x_offset);
        // HarfBuzz's y goes up and ours down; the sign changes after rounding, so 512 gives -1,
        // where rounding -512 would give 0.
        sg.yOffset = -rounded(pos[g].y_offset);
        sg.cluster = paragraphStart + info[g].cluster;
        // Summing the rounded advances keeps the width equal to where the last glyph's advance
        // ends.
        run.width += sg.advance;
        run.glyphs.push_back(sg);
    }
    hb_buffer_destroy(buf);
    return run;
}

}  // namespace lullen::engine
