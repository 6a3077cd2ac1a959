#include "engine/render/Renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Rasterise.h"

namespace lullen::engine {

namespace {

constexpr int kMaxRaster = 4096;

// Raster resolution for an on-screen stretch `s`: steps of an eighth of an octave, anchored at the
// stage's own output scale `base` so unscaled art is rasterised at exactly one pixel per pixel.
// Rounds up (never blurrier than needed) with a little slack against rounding noise.
double quantise(double s, double base) {
    double steps = std::ceil(std::log2(s / base) * 8 - 0.05);
    return base * std::exp2(steps / 8);
}

// Vertex colours carry multipliers in 0..1; anything else is baked into the raster.
bool needsBake(const ColorTransform& c) {
    return c.redOffset != 0 || c.greenOffset != 0 || c.blueOffset != 0 || c.alphaOffset != 0 || c.redMultiplier > 1 ||
           c.greenMultiplier > 1 || c.blueMultiplier > 1;
}

Uint8 channel(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

struct KeyHash {
    std::uint64_t h = 1469598103934665603ull;
    void add(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        add(&v, sizeof v);
    }
};

ColorTransform lookOf(const DisplayObject& o) {
    ColorTransform c = o.colorTransform();
    c.alphaMultiplier *= o.alpha();
    return c;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Stage& stage) : sdl_(sdl), stage_(stage) {}

Renderer::~Renderer() { clearCache(); }

void Renderer::freeEntry(Entry& e) {
    if (e.texture) {
        SDL_DestroyTexture(e.texture);
        stats_.cacheBytes -= static_cast<std::size_t>(e.width) * e.height * 4;
    }
    e.texture = nullptr;
}

void Renderer::clearCache() {
    for (auto& [id, e] : cache_) freeEntry(e);
    cache_.clear();
    stats_.cacheEntries = 0;
    stats_.cacheBytes = 0;
}

Point Renderer::outputScale() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {w / stage_.stageWidth(), h / stage_.stageHeight()};
}

bool Renderer::renderIfChanged() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (stage_.changeSerial() == drawnSerial_ && w == drawnW_ && h == drawnH_) return false;
    render();
    return true;
}

void Renderer::render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    ++frame_;
    stats_.quadsLastFrame = 0;
    SDL_SetRenderDrawColor(sdl_, (background_ >> 16) & 0xFF, (background_ >> 8) & 0xFF, background_ & 0xFF, 255);
    SDL_RenderClear(sdl_);
    if (w > 0 && h > 0) {
        Output out{w, h, w / stage_.stageWidth(), h / stage_.stageHeight()};
        Matrix stretch{out.sx, 0, 0, out.sy, 0, 0};
        composeTree(stage_, stretch, ColorTransform{}, out);
    }
    SDL_RenderPresent(sdl_);
    drawnSerial_ = stage_.changeSerial();
    drawnW_ = w;
    drawnH_ = h;
    ++stats_.framesDrawn;
    evictStale();
}

void Renderer::composeTree(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                           const Output& out) {
    if (!o.visible()) return;
    Matrix m = parent * o.localMatrix();
    ColorTransform color = parentColor.concat(lookOf(o));
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;
    if (!o.filters().empty()) {
        // Filters apply to the object and its children as one picture.
        drawCached(o, true, m, color, out);
        return;
    }
    if (!o.contentBounds().empty()) drawCached(o, false, m, color, out);
    if (auto* c = o.asContainer())
        for (auto& ch : c->children()) composeTree(*ch, m, color, out);
}

void Renderer::drawCached(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                          const Output& out) {
    double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6 || sy < 1e-6) return;
    double pxX = quantise(sx, out.sx), pxY = quantise(sy, out.sy);
    Rect b = subtree ? localSubtreeBounds(o) : o.contentBounds();
    if (b.empty()) return;
    // Keep rasters within what a texture can hold; the quad stretches the rest.
    if (b.width * pxX > kMaxRaster) pxX = kMaxRaster / b.width;
    if (b.height * pxY > kMaxRaster) pxY = kMaxRaster / b.height;

    const bool bake = needsBake(color);
    KeyHash key;
    key.add(subtree ? subtreeSignature(o) : o.contentVersion());
    key.add(pxX);
    key.add(pxY);
    if (subtree) {
        key.add(out.sx);
        key.add(out.sy);
    }
    if (bake) key.add(color);

    Entry& e = cache_[o.id() * 2 + (subtree ? 1 : 0)];
    if (e.key != key.h) {
        e.key = key.h;
        Raster r = rasterise(o, subtree, pxX, pxY, out.sx, out.sy);
        ++stats_.rasterisations;
        if (!r.surface) {
            freeEntry(e);
            e.width = e.height = 0;
        } else {
            PixelView v{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(r.surface)), r.width(),
                        r.height(), cairo_image_surface_get_stride(r.surface)};
            unpremultiply(v);
            if (bake) applyColorTransformStraight(v, color, color.alphaOffset != 0);
            if (!e.texture || e.width != v.width || e.height != v.height) {
                freeEntry(e);
                e.texture =
                    SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, v.width, v.height);
                if (!e.texture) {
                    SDL_Log("renderer: no texture of %dx%d: %s", v.width, v.height, SDL_GetError());
                    e.width = e.height = 0;
                    return;
                }
                SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
                e.width = v.width;
                e.height = v.height;
                stats_.cacheBytes += static_cast<std::size_t>(e.width) * e.height * 4;
            }
            SDL_UpdateTexture(e.texture, nullptr, v.data, v.stride);
            e.originX = r.originPxX / pxX;
            e.originY = r.originPxY / pxY;
            e.pxX = pxX;
            e.pxY = pxY;
        }
        stats_.cacheEntries = cache_.size();
    }
    e.lastUsed = frame_;
    if (!e.texture) return;

    SDL_Color vc;
    if (bake) {
        vc = {255, 255, 255, channel(color.alphaOffset != 0 ? 1.0 : color.alphaMultiplier)};
    } else {
        vc = {channel(color.redMultiplier), channel(color.greenMultiplier), channel(color.blueMultiplier),
              channel(color.alphaMultiplier)};
    }
    if (vc.a == 0) return;
    const double x0 = e.originX, y0 = e.originY, x1 = x0 + e.width / e.pxX, y1 = y0 + e.height / e.pxY;
    const Point corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
    const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
        v[i].color = vc;
        v[i].tex_coord = {uv[i][0], uv[i][1]};
    }
    static const int indices[6] = {0, 1, 2, 2, 1, 3};
    // Upright quads go through RenderCopy: SDL 2.26's software RenderGeometry crashes on large
    // axis-aligned quads (a full-stage background), and RenderCopy is the cheaper path for them.
    const double lenX = std::hypot(m.a, m.b), lenY = std::hypot(m.c, m.d);
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0) {
        const Point topLeft = m.apply({x0, y0});
        SDL_FRect dst{static_cast<float>(topLeft.x), static_cast<float>(topLeft.y),
                      static_cast<float>((x1 - x0) * lenX), static_cast<float>((y1 - y0) * lenY)};
        SDL_SetTextureColorMod(e.texture, vc.r, vc.g, vc.b);
        SDL_SetTextureAlphaMod(e.texture, vc.a);
        SDL_RenderCopyF(sdl_, e.texture, nullptr, &dst);
        ++stats_.quadsLastFrame;
        return;
    }
    SDL_RenderGeometry(sdl_, e.texture, v, 4, indices, 6);
    ++stats_.quadsLastFrame;
}

void Renderer::evictStale() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(evictAfter_)) {
            freeEntry(it->second);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
    stats_.cacheEntries = cache_.size();
}

}  // namespace lullen::engine
