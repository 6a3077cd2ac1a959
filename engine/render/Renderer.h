#pragma once
// Composes a stage with an SDL renderer. Each object's own drawing (and, for an object with
// filters, its whole subtree) is rasterised with Cairo into a texture cached per object; frames
// then only draw textured quads. The design-size stage is stretched to the output without keeping
// proportions.
//
// The picture is kept between frames: by the output itself when it retains its pixels (a surface
// in memory), else in a texture of the output's size copied to the output each frame. Each frame is first recorded as a
// list of quads; comparing it with the last frame's list gives the rectangles whose pixels differ, and only those are
// cleared and redrawn (clipped to them), by the quads that meet them. A full redraw happens on the first frame, when
// the output size changes, after invalidate(), or when the changes cover most of the output.
//
// On a software output that keeps its pixels in memory, textures keep their rasters premultiplied
// and every quad but an opaque copy is composited straight into those pixels from the texture's own
// memory (SoftwareCompositor) rather than blended by SDL. A drawing first asked for while hidden
// (under an opaque copy, or off the output) gets its raster ahead, a share per frame.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/display/Geometry.h"
#include "engine/display/Stage.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/SoftwareCompositor.h"

typedef struct _cairo_surface cairo_surface_t;

namespace lullen::engine {

struct Raster;

/// Draws a stage into an SDL renderer's output, redrawing only what changed.
class Renderer {
public:
    /// Counters for tests and benchmarks.
    struct Stats {
        std::uint64_t framesDrawn = 0;          ///< frames composed (full or partial)
        std::uint64_t fullRedraws = 0;          ///< of those, frames drawn whole
        std::uint64_t rasterisations = 0;       ///< Cairo rasterisations (cache misses)
        std::uint64_t quadsLastFrame = 0;       ///< textured quads drawn in the last drawn frame
        std::uint64_t compositedLastFrame = 0;  ///< of those, quads the software compositor drew
        std::uint64_t pixelsLastFrame = 0;      ///< output pixels redrawn in the last drawn frame
        std::size_t cacheEntries = 0;           ///< textures held
        std::size_t cacheBytes = 0;             ///< their pixel memory
        std::size_t largestRasterBytes = 0;     ///< the pixel memory of the largest raster made
        std::size_t copyBytes = 0;              ///< premultiplied copies the software compositor draws from
        std::uint64_t aheadRasterisations = 0;  ///< of the rasterisations, first pictures made while hidden
    };

    /// How the output behaves between frames.
    enum class Output {
        Swapped,   ///< a window: after a present, the next frame must paint every pixel again
        Retained,  ///< a surface in memory: it keeps its pixels, so only changed ones are drawn into it
        Once,      ///< a surface in memory for one picture: each frame is drawn whole, and each raster is
                   ///< made, drawn and freed in turn, so no more than one is held at a time
    };

    /// Neither the SDL renderer nor the stage is owned; both must outlive this object.
    Renderer(SDL_Renderer* sdl, Stage& stage, Output output = Output::Swapped);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Brings the output up to date unless neither the stage nor the output size changed since the
    /// last frame and no raster put off by the last frame is waiting; returns whether it drew.
    bool renderIfChanged();
    /// Composes a frame now (redrawing only what changed) and presents it.
    void render();
    /// Makes the next frame a full redraw (the output's contents were lost, e.g. on expose).
    void invalidate() {
        drawnSerial_ = 0;
        fullNext_ = true;
    }

    /// The colour behind everything (0xRRGGBB, white by default).
    void setBackground(std::uint32_t rgb) {
        background_ = rgb;
        invalidate();
    }
    /// With false, every frame is drawn whole (the reference the partial redraw must match).
    void setPartialRedraw(bool on) {
        partial_ = on;
        invalidate();
    }
    /// Drop a cached texture when its object has not been drawn for this many drawn frames.
    void setEvictAfterFrames(int frames) { evictAfter_ = frames; }
    /// Frees every cached texture.
    void clearCache();

    const Stats& stats() const { return stats_; }
    /// Output pixels per stage unit along x and y for the current output size.
    Point outputScale() const;

    /// The surface a software renderer without a window draws into: scaled, turned and faded
    /// quads are then composited into its pixels directly (a window's surface is found itself).
    void setOutputSurface(SDL_Surface* surface) { surface_ = surface; }

private:
    // A raster in a texture, and where it lies in its object's local units.
    struct RasterTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        double originX = 0, originY = 0;                      // local units of the raster's top-left corner
        bool opaque = false;                                  // every raster pixel is opaque
        std::shared_ptr<const std::vector<PixelRect>> parts;  // where a sparse raster shows anything
    };
    struct Entry : RasterTexture {
        std::uint64_t key = 0;          // content, resolution and baked colour
        std::uint64_t contentKey = 0;   // content and baked colour only
        double pxX = 1, pxY = 1;        // raster pixels per local unit
        double needX = 0, needY = 0;    // the resolution the object needs now
        std::uint64_t needSince = 0;    // the frame since which it has needed that
        double exactX = 0, exactY = 0;  // the object's unquantised on-screen scale
        std::uint64_t exactSince = 0;   // the frame since which it has had that scale
        int growSteps = 0;              // resolution steps up in a row
        std::uint64_t grewAt = 0;       // the frame it last stepped up in
        std::uint64_t firstUsed = 0;    // the frame it was first drawn in
        std::uint64_t lastUsed = 0;
        std::uint64_t sharedKey = 0;  // the shared raster whose texture this borrows (0: owns its texture)
    };
    // A raster of a drawing several objects show, at one resolution; kept while any of them uses it.
    struct SharedRaster : RasterTexture {
        std::shared_ptr<const void> content;  // keeps the drawing, so its address names only it
        std::uint64_t lastUsed = 0;
        int users = 0;  // entries drawn from it
    };
    struct RasterAsk;
    struct PendingRaster;
    // What a rule decides for an object's raster.
    enum class Verdict {
        Make,     // go on to the next rule
        Keep,     // draw from the raster it has
        Nothing,  // nothing of it shows
    };
    // Scattered changes (confetti) stay apart up to this many rectangles.
    static constexpr int kDamageRects = 64;
    struct Scale {
        int width, height;
        double sx, sy;
    };

    void record(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor, const Scale& out);
    void recordCached(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                      const Scale& out);
    Entry* rasterFor(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                     const Scale& out, bool bake);
    bool commandFor(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                    const Scale& out, bool bake, const Entry& e, DrawCommand& c) const;
    void makePending(const Scale& out);
    bool hidden(const RasterAsk& q, std::size_t above) const;
    std::uint64_t contentKey(const RasterAsk& q) const;
    void noteScale(Entry& e, const RasterAsk& q);
    void takeSteadyScale(const Entry& e, RasterAsk& q) const;
    void clipOneOffPicture(RasterAsk& q) const;
    Verdict fitLargeDrawing(const Entry& e, RasterAsk& q);
    static void capToTextureSize(RasterAsk& q);
    bool stillServes(const Entry& e, const RasterAsk& q) const;
    bool putOff(const Entry& e);
    void growAhead(const Entry& e, RasterAsk& q) const;
    bool settled(const Entry& e) const;
    Entry* keep(Entry& e);
    Entry* makeRaster(Entry& e, const RasterAsk& q);
    Entry* makeShared(Entry& e, const RasterAsk& q, const std::shared_ptr<const void>& art, bool keepCopy);
    Entry* makeOwned(Entry& e, const RasterAsk& q, bool keepCopy);
    Raster rasteriseCounted(const RasterAsk& q);
    void draw(const DrawCommand& c);
    void drawRegion(const PixelRect& r);
    void clearRegion(const PixelRect& r);
    void keepPremultiplied();
    void renderOnce(int w, int h);
    bool ensureFrameTexture(int w, int h);
    bool paintTexture(RasterTexture& t, const RasterAsk& q, bool keepCopy);
    SDL_Texture* newTexture(int width, int height, SDL_TextureAccess access);
    bool upload(RasterTexture& t, const Raster& r, const RasterAsk& q, bool keepCopy);
    void dropTexture(RasterTexture& t);
    void noteRaster(int width, int height);
    void countEntries();
    void evictStale();
    void freeEntry(Entry& e);
    void destroyTexture(SDL_Texture* t);
    SDL_Surface* outputSurface() const;
    // Streaming textures (whose pixels can be read) where the compositor may draw from them.
    SDL_TextureAccess rasterAccess() const {
        return software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    }
    void releaseShared(std::uint64_t key);

    SDL_Renderer* sdl_;
    Stage& stage_;
    Output output_;
    bool clipExact_;                  // clipping never changes the pixels a quad gives (not so for software scaling)
    bool software_;                   // SDL's software renderer, drawing into a surface in memory
    SDL_Surface* surface_ = nullptr;  // that surface, when it belongs to no window
    SDL_Surface* composeInto_ = nullptr;  // where this frame's composited quads go (none: all through SDL)
    bool premultiplied_ = false;          // textures hold premultiplied pixels (see keepPremultiplied)
    PixelRect clip_;                      // the part of the output being drawn
    SoftwareCompositor compositor_;
    bool partial_ = true;
    bool drawWhileRecording_ = false;  // renderOnce: quads are drawn as they are recorded, not kept
    bool fullNext_ = true;
    std::uint64_t drawnSerial_ = 0;
    int drawnW_ = -1, drawnH_ = -1;
    std::uint32_t background_ = 0xFFFFFF;
    int evictAfter_ = 90;
    std::uint64_t frame_ = 0;
    std::uint64_t frameRasterPx_ = 0;      // raster pixels made in this frame
    bool rastersWaiting_ = false;          // a raster was put off to a later frame, which must draw then
    SDL_Texture* frameTexture_ = nullptr;  // the kept picture
    int frameW_ = 0, frameH_ = 0;
    std::vector<DrawCommand> drawn_, next_;
    std::vector<PendingRaster> pending_;  // first pictures asked for while recording, made once it is done
    DamageRegion damage_{kDamageRects};
    // Keyed by object id times two, plus one for whole-subtree (filtered) rasters.
    std::unordered_map<std::uint64_t, Entry> cache_;
    std::unordered_map<std::uint64_t, SharedRaster> shared_;
    Stats stats_;
};

}  // namespace lullen::engine
