#include "engine/render/Renderer.h"

#include <SDL.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/render/PixelOps.h"
#include "engine/render/Rasterise.h"
#include "platform/log/Log.h"

namespace lullen::engine {

namespace {

constexpr int kMaxRaster = 4096;
// Composed frames an object's needed resolution must stay the same before a larger raster it is
// drawn from is replaced by one of that resolution (longer than a pulse's half period).
constexpr std::uint64_t kSettleFrames = 45;
// An object whose needed resolution rose this many steps in a row, each within kGrowthGapFrames of
// the last, is growing; its rasters are made kGrowthAhead times the resolution it needs.
constexpr int kGrowingSteps = 3;
constexpr std::uint64_t kGrowthGapFrames = 4;
const double kGrowthAhead = std::sqrt(2.0);
// Pixels kept around the output when a raster is cut to it, for antialiasing at the cut.
constexpr int kClipMargin = 2;
// Output pixels a frame rasterises before the finer or coarser rasters that objects already drawn
// would get wait for a later frame (they are drawn from the raster they have meanwhile).
constexpr std::uint64_t kRasterBudgetPx = 1280 * 768 / 2;
// Raster pixels a frame makes ahead for drawings that are hidden (under an opaque copy, or off the
// output) and not drawn yet: a scene made under a curtain gets its first pictures over several frames.
constexpr std::uint64_t kAheadBudgetPx = 1280 * 768 / 3;
// Frames a drawing larger than the output keeps its scale before it gets a raster of that scale.
constexpr std::uint64_t kSteadyFrames = 2;
// The margin around the shown part of such a raster, as a share of the output's size.
constexpr int kCutMarginDivisor = 16;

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

// A raster's premultiplied pixels made into a texture's: straight colours, which SDL blends, or left
// premultiplied where every translucent quad is composited; with the colour transform baked in when
// asked. Returns whether every pixel is opaque.
bool toTexturePixels(const PixelView& v, bool premultiplied, bool bake, const ColorTransform& color) {
    if (!premultiplied || bake) unpremultiply(v);
    if (bake) applyColorTransformStraight(v, color, color.alphaOffset != 0);
    if (premultiplied && bake) premultiply(v);
    return isOpaque(v);
}

bool isTinted(const ColorTransform& c) {
    return channel(c.redMultiplier) != 255 || channel(c.greenMultiplier) != 255 || channel(c.blueMultiplier) != 255;
}

ColorTransform lookOf(const DisplayObject& o) {
    ColorTransform c = o.colorTransform();
    c.alphaMultiplier *= o.alpha();
    return c;
}

}  // namespace

// What one object's raster is to be, worked out rule by rule in rasterFor.
struct Renderer::RasterAsk {
    const DisplayObject& o;
    bool subtree;  // the object and its children as one picture (filters)
    Matrix m;
    ColorTransform color;
    const Scale& out;
    bool bake;                                     // the colour transform is baked into the raster
    double sx, sy;                                 // the object's exact on-screen scale
    double pxX, pxY;                               // the raster's resolution, as the rules have chosen it so far
    Rect bounds;                                   // what it draws, in local units
    std::uint64_t content = 0;                     // content and baked colour
    bool upright = false;                          // drawn unturned and unmirrored
    bool large = false;                            // larger than the output
    bool cut = false;                              // made only where it shows
    std::optional<PixelRect> clip = std::nullopt;  // the part of the raster made, in raster pixels
};

// A first picture asked for while recording, and where its quad goes in the frame's list.
struct Renderer::PendingRaster {
    RasterAsk ask;
    std::size_t at;
};

Renderer::Renderer(SDL_Renderer* sdl, Stage& stage, Output output) : sdl_(sdl), stage_(stage), output_(output) {
    // SDL's software renderer scales a clipped copy from a rounded part of the source, so a quad
    // it scales gives other pixels when clipped; GPU renderers clip each pixel exactly.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && SDL_strcmp(info.name, "software") == 0;
    clipExact_ = !software_;
}

Renderer::~Renderer() {
    clearCache();
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void Renderer::destroyTexture(SDL_Texture* t) {
    compositor_.forget(t);
    SDL_DestroyTexture(t);
}

void Renderer::dropTexture(RasterTexture& t) {
    if (t.texture) {
        destroyTexture(t.texture);
        stats_.cacheBytes -= static_cast<std::size_t>(t.width) * t.height * 4;
    }
    t.texture = nullptr;
}

void Renderer::freeEntry(Entry& e) {
    if (e.sharedKey != 0) {
        releaseShared(e.sharedKey);
        e.sharedKey = 0;
        e.texture = nullptr;
    } else {
        dropTexture(e);
    }
}

// A shared raster no entry shows any more goes at once: an object zooming through the resolution
// steps would otherwise leave one large raster per step behind until they aged out.
void Renderer::releaseShared(std::uint64_t key) {
    auto it = shared_.find(key);
    if (it == shared_.end() || --it->second.users > 0) return;
    dropTexture(it->second);
    shared_.erase(it);
}

void Renderer::clearCache() {
    for (auto& [id, e] : cache_) freeEntry(e);
    cache_.clear();
    for (auto& [key, s] : shared_) destroyTexture(s.texture);
    shared_.clear();
    stats_.cacheEntries = 0;
    stats_.cacheBytes = 0;
}

// Where composited quads go: the surface of a software output that keeps its pixels (none for a
// GPU renderer, or when drawing through the frame texture).
SDL_Surface* Renderer::outputSurface() const {
    if (!software_ || output_ == Output::Swapped) return nullptr;
    SDL_Surface* s = surface_;
    if (!s)
        if (SDL_Window* w = SDL_RenderGetWindow(sdl_)) s = SDL_GetWindowSurface(w);
    return SoftwareCompositor::canDrawInto(s) ? s : nullptr;
}

Point Renderer::outputScale() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {w / stage_.stageWidth(), h / stage_.stageHeight()};
}

bool Renderer::renderIfChanged() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (stage_.changeSerial() == drawnSerial_ && w == drawnW_ && h == drawnH_ && !rastersWaiting_) return false;
    const std::uint64_t before = stats_.framesDrawn;
    render();
    return stats_.framesDrawn != before;
}

bool Renderer::ensureFrameTexture(int w, int h) {
    if (frameTexture_ && frameW_ == w && frameH_ == h) return true;
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    frameW_ = frameH_ = 0;
    if (!SDL_RenderTargetSupported(sdl_)) return false;
    frameTexture_ = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!frameTexture_) {
        platform::logPrintf("[renderer] no frame texture of %dx%d, drawing every frame whole: %s", w, h,
                            SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    frameW_ = w;
    frameH_ = h;
    return true;
}

void Renderer::render() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl_, &w, &h);
    if (output_ == Output::Once) {
        renderOnce(w, h);
        return;
    }
    ++frame_;
    frameRasterPx_ = 0;
    rastersWaiting_ = false;
    next_.clear();
    composeInto_ = outputSurface();
    keepPremultiplied();
    if (w > 0 && h > 0) {
        Scale out{w, h, w / stage_.stageWidth(), h / stage_.stageHeight()};
        record(stage_, Matrix{out.sx, 0, 0, out.sy, 0, 0}, ColorTransform{}, out);
        makePending(out);
    }
    // A retained output keeps its pixels itself and is drawn into directly; a swapped one is
    // drawn through the kept frame texture.
    const bool direct = output_ == Output::Retained;
    const bool kept = w > 0 && h > 0 && (direct || ensureFrameTexture(w, h));
    bool full = !kept || !partial_ || fullNext_ || w != drawnW_ || h != drawnH_;
    damage_.clear();
    damage_.setLimit({0, 0, w, h});
    if (!full) {
        diffFrames(drawn_, next_, damage_);
        // Quads that clipping would change are redrawn whole, with whatever lies under and over them.
        if (!clipExact_)
            for (bool grew = !damage_.empty(); grew;) {
                grew = false;
                for (const auto& c : next_)
                    if (!c.unscaled && !c.composited && damage_.growToHold(c.bounds)) grew = true;
            }
        // Past this share of the output, one full redraw is cheaper than many clipped ones.
        full = damage_.area() * 10 > static_cast<long long>(w) * h * 6;
    }
    drawnSerial_ = stage_.changeSerial();
    drawnW_ = w;
    drawnH_ = h;
    if (full) {
        damage_.clear();
        if (w > 0 && h > 0) damage_.add({0, 0, w, h});
    } else if (damage_.empty()) {
        drawn_.swap(next_);  // nothing visible changed: the shown picture is still right
        evictStale();
        return;
    }
    fullNext_ = false;
    stats_.quadsLastFrame = 0;
    stats_.compositedLastFrame = 0;
    stats_.pixelsLastFrame = static_cast<std::uint64_t>(damage_.area());

    const bool throughTexture = kept && !direct;
    if (throughTexture) SDL_SetRenderTarget(sdl_, frameTexture_);
    for (const auto& r : damage_.rects()) drawRegion(r);
    SDL_RenderSetClipRect(sdl_, nullptr);
    if (throughTexture) {
        SDL_SetRenderTarget(sdl_, nullptr);
        SDL_RenderCopy(sdl_, frameTexture_, nullptr, nullptr);
    }
    present(direct && !full);
    drawn_.swap(next_);
    ++stats_.framesDrawn;
    if (full) ++stats_.fullRedraws;
    evictStale();
    stats_.copyBytes = compositor_.bytes();
}

// A software window drawn into directly shows only the rectangles redrawn (`inParts`): the display
// server then copies those rather than the whole picture.
void Renderer::present(bool inParts) {
    SDL_Window* window = inParts && software_ && !surface_ ? SDL_RenderGetWindow(sdl_) : nullptr;
    if (!window) {
        SDL_RenderPresent(sdl_);
        return;
    }
    SDL_RenderFlush(sdl_);
    std::vector<SDL_Rect> shown;
    shown.reserve(damage_.rects().size());
    for (const auto& r : damage_.rects()) shown.push_back({r.x, r.y, r.w, r.h});
    SDL_UpdateWindowSurfaceRects(window, shown.data(), static_cast<int>(shown.size()));
}

// The same steps as a full redraw, in the same order, so the picture is the same; only the
// rasters' lifetimes differ.
void Renderer::renderOnce(int w, int h) {
    ++frame_;
    drawnSerial_ = stage_.changeSerial();
    drawnW_ = w;
    drawnH_ = h;
    stats_.quadsLastFrame = 0;
    stats_.compositedLastFrame = 0;
    stats_.pixelsLastFrame = static_cast<std::uint64_t>(std::max(w, 0)) * std::max(h, 0);
    composeInto_ = outputSurface();
    keepPremultiplied();
    if (w > 0 && h > 0) {
        clearRegion({0, 0, w, h});
        drawWhileRecording_ = true;
        Scale out{w, h, w / stage_.stageWidth(), h / stage_.stageHeight()};
        record(stage_, Matrix{out.sx, 0, 0, out.sy, 0, 0}, ColorTransform{}, out);
        drawWhileRecording_ = false;
        SDL_RenderSetClipRect(sdl_, nullptr);
    }
    SDL_RenderPresent(sdl_);
    clearCache();
    ++stats_.framesDrawn;
    ++stats_.fullRedraws;
}

// Textures hold premultiplied pixels while every quad but opaque copies is composited (a software
// output whose pixels are in memory), straight ones for SDL otherwise; when that changes, every
// raster is made again.
void Renderer::keepPremultiplied() {
    const bool on = composeInto_ != nullptr;
    if (on == premultiplied_) return;
    clearCache();
    premultiplied_ = on;
    compositor_.setPremultipliedTextures(on);
    fullNext_ = true;
}

void Renderer::clearRegion(const PixelRect& r) {
    const SDL_Rect clip{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(sdl_, &clip);
    clip_ = r;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, (background_ >> 16) & 0xFF, (background_ >> 8) & 0xFF, background_ & 0xFF, 255);
    SDL_RenderFillRect(sdl_, &clip);
}

void Renderer::drawRegion(const PixelRect& r) {
    // Quads under the topmost opaque copy that covers the whole region would be painted over, and
    // so would the background: drawing starts at that copy.
    auto covers = [&r](const DrawCommand& c) {
        return c.opaque && PixelRect{c.dstExact.x, c.dstExact.y, c.dstExact.w, c.dstExact.h}.contains(r);
    };
    auto top = std::find_if(next_.rbegin(), next_.rend(), covers);
    auto from = next_.begin();
    if (top == next_.rend()) {
        clearRegion(r);
    } else {
        from = std::prev(top.base());
        const SDL_Rect clip{r.x, r.y, r.w, r.h};
        SDL_RenderSetClipRect(sdl_, &clip);
        clip_ = r;
    }
    for (auto it = from; it != next_.end(); ++it)
        if (it->bounds.intersects(r)) draw(*it);
}

void Renderer::draw(const DrawCommand& c) {
    ++stats_.quadsLastFrame;
    if (c.composited) {
        SDL_RenderFlush(sdl_);  // what SDL was asked to draw before lies under this quad
        if (compositor_.draw(composeInto_, clip_, c)) {
            ++stats_.compositedLastFrame;
            return;
        }
        // Its pixels could not be read: SDL draws it, a little differently when clipped.
    }
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    // The blend mode belongs to the texture, which objects showing one drawing share.
    SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (c.unscaled) {
        SDL_RenderCopy(sdl_, c.texture, nullptr, &c.dstExact);
    } else if (c.upright) {
        SDL_RenderCopyF(sdl_, c.texture, nullptr, &c.dst);
    } else if (c.turned) {
        SDL_RenderCopyExF(sdl_, c.texture, nullptr, &c.dst, c.angle, nullptr, c.flip);
    } else {
        static const int indices[6] = {0, 1, 2, 2, 1, 3};
        SDL_RenderGeometry(sdl_, c.texture, c.vertices, 4, indices, 6);
    }
}

void Renderer::record(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor,
                      const Scale& out) {
    if (!o.visible()) return;
    Matrix m = parent * o.localMatrix();
    ColorTransform color = parentColor.concat(lookOf(o));
    if (color.alphaMultiplier <= 0 && color.alphaOffset <= 0) return;
    if (!o.filters().empty()) {
        // Filters apply to the object and its children as one picture.
        recordCached(o, true, m, color, out);
        return;
    }
    if (!o.contentBounds().empty()) recordCached(o, false, m, color, out);
    if (auto* c = o.asContainer())
        for (auto& ch : c->children()) record(*ch, m, color, out);
}

// Each step below is one rule for which raster an object is drawn from; rasterFor applies them in turn.
Renderer::Entry* Renderer::rasterFor(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                                     const Scale& out, bool bake) {
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    if (sx < 1e-6 || sy < 1e-6) return nullptr;
    const bool upright = std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0;
    RasterAsk q{.o = o,
                .subtree = subtree,
                .m = m,
                .color = color,
                .out = out,
                .bake = bake,
                .sx = sx,
                .sy = sy,
                .pxX = quantise(sx, out.sx),
                .pxY = quantise(sy, out.sy),
                .bounds = subtree ? localSubtreeBounds(o) : o.contentBounds(),
                .upright = upright};
    if (q.bounds.empty()) return nullptr;
    q.content = contentKey(q);

    Entry& e = cache_[o.id() * 2 + (subtree ? 1 : 0)];
    if (e.lastUsed == 0) e.firstUsed = frame_;
    e.lastUsed = frame_;
    noteScale(e, q);
    takeSteadyScale(e, q);
    if (drawWhileRecording_) {
        clipOneOffPicture(q);
    } else {
        switch (fitLargeDrawing(e, q)) {
            case Verdict::Nothing:
                return nullptr;
            case Verdict::Keep:
                return keep(e);
            case Verdict::Make:
                break;
        }
    }
    capToTextureSize(q);
    if (!q.large && e.key != 0 && e.contentKey == q.content) {
        if (stillServes(e, q)) return keep(e);
        if (putOff(e)) return keep(e);
    }
    growAhead(e, q);
    // A first picture is made once the frame is recorded, when what lies over it is known.
    if (!e.texture && e.key == 0 && !subtree && !drawWhileRecording_) {
        pending_.push_back({q, next_.size()});
        return nullptr;
    }
    return makeRaster(e, q);
}

// First pictures: a drawing nothing was drawn for yet is made now if it shows, its quad put in its
// place. One that is hidden, wholly under an opaque copy drawn over it or off the output (a scene
// made under the curtain), is made ahead within the frame's budget and drawn when it shows; what the
// budget leaves waits for the next frame.
void Renderer::makePending(const Scale& out) {
    if (pending_.empty()) return;
    std::vector<std::pair<std::size_t, DrawCommand>> shown;
    std::uint64_t ahead = 0;
    for (const auto& p : pending_) {
        const RasterAsk& q = p.ask;
        Entry& e = cache_[q.o.id() * 2];
        if (hidden(q, p.at)) {
            if (ahead >= kAheadBudgetPx) {
                rastersWaiting_ = true;
                continue;
            }
            const std::uint64_t before = frameRasterPx_;
            makeRaster(e, q);
            ahead += frameRasterPx_ - before;
            ++stats_.aheadRasterisations;
            continue;
        }
        Entry* made = makeRaster(e, q);
        DrawCommand c;
        if (made && made->texture && commandFor(q.o, false, q.m, q.color, out, q.bake, *made, c))
            shown.emplace_back(p.at, std::move(c));
    }
    pending_.clear();
    // From the last, so that each place still counts in the list as it was recorded.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        next_.insert(next_.begin() + static_cast<std::ptrdiff_t>(it->first), std::move(it->second));
}

// Whether nothing of a drawing would show: off the output, or inside an opaque copy recorded after
// it (at `above` or later in the frame's list), with a margin for its raster's edge pixels.
bool Renderer::hidden(const RasterAsk& q, std::size_t above) const {
    const Rect r = q.m.map(q.bounds);
    const int margin = 2 + static_cast<int>(std::ceil(std::max(q.sx / q.pxX, q.sy / q.pxY)));
    const int l = static_cast<int>(std::floor(r.x)) - margin, t = static_cast<int>(std::floor(r.y)) - margin;
    const int rr = static_cast<int>(std::ceil(r.right())) + margin,
              b = static_cast<int>(std::ceil(r.bottom())) + margin;
    const PixelRect place = PixelRect{l, t, rr - l, b - t}.intersected({0, 0, q.out.width, q.out.height});
    if (place.empty()) return true;
    for (std::size_t i = above; i < next_.size(); ++i) {
        const DrawCommand& c = next_[i];
        if (c.opaque && PixelRect{c.dstExact.x, c.dstExact.y, c.dstExact.w, c.dstExact.h}.contains(place)) return true;
    }
    return false;
}

std::uint64_t Renderer::contentKey(const RasterAsk& q) const {
    KeyHash content;
    content.add(q.subtree ? subtreeSignature(q.o) : q.o.contentVersion());
    // Glows are sized in output pixels, so a filtered subtree's picture depends on the output's scale.
    if (q.subtree) {
        content.add(q.out.sx);
        content.add(q.out.sy);
    }
    if (q.bake) content.add(q.color);
    return content.h;
}

// Resolution steps and growth: remembers the step the object needs and since when, counts steps
// up in a row (a few frames apart at most: a timeline may hold a scale a frame or two), and notes
// since when its exact scale has held.
void Renderer::noteScale(Entry& e, const RasterAsk& q) {
    if (q.pxX != e.needX || q.pxY != e.needY) {
        if (q.pxX < e.needX || q.pxY < e.needY) {
            e.growSteps = 0;
        } else if (e.needX > 0) {
            e.growSteps = frame_ - e.grewAt <= kGrowthGapFrames ? e.growSteps + 1 : 1;
            e.grewAt = frame_;
        }
        e.needX = q.pxX;
        e.needY = q.pxY;
        e.needSince = frame_;
    }
    if (q.sx != e.exactX || q.sy != e.exactY) {
        e.exactX = q.sx;
        e.exactY = q.sy;
        e.exactSince = frame_;
    }
}

// Settling: a scale that has stayed put (since the object was first drawn, or for a while) but
// falls between the steps (a skin squeezed to the output) gets a raster of exactly that scale, so
// it is copied unscaled rather than through a scaled blend.
void Renderer::takeSteadyScale(const Entry& e, RasterAsk& q) const {
    if (e.exactSince != e.firstUsed && frame_ - e.exactSince < kSettleFrames) return;
    auto near = [](double a, double b) { return std::abs(a - b) <= b * 1e-9; };
    if (!near(q.sx, q.pxX)) q.pxX = q.sx;
    if (!near(q.sy, q.pxY)) q.pxY = q.sy;
}

// Clipped one-off pictures: a picture taken once makes only the part of a raster that shows. An
// upright drawing larger than the output (a zoomed background) is rasterised at its exact scale, so
// it is copied unscaled and the part inside the output is all it needs.
void Renderer::clipOneOffPicture(RasterAsk& q) const {
    if (q.subtree || !q.upright) return;
    const Rect onScreen = q.m.map(q.bounds);
    if (onScreen.width <= q.out.width && onScreen.height <= q.out.height) return;
    q.pxX = q.sx;
    q.pxY = q.sy;
    // Raster pixel p lands on output pixel p + m.tx.
    const int left = static_cast<int>(std::floor(-q.m.tx)) - kClipMargin;
    const int top = static_cast<int>(std::floor(-q.m.ty)) - kClipMargin;
    q.clip = PixelRect{left, top, q.out.width + 2 * kClipMargin + 1, q.out.height + 2 * kClipMargin + 1};
}

// Zoomed drawings larger than the output: such a drawing (a zoomed background) would need a raster
// of several times the output's pixels, too many to make in one frame. While its scale changes, the
// raster it has is drawn scaled as long as it covers what shows; else it gets a whole one of no more
// pixels than the output. Once its scale holds, it gets a raster of its exact scale made only where
// it shows (and a margin), copied unscaled, made again when it no longer covers what shows.
Renderer::Verdict Renderer::fitLargeDrawing(const Entry& e, RasterAsk& q) {
    if (q.subtree || !q.upright) return Verdict::Make;
    const Rect onScreen = q.m.map(q.bounds);
    if (onScreen.width <= q.out.width * (1 + 1e-6) && onScreen.height <= q.out.height * (1 + 1e-6))
        return Verdict::Make;
    q.large = true;
    const Rect& b = q.bounds;
    const Rect view{-q.m.tx / q.m.a, -q.m.ty / q.m.d, q.out.width / q.m.a, q.out.height / q.m.d};  // local units
    const double l = std::max(b.x, view.x), t = std::max(b.y, view.y);
    const Rect shown{l, t, std::min(b.right(), view.right()) - l, std::min(b.bottom(), view.bottom()) - t};
    if (shown.empty()) return Verdict::Nothing;
    const bool covered = e.key != 0 && e.contentKey == q.content && e.texture && e.width > 0 &&
                         e.originX <= shown.x + 1e-6 && e.originY <= shown.y + 1e-6 &&
                         e.originX + e.width / e.pxX >= shown.right() - 1e-6 &&
                         e.originY + e.height / e.pxY >= shown.bottom() - 1e-6;
    const bool steady = e.exactSince == e.firstUsed || frame_ - e.exactSince >= kSteadyFrames;
    const bool exactNow = e.pxX == q.sx && e.pxY == q.sy;
    if (covered && (!steady || exactNow || frameRasterPx_ >= kRasterBudgetPx)) {
        if (!exactNow) rastersWaiting_ = true;  // its own raster comes in a later frame
        return Verdict::Keep;
    }
    if (steady) {
        q.pxX = q.sx;
        q.pxY = q.sy;
        const int mx = q.out.width / kCutMarginDivisor, my = q.out.height / kCutMarginDivisor;
        const int left = static_cast<int>(std::floor(shown.x * q.sx)) - mx;
        const int top = static_cast<int>(std::floor(shown.y * q.sy)) - my;
        const int right = static_cast<int>(std::ceil(shown.right() * q.sx)) + mx;
        const int bottom = static_cast<int>(std::ceil(shown.bottom() * q.sy)) + my;
        q.clip = PixelRect{left, top, right - left, bottom - top};
        q.cut = true;
    } else {
        const double f = std::sqrt(double(q.out.width) * q.out.height / (b.width * q.pxX * b.height * q.pxY));
        if (f < 1) {
            q.pxX *= f;
            q.pxY *= f;
        }
    }
    return Verdict::Make;
}

// Keeps a whole raster within what a texture can hold; the quad stretches the rest.
void Renderer::capToTextureSize(RasterAsk& q) {
    if (q.clip) return;
    if (q.bounds.width * q.pxX > kMaxRaster) q.pxX = kMaxRaster / q.bounds.width;
    if (q.bounds.height * q.pxY > kMaxRaster) q.pxY = kMaxRaster / q.bounds.height;
}

// Settling, for the raster an object has: its own drawing made at up to twice the resolution it
// needs is drawn scaled down, so a pulsing or shrinking object keeps the one raster of the largest
// scale it showed; once its scale has settled for a while it gets a raster of its own resolution
// again (sharp, and small). A raster of exactly the scale shown once (between the steps) serves
// while the object shows no larger. Glows are sized in output pixels, so a filtered subtree needs
// its exact resolution.
bool Renderer::stillServes(const Entry& e, const RasterAsk& q) const {
    auto within = [](double have, double need, double shown) {
        return have >= std::min(need, shown) * (1 - 1e-9) && have <= need * 2 * (1 + 1e-9);
    };
    if (q.subtree || settled(e)) return e.pxX == q.pxX && e.pxY == q.pxY;
    return within(e.pxX, q.pxX, q.sx) && within(e.pxY, q.pxY, q.sy);
}

// The per-frame raster budget: a zoom asks for a finer raster of everything it scales at once, more
// than one frame can rasterise. Once this frame has rasterised its share, an object already drawn
// at another resolution is drawn from that raster, scaled, and gets its own in one of the next frames.
bool Renderer::putOff(const Entry& e) {
    if (!e.texture || drawWhileRecording_ || frameRasterPx_ < kRasterBudgetPx) return false;
    rastersWaiting_ = true;
    return true;
}

// Growing ahead: a drawing that keeps growing (a burst) would need a new raster at nearly every
// step; it gets one half an octave ahead instead, drawn scaled down until it grows past that too.
// Not past the next whole octave of the stage's scale, though: growth mostly ends at the art's own
// size, which then is drawn from a raster of its own resolution, unscaled.
void Renderer::growAhead(const Entry& e, RasterAsk& q) const {
    if (q.large || q.subtree || settled(e) || e.growSteps < kGrowingSteps) return;
    if (q.pxX <= e.pxX && q.pxY <= e.pxY) return;
    auto ahead = [](double need, double base) {
        return std::min(need * kGrowthAhead, base * std::exp2(std::ceil(std::log2(need / base) - 1e-9)));
    };
    q.pxX = std::min(ahead(q.pxX, q.out.sx), kMaxRaster / q.bounds.width);
    q.pxY = std::min(ahead(q.pxY, q.out.sy), kMaxRaster / q.bounds.height);
}

bool Renderer::settled(const Entry& e) const { return frame_ - e.needSince >= kSettleFrames; }

Renderer::Entry* Renderer::keep(Entry& e) {
    if (e.sharedKey != 0) shared_[e.sharedKey].lastUsed = frame_;
    return &e;
}

// Makes the raster the rules chose, shared with the other objects showing the same drawing when it can be.
Renderer::Entry* Renderer::makeRaster(Entry& e, const RasterAsk& q) {
    // A raster that will be drawn other than at its own size goes through the compositor, which
    // draws from a premultiplied copy: kept from the rasterisation, it need not be converted back.
    const bool tinted = isTinted(q.color);
    auto same = [](double a, double b) { return std::abs(a - b) <= b * 1e-6; };
    const bool keepCopy =
        composeInto_ && !premultiplied_ && !q.bake && !tinted && !(q.upright && same(q.pxX, q.sx) && same(q.pxY, q.sy));
    KeyHash key;
    key.h = q.content;
    key.add(q.pxX);
    key.add(q.pxY);
    e.contentKey = q.content;
    e.key = key.h;
    e.pxX = q.pxX;
    e.pxY = q.pxY;
    std::shared_ptr<const void> art = q.subtree || drawWhileRecording_ || q.cut ? nullptr : q.o.sharedContent();
    Entry* made = art ? makeShared(e, q, art, keepCopy) : makeOwned(e, q, keepCopy);
    countEntries();
    return made;
}

// Shared rasters: objects showing the same drawing at the same resolution and baked colour draw one
// raster, made by the first of them.
Renderer::Entry* Renderer::makeShared(Entry& e, const RasterAsk& q, const std::shared_ptr<const void>& art,
                                      bool keepCopy) {
    KeyHash sk;
    sk.add(art.get());
    sk.add(q.pxX);
    sk.add(q.pxY);
    if (q.bake) sk.add(q.color);
    sk.h |= 1;  // never 0, which marks an entry owning its texture
    if (e.sharedKey != sk.h) {
        freeEntry(e);
        e.sharedKey = sk.h;
        ++shared_[sk.h].users;
    }
    SharedRaster& s = shared_[sk.h];
    s.lastUsed = frame_;
    if (!s.content) {
        s.content = art;
        if (!paintTexture(s, q, keepCopy)) {
            const Raster r = rasteriseCounted(q);
            if (r.surface) upload(s, r, q, keepCopy);
        }
    }
    static_cast<RasterTexture&>(e) = s;
    return &e;
}

// Owned rasters: a drawing of the object's own (a subtree, a cut, a picture taken once), in a texture
// it keeps and refills while the size holds.
Renderer::Entry* Renderer::makeOwned(Entry& e, const RasterAsk& q, bool keepCopy) {
    if (e.sharedKey != 0) freeEntry(e);
    if (paintTexture(e, q, keepCopy)) return &e;
    const Raster r = rasteriseCounted(q);
    if (!r.surface) {
        freeEntry(e);
        e.width = e.height = 0;
        return &e;
    }
    upload(e, r, q, keepCopy);
    return &e;
}

Raster Renderer::rasteriseCounted(const RasterAsk& q) {
    Raster r = rasterise(q.o, q.subtree, q.pxX, q.pxY, q.out.sx, q.out.sy, q.clip ? &*q.clip : nullptr);
    ++stats_.rasterisations;
    noteRaster(r.width(), r.height());
    return r;
}

// Painted straight into the texture's pixels where they can be written (SDL's software renderer):
// the raster is held once rather than twice, and a texture of the same size is refilled in place,
// with no fresh pages to fault in. False where it cannot be, and the raster is made apart and copied in.
bool Renderer::paintTexture(RasterTexture& t, const RasterAsk& q, bool keepCopy) {
    if (!software_) return false;
    const PixelRect area = rasterArea(q.o, q.subtree, q.pxX, q.pxY, q.out.sx, q.out.sy, q.clip ? &*q.clip : nullptr);
    if (area.empty()) return false;
    const bool refill = t.texture && t.width == area.w && t.height == area.h;
    SDL_Texture* tex = refill ? t.texture : newTexture(area.w, area.h, SDL_TEXTUREACCESS_STREAMING);
    void* pixels = nullptr;
    int pitch = 0;
    if (!tex || SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0 ||
        pitch != cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, area.w)) {
        if (tex && !refill) SDL_DestroyTexture(tex);
        return false;
    }
    std::memset(pixels, 0, static_cast<std::size_t>(pitch) * area.h);
    cairo_surface_t* s = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                             area.w, area.h, pitch);
    paintRaster(s, area, q.o, q.subtree, q.pxX, q.pxY, q.out.sx, q.out.sy);
    cairo_surface_destroy(s);
    PixelView v{static_cast<std::uint32_t*>(pixels), area.w, area.h, pitch};
    pixman_image_t* copy = keepCopy ? compositor_.copyOf(v) : nullptr;
    t.parts = shownParts(v);
    t.opaque = toTexturePixels(v, premultiplied_, q.bake, q.color);
    SDL_UnlockTexture(tex);

    ++stats_.rasterisations;
    noteRaster(area.w, area.h);
    if (!refill) {
        dropTexture(t);
        t.texture = tex;
        t.width = area.w;
        t.height = area.h;
        stats_.cacheBytes += static_cast<std::size_t>(t.width) * t.height * 4;
    }
    if (copy)
        compositor_.adopt(tex, copy);
    else
        compositor_.forget(tex);
    t.originX = area.x / q.pxX;
    t.originY = area.y / q.pxY;
    return true;
}

SDL_Texture* Renderer::newTexture(int width, int height, SDL_TextureAccess access) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// The one place a raster becomes a texture: its pixels turned into SDL's straight colours (with the
// colour baked in when asked), into the texture `t` has when the size matches, else a new one.
bool Renderer::upload(RasterTexture& t, const Raster& r, const RasterAsk& q, bool keepCopy) {
    PixelView v{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(r.surface)), r.width(), r.height(),
                cairo_image_surface_get_stride(r.surface)};
    pixman_image_t* copy = keepCopy ? compositor_.copyOf(v) : nullptr;
    t.parts = shownParts(v);
    t.opaque = toTexturePixels(v, premultiplied_, q.bake, q.color);
    if (!t.texture || t.width != v.width || t.height != v.height) {
        dropTexture(t);
        t.texture = newTexture(v.width, v.height, rasterAccess());
        if (!t.texture) {
            platform::logPrintf("[renderer] no texture of %dx%d: %s", v.width, v.height, SDL_GetError());
            if (copy) pixman_image_unref(copy);
            t.width = t.height = 0;
            return false;
        }
        t.width = v.width;
        t.height = v.height;
        stats_.cacheBytes += static_cast<std::size_t>(t.width) * t.height * 4;
    }
    SDL_UpdateTexture(t.texture, nullptr, v.data, v.stride);
    if (copy)
        compositor_.adopt(t.texture, copy);
    else
        compositor_.forget(t.texture);
    t.originX = r.originPxX / q.pxX;
    t.originY = r.originPxY / q.pxY;
    return true;
}

void Renderer::noteRaster(int width, int height) {
    frameRasterPx_ += static_cast<std::uint64_t>(std::max(width, 0)) * std::max(height, 0);
    stats_.largestRasterBytes = std::max(stats_.largestRasterBytes, static_cast<std::size_t>(width) * height * 4);
}

void Renderer::countEntries() {
    std::size_t owned = 0;
    for (auto& [id, e] : cache_)
        if (e.sharedKey == 0) ++owned;
    stats_.cacheEntries = owned + shared_.size();
}

void Renderer::recordCached(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                            const Scale& out) {
    // Composited quads carry no tint: it is baked into their rasters.
    const bool bake = needsBake(color) || (premultiplied_ && isTinted(color));
    Entry* e = rasterFor(o, subtree, m, color, out, bake);
    if (!e || !e->texture) return;
    DrawCommand c;
    if (!commandFor(o, subtree, m, color, out, bake, *e, c)) return;
    if (drawWhileRecording_) {
        draw(c);
        freeEntry(*e);
        cache_.erase(c.slot);
        return;
    }
    next_.push_back(std::move(c));
}

// The quad that draws an object's raster `e` with the matrix and colour it has in this frame;
// false when it would draw nothing.
bool Renderer::commandFor(const DisplayObject& o, bool subtree, const Matrix& m, const ColorTransform& color,
                          const Scale& out, bool bake, const Entry& entry, DrawCommand& c) const {
    const Entry* e = &entry;
    c.slot = o.id() * 2 + (subtree ? 1 : 0);
    c.rasterKey = e->key;
    c.texture = e->texture;
    if (bake) {
        c.color = {255, 255, 255, channel(color.alphaOffset != 0 ? 1.0 : color.alphaMultiplier)};
    } else {
        c.color = {channel(color.redMultiplier), channel(color.greenMultiplier), channel(color.blueMultiplier),
                   channel(color.alphaMultiplier)};
    }
    if (c.color.a == 0) return false;
    const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255;
    const double x0 = e->originX, y0 = e->originY, x1 = x0 + e->width / e->pxX, y1 = y0 + e->height / e->pxY;
    double l, t, r, b;
    // Upright quads go through RenderCopy: SDL 2.26's software RenderGeometry crashes on large
    // axis-aligned quads (a full-stage background), and RenderCopy is the cheaper path for them.
    if (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9 && m.a > 0 && m.d > 0) {
        const Point topLeft = m.apply({x0, y0});
        const double w = (x1 - x0) * m.a, h = (y1 - y0) * m.d;
        c.upright = true;
        c.dst = {static_cast<float>(topLeft.x), static_cast<float>(topLeft.y), static_cast<float>(w),
                 static_cast<float>(h)};
        // A raster shown at its own size is placed on whole pixels, which also keeps it exact when clipped.
        if (std::abs(w - e->width) < 1e-3 && std::abs(h - e->height) < 1e-3) {
            c.unscaled = true;
            c.dstExact = {static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)), e->width,
                          e->height};
            c.opaque = e->opaque && c.color.a == 255;
        }
        l = topLeft.x;
        t = topLeft.y;
        r = topLeft.x + w;
        b = topLeft.y + h;
    } else {
        const Point corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x0, y1}), m.apply({x1, y1})};
        l = r = corners[0].x;
        t = b = corners[0].y;
        for (const Point& p : corners) {
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
        // SDL 2.26's software RenderGeometry draws two triangles that make an axis-aligned rectangle
        // as a plain copy, losing a quarter turn or a mirroring; such quads are copies turned by a
        // multiple of 90 degrees and flipped instead.
        const bool axisAligned =
            (std::abs(m.b) < 1e-9 && std::abs(m.c) < 1e-9) || (std::abs(m.a) < 1e-9 && std::abs(m.d) < 1e-9);
        if (axisAligned) {
            // m = turn * scale * (mirror in x when m flips); mirroring the raster first leaves a turn and a scale.
            const bool mirrored = m.a * m.d - m.b * m.c < 0;
            const double a = mirrored ? -m.a : m.a, bb = mirrored ? -m.b : m.b;
            const double w = (x1 - x0) * std::hypot(m.a, m.b), h = (y1 - y0) * std::hypot(m.c, m.d);
            const Point centre = m.apply({(x0 + x1) / 2, (y0 + y1) / 2});
            c.turned = true;
            c.angle = std::round(std::atan2(bb, a) * 180 / std::numbers::pi);
            c.flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            c.dst = {static_cast<float>(centre.x - w / 2), static_cast<float>(centre.y - h / 2), static_cast<float>(w),
                     static_cast<float>(h)};
        } else {
            const float uv[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
            for (int i = 0; i < 4; ++i) {
                c.vertices[i].position = {static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)};
                c.vertices[i].color = c.color;
                c.vertices[i].tex_coord = {uv[i][0], uv[i][1]};
            }
        }
    }
    // One pixel of margin for rounding and for filtering at the quad's edge.
    const int il = static_cast<int>(std::floor(l)) - 1, it = static_cast<int>(std::floor(t)) - 1;
    c.bounds = {il, it, static_cast<int>(std::ceil(r)) + 1 - il, static_cast<int>(std::ceil(b)) + 1 - it};
    c.bounds = c.bounds.intersected({0, 0, out.width, out.height});
    if (c.bounds.empty()) return false;
    // An opaque copy (a scene's background, under every rectangle redrawn) is copied row by row from
    // its texture: SDL converts each pixel to the output's format though the two agree.
    c.composited = composeInto_ && (premultiplied_ || !c.unscaled) && !tinted;
    // A sparse upright raster (confetti over the whole picture) changes only the pixels near what it
    // shows: its parts (which hold the reach of a scaled copy's filter), mapped to the output.
    if (e->parts && c.upright && !drawWhileRecording_) {
        const double kx = c.dst.w / e->width, ky = c.dst.h / e->height;
        c.parts.reserve(e->parts->size());
        for (const auto& p : *e->parts) {
            const int px0 = static_cast<int>(std::floor(c.dst.x + p.x * kx)) - 1;
            const int py0 = static_cast<int>(std::floor(c.dst.y + p.y * ky)) - 1;
            const int px1 = static_cast<int>(std::ceil(c.dst.x + p.right() * kx)) + 1;
            const int py1 = static_cast<int>(std::ceil(c.dst.y + p.bottom() * ky)) + 1;
            const PixelRect part = PixelRect{px0, py0, px1 - px0, py1 - py0}.intersected(c.bounds);
            if (!part.empty()) c.parts.push_back(part);
        }
        if (c.parts.empty()) c.parts.push_back(PixelRect{c.bounds.x, c.bounds.y, 1, 1});  // nothing shows
    }
    return true;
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
    // A shared raster is touched whenever an object drawn from it is, so it outlives them all.
    for (auto it = shared_.begin(); it != shared_.end();) {
        if (frame_ - it->second.lastUsed > static_cast<std::uint64_t>(evictAfter_)) {
            dropTexture(it->second);
            it = shared_.erase(it);
        } else {
            ++it;
        }
    }
    countEntries();
}

}  // namespace lullen::engine
