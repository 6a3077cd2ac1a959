#pragma once
// Loaded font faces of the own text engine: each file read once into a FreeType face (for Cairo's
// drawing) and a HarfBuzz face (for shaping and metrics), kept for the run.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/FontFiles.h"

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_face_t hb_face_t;
typedef struct hb_font_t hb_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace lullen::engine {

/// One face of a font file, shaped by HarfBuzz and drawn by Cairo.
class FontFace {
public:
    FontFace(FT_Library library, const std::string& path, int index);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Whether the file could be read.
    bool loaded() const { return hbFace_ && cairo_; }
    /// Whether the face has a glyph for a code point.
    bool has(char32_t c) const;
    /// A HarfBuzz font at `size` (pixels), positions in 1/1024 pixels; owned by the face.
    hb_font_t* font(double size) const;
    /// The face for Cairo (owned by the face).
    cairo_font_face_t* cairoFace() const { return cairo_; }
    /// The file it came from.
    const std::string& path() const { return path_; }
    int index() const { return index_; }

private:
    std::string path_;
    int index_;
    FT_Face ft_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* probe_ = nullptr;
    cairo_font_face_t* cairo_ = nullptr;
    mutable std::map<int, hb_font_t*> sized_;
};

/// The faces loaded so far, over a table of font files.
class FontFaces {
public:
    FontFaces();
    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    /// The faces every own-engine layout of this run uses.
    static FontFaces& shared();

    FontFiles& files() { return files_; }
    /// Changes the folder the files are read from (faces loaded already stay).
    void setFolder(std::string folder) {
        files_.setFolder(std::move(folder));
        candidates_.clear();
    }
    /// The face of a table entry, loaded on first use; null when the file cannot be read.
    const FontFace* face(const FontFile& f);
    /// The faces of FontFiles::candidates that could be read, in order (remembered per key).
    const std::vector<const FontFace*>& candidates(const std::string& script, const std::string& language, bool bold,
                                                   bool italic);

private:
    FT_Library library_ = nullptr;
    FontFiles files_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::map<std::string, std::vector<const FontFace*>> candidates_;
};

/// The largest font size laid out, in pixels: a larger one is laid out at this size.
inline constexpr double kMaxFontSize = 2048;
/// A format's size as it is laid out: 0 for a negative or undefined one, at most kMaxFontSize.
inline double usableFontSize(double size) { return size > 0 ? std::min(size, kMaxFontSize) : 0; }
/// The size in 1/1024 pixels HarfBuzz fonts are scaled to.
inline int fontScale(double size) { return static_cast<int>(usableFontSize(size) * 1024); }

}  // namespace lullen::engine
