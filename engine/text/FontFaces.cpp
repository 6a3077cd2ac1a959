/*
 * Opens font files for FreeType, HarfBuzz and Cairo and caches what it opened. FontFaces looks up
 * candidate files, loads each through face() and remembers the resulting lists, while a FontFace
 * keeps one HarfBuzz font per size. Faces are never dropped from the set, so the plain pointers in
 * those lists stay valid as long as it lives.
 */
#include "engine/text/FontFaces.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace lullen::engine {

FontFace::FontFace(FT_Library library, const std::string& path, int index) : path_(path), index_(index) {
    if (FT_New_Face(library, path.c_str(), index, &ft_) != 0) {
        ft_ = nullptr;
        return;
    }
    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) return;
    hbFace_ = hb_face_create(blob, static_cast<unsigned>(index));
    // Drops only this function's reference; the HarfBuzz face holds its own.
    hb_blob_destroy(blob);
    probe_ = hb_font_create(hbFace_);
    cairo_ = cairo_ft_font_face_create_for_ft_face(ft_, 0);
    // Cairo's caches may keep the face after this object: the FreeType face goes when Cairo's does.
    static const cairo_user_data_key_t key{};
    if (cairo_font_face_set_user_data(cairo_, &key, ft_, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); }) !=
        CAIRO_STATUS_SUCCESS) {
        // The callback was not registered, so the FreeType face must be freed by hand here.
        cairo_font_face_destroy(cairo_);
        cairo_ = nullptr;
        FT_Done_Face(ft_);
        ft_ = nullptr;
    }
}

// Exactly one side frees the FreeType face: Cairo's callback if cairo_ is set, otherwise this
// destructor.
FontFace::~FontFace() {
    for (auto& [scale, font] : sized_) hb_font_destroy(font);
    if (probe_) hb_font_destroy(probe_);
    if (hbFace_) hb_face_destroy(hbFace_);
    if (cairo_)
        cairo_font_face_destroy(cairo_);  // frees the FreeType face once Cairo holds it no more
    else if (ft_)
        FT_Done_Face(ft_);
}

bool FontFace::has(char32_t c) const {
    hb_codepoint_t glyph = 0;
    // Glyph 0 is the font's "missing" glyph, so it does not count.
    return probe_ && hb_font_get_nominal_glyph(probe_, c, &glyph) && glyph != 0;
}

hb_font_t* FontFace::font(double size) const {
    // Sizes are keyed by their integer scale: 16 pixels is 16384, and sizes that truncate to the
    // same scale share a font.
    const int scale = fontScale(size);
    auto it = sized_.find(scale);
    if (it != sized_.end()) return it->second;
    hb_font_t* f = hb_font_create(hbFace_);
    hb_font_set_scale(f, scale, scale);
    sized_.emplace(scale, f);
    return f;
}

namespace {

// One FreeType library for every face set of the run: Cairo's font cache may free faces after the set
// that made them is gone, so the library stays.
FT_Library sharedLibrary() {
    static FT_Library library = [] {
        FT_Library l = nullptr;
        return FT_Init_FreeType(&l) == 0 ? l : nullptr;
    }();
    return library;
}

}  // namespace

FontFaces::FontFaces() : library_(sharedLibrary()) {}

FontFaces::~FontFaces() = default;

FontFaces& FontFaces::shared() {
    static FontFaces faces;
    return faces;
}

const FontFace* FontFaces::face(const FontFile& f) {
    const std::string path = files_.fullPath(f);
    auto key = std::make_pair(path, f.index);
    auto it = faces_.find(key);
    // A face that failed to load is stored too, so its file is not tried again on every call.
    if (it == faces_.end()) it = faces_.emplace(key, std::make_unique<FontFace>(library_, path, f.index)).first;
    return it->second->loaded() ? it->second.get() : nullptr;
}

const std::vector<const FontFace*>& FontFaces::candidates(const std::string& script, const std::string& language,
                                                          bool bold, bool italic) {
    // Bold upright Latin in English gives "Latn\nen\n10". The returned reference holds until
    // setFolder() clears the lists.
    std::string key = script + '\n' + language + (bold ? "\n1" : "\n0") + (italic ? "1" : "0");
    auto it = candidates_.find(key);
    if (it != candidates_.end()) return it->second;
    std::vector<const FontFace*> faces;
    for (const FontFile& f : files_.candidates(script, language, bold, italic))
        if (const FontFace* loaded = face(f)) faces.push_back(loaded);
    return candidates_.emplace(std::move(key), std::move(faces)).first->second;
}

}  // namespace lullen::engine
