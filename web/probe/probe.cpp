// A probe of the browser build's libraries: SDL2 with its OpenGL ES 2 renderer (WebGL), a Cairo
// picture with a filled curve and HarfBuzz-shaped text drawn through Cairo's FreeType backend,
// shown as an SDL texture from the browser's animation-frame loop.
#include <SDL.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <emscripten.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;

/// One font: its FreeType face, the HarfBuzz font over it and the Cairo face for drawing.
struct Font {
    FT_Face face = nullptr;
    hb_font_t* hb = nullptr;
    cairo_font_face_t* cairo = nullptr;
};

/// Everything the frame callback needs.
struct Probe {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    cairo_surface_t* surface = nullptr;
    FT_Library ft = nullptr;
    Font latin;
    Font arabic;
    int frame = 0;
};

bool LoadFont(Probe& p, const char* path, Font& font) {
    if (FT_New_Face(p.ft, path, 0, &font.face) != 0) {
        std::fprintf(stderr, "probe: cannot open %s\n", path);
        return false;
    }
    font.hb = hb_ft_font_create_referenced(font.face);
    font.cairo = cairo_ft_font_face_create_for_ft_face(font.face, 0);
    return true;
}

/// Shapes text with HarfBuzz and draws its glyphs with Cairo at (x, y); returns the advance.
double ShowShaped(cairo_t* cr, const Font& font, double size, const std::string& text, hb_direction_t direction,
                  hb_script_t script, const char* language, double x, double y) {
    // HarfBuzz's advances follow the FreeType face's size, which must be the size Cairo draws at.
    FT_Set_Char_Size(font.face, 0, static_cast<FT_F26Dot6>(size * 64), 72, 72);
    hb_ft_font_changed(font.hb);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text.c_str(), static_cast<int>(text.size()), 0, -1);
    hb_buffer_set_direction(buffer, direction);
    hb_buffer_set_script(buffer, script);
    hb_buffer_set_language(buffer, hb_language_from_string(language, -1));
    hb_shape(font.hb, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    std::vector<cairo_glyph_t> glyphs(count);
    double pen = x;
    for (unsigned i = 0; i < count; ++i) {
        glyphs[i].index = info[i].codepoint;
        glyphs[i].x = pen + pos[i].x_offset / 64.0;
        glyphs[i].y = y - pos[i].y_offset / 64.0;
        pen += pos[i].x_advance / 64.0;
    }
    cairo_set_font_face(cr, font.cairo);
    cairo_set_font_size(cr, size);
    cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    hb_buffer_destroy(buffer);
    return pen - x;
}

void Draw(Probe& p) {
    cairo_t* cr = cairo_create(p.surface);
    cairo_set_source_rgb(cr, 0.99, 0.95, 0.88);
    cairo_paint(cr);

    // A filled and stroked curve: every curve goes through the spline decomposer.
    const double sway = 30 * std::sin(p.frame / 20.0);
    cairo_move_to(cr, 60, 300);
    cairo_curve_to(cr, 160, 120 + sway, 320, 120 - sway, 420, 300);
    cairo_curve_to(cr, 320, 360, 160, 360, 60, 300);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.95, 0.55, 0.6);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.45, 0.2, 0.3);
    cairo_set_line_width(cr, 6);
    const double dash[] = {18, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_arc(cr, 520, 130, 60, 0, 2 * M_PI);
    cairo_set_source_rgb(cr, 0.4, 0.7, 0.9);
    cairo_fill(cr);

    cairo_set_source_rgb(cr, 0.15, 0.15, 0.25);
    ShowShaped(cr, p.latin, 34, "Hello from Lullen: office, fjord", HB_DIRECTION_LTR, HB_SCRIPT_LATIN, "en", 24, 60);
    ShowShaped(cr, p.arabic, 34, "مرحبا بالعالم", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC, "ar", 24, 110);
    char line[64];
    std::snprintf(line, sizeof line, "frame %d", p.frame);
    ShowShaped(cr, p.latin, 22, line, HB_DIRECTION_LTR, HB_SCRIPT_LATIN, "en", 24, 380);
    cairo_destroy(cr);
    cairo_surface_flush(p.surface);
}

void Frame(void* arg) {
    Probe& p = *static_cast<Probe*>(arg);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {}
    Draw(p);
    // Cairo's ARGB32 is premultiplied native-endian ARGB, which SDL calls ARGB8888.
    SDL_UpdateTexture(p.texture, nullptr, cairo_image_surface_get_data(p.surface),
                      cairo_image_surface_get_stride(p.surface));
    SDL_RenderClear(p.renderer);
    SDL_RenderCopy(p.renderer, p.texture, nullptr, nullptr);
    SDL_RenderPresent(p.renderer);
    ++p.frame;
    if (p.frame <= 2 || p.frame % 10 == 0) {
        SDL_RendererInfo info;
        SDL_GetRendererInfo(p.renderer, &info);
        EM_ASM(
            {
                document.getElementById('status').textContent =
                    'renderer ' + UTF8ToString($0) + ', frame ' + $1 + ', cairo ' + UTF8ToString($2);
            },
            info.name, p.frame, cairo_version_string());
    }
}

}  // namespace

int main() {
    static Probe p;
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "probe: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    p.window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    p.renderer = SDL_CreateRenderer(p.window, -1, SDL_RENDERER_ACCELERATED);
    if (p.window == nullptr || p.renderer == nullptr) {
        std::fprintf(stderr, "probe: no renderer: %s\n", SDL_GetError());
        return 1;
    }
    p.texture = SDL_CreateTexture(p.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
    p.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    if (FT_Init_FreeType(&p.ft) != 0 || !LoadFont(p, "/fonts/NotoSans-Regular.ttf", p.latin) ||
        !LoadFont(p, "/fonts/NotoSansArabic-Regular.ttf", p.arabic)) {
        return 1;
    }
    std::printf("probe: started\n");
    // A frame rate of 0 asks for the browser's animation-frame callback.
    emscripten_set_main_loop_arg(Frame, &p, 0, 1);
    return 0;
}
