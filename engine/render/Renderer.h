#pragma once
// Composes a stage with an SDL renderer. Each object's own drawing (and, for an object with
// filters, its whole subtree) is rasterised with Cairo into a texture cached per object, content
// version and quantised on-screen scale; frames then only draw textured quads. The design-size
// stage is stretched to the output without keeping proportions.
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/display/Geometry.h"
#include "engine/display/Stage.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _cairo_surface cairo_surface_t;

namespace lullen::engine {

/// Draws a stage into an SDL renderer's output, redrawing only when the picture changed.
class Renderer {
public:
    /// Counters for tests and benchmarks.
    struct Stats {
        std::uint64_t framesDrawn = 0;     ///< frames actually composed
        std::uint64_t rasterisations = 0;  ///< Cairo rasterisations (cache misses)
        std::uint64_t quadsLastFrame = 0;  ///< textured quads in the last drawn frame
        std::size_t cacheEntries = 0;      ///< textures held
        std::size_t cacheBytes = 0;        ///< their pixel memory
    };

    /// Neither the SDL renderer nor the stage is owned; both must outlive this object.
    Renderer(SDL_Renderer* sdl, Stage& stage);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Draws and presents a frame unless neither the stage nor the output size changed since the
    /// last one; returns whether it drew.
    bool renderIfChanged();
    /// Draws and presents a frame now.
    void render();
    /// Makes the next renderIfChanged draw (the output's contents were lost, e.g. on expose).
    void invalidate() { drawnSerial_ = 0; }

    /// The colour behind everything (0xRRGGBB, white by default).
    void setBackground(std::uint32_t rgb) {
        background_ = rgb;
        invalidate();
    }
    /// Drop a cached texture when its object has not been drawn for this many drawn frames.
    void setEvictAfterFrames(int frames) { evictAfter_ = frames; }
    /// Frees every cached texture.
    void clearCache();

    const Stats& stats() const { return stats_; }
    /// Output pixels per stage unit along x and y for the current output size.
    Point outputScale() const;

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t key = 0;
        int width = 0, height = 0;
        double originX = 0, originY = 0;  // local units of the raster's top-left corner
        double pxX = 1, pxY = 1;          // raster pixels per local unit
        std::uint64_t lastUsed = 0;
    };
    struct Output {
        int width, height;
        double sx, sy;
    };

    void composeTree(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                     const Output& out);
    void drawCached(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                    const Output& out);
    void evictStale();
    void freeEntry(Entry& e);

    SDL_Renderer* sdl_;
    Stage& stage_;
    std::uint64_t drawnSerial_ = 0;
    int drawnW_ = -1, drawnH_ = -1;
    std::uint32_t background_ = 0xFFFFFF;
    int evictAfter_ = 90;
    std::uint64_t frame_ = 0;
    // Keyed by object id times two, plus one for whole-subtree (filtered) rasters.
    std::unordered_map<std::uint64_t, Entry> cache_;
    Stats stats_;
};

}  // namespace lullen::engine
