// Parsing and painting the art: every art file read from its text and painted once at its natural
// size, by the game's SVG renderer and by the reference renderer (librsvg) it replaced.
#include <benchmark/benchmark.h>
#include <librsvg/rsvg.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SvgDrawing.h"

namespace {

namespace fs = std::filesystem;
using lullen::engine::Rect;
using lullen::engine::SvgDrawing;

// One art file held in memory: its path, its SVG source and the bounds its drawing reports, so the
// timed loops can parse and size surfaces without going back to disk.
struct Art {
    std::string name, text;
    Rect box;
};

// The file walk and one parse per file for its bounds happen on the first call; the static vector
// then serves every benchmark, so the references they take stay valid.
const std::vector<Art>& art() {
    static const std::vector<Art> files = [] {
        std::vector<Art> out;
        for (const auto& e : fs::recursive_directory_iterator(fs::path(LULLEN_SOURCE_DIR) / "assets" / "art")) {
            if (e.path().extension() != ".svg") continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            out.push_back({e.path().string(), ss.str(), SvgDrawing::parse(ss.str(), e.path().string())->bounds()});
        }
        return out;
    }();
    return files;
}

// Shifts the origin so the box's top-left corner falls on pixel (0, 0): a box starting at (-10, 5)
// is translated by (10, -5). The caller destroys the context.
cairo_t* contextFor(cairo_surface_t* s, const Rect& box) {
    cairo_t* cr = cairo_create(s);
    cairo_translate(cr, -box.x, -box.y);
    return cr;
}

// Rounds up so a fractional edge keeps its pixels: a box 10.2 wide gets 11 columns. The caller
// destroys the surface.
cairo_surface_t* surfaceFor(const Rect& box) {
    return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(std::ceil(box.width)), int(std::ceil(box.height)));
}

void BM_ParseAndPaintAllArt_Ours(benchmark::State& state) {
    for (auto _ : state) {
        for (const Art& a : art()) {
            // Parsed anew for each file in each iteration, so the time covers parsing as well as
            // painting.
            auto d = SvgDrawing::parse(a.text, a.name);
            cairo_surface_t* s = surfaceFor(a.box);
            cairo_t* cr = contextFor(s, a.box);
            d->paint(cr);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }
    }
    state.counters["files"] = double(art().size());
}
BENCHMARK(BM_ParseAndPaintAllArt_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseAndPaintAllArt_Reference(benchmark::State& state) {
    for (auto _ : state) {
        for (const Art& a : art()) {
            RsvgHandle* h =
                rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(a.text.data()), a.text.size(), nullptr);
            cairo_surface_t* s = surfaceFor(a.box);
            cairo_t* cr = contextFor(s, a.box);
            // The viewport is in the translated coordinates, so its corner also lands on pixel (0,
            // 0) and both renderers fill the same surface area.
            RsvgRectangle vp{a.box.x, a.box.y, a.box.width, a.box.height};
            rsvg_handle_render_document(h, cr, &vp, nullptr);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
            // Drops the only reference held here, so no handle outlives its file's turn.
            g_object_unref(h);
        }
    }
}
BENCHMARK(BM_ParseAndPaintAllArt_Reference)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Parsing alone, and what the parsed form of all the art holds (it is kept for each drawing's life).
void BM_ParseAllArt_Ours(benchmark::State& state) {
    std::size_t bytes = 0, text = 0;
    for (auto _ : state) {
        // Cleared on each iteration, so the counters describe one pass over the art, however many
        // iterations run.
        bytes = text = 0;
        for (const Art& a : art()) {
            auto d = SvgDrawing::parse(a.text, a.name);
            bytes += d->document().bytes();
            text += a.text.size();
        }
    }
    state.counters["parsed_kb"] = double(bytes) / 1024;
    state.counters["text_kb"] = double(text) / 1024;
}
BENCHMARK(BM_ParseAllArt_Ours)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
