#include "engine/render/SoftwareCompositor.h"

#include <pixman.h>

#include <cmath>
#include <numbers>

namespace lullen::engine {

namespace {

// Where raster pixel coordinates land on the output: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
};

// SDL's software renderer puts a quad's corners on whole pixels, cutting the fractions off; the
// same corners keep the picture as SDL drew it, and its edges where the damage expects them.
float whole(float v) { return std::trunc(v); }

Affine placement(const DrawCommand& cmd, int w, int h) {
    const float x = whole(cmd.dst.x), y = whole(cmd.dst.y), dw = whole(cmd.dst.w), dh = whole(cmd.dst.h);
    if (cmd.upright) return {dw / w, 0, 0, dh / h, x, y};
    if (cmd.turned) {
        // Scaled into the destination rectangle, mirrored within it, then turned about its centre.
        double sx = dw / w, sy = dh / h, ox = -dw / 2.0, oy = -dh / 2.0;
        if (cmd.flip & SDL_FLIP_HORIZONTAL) {
            ox = -ox;
            sx = -sx;
        }
        if (cmd.flip & SDL_FLIP_VERTICAL) {
            oy = -oy;
            sy = -sy;
        }
        const double r = cmd.angle * std::numbers::pi / 180, cs = std::cos(r), sn = std::sin(r);
        const double cx = x + dw / 2.0, cy = y + dh / 2.0;
        return {cs * sx, sn * sx, -sn * sy, cs * sy, cx + cs * ox - sn * oy, cy + sn * ox + cs * oy};
    }
    // Two triangles over the corners (0,0), (w,0), (0,h) and (w,h), which make a parallelogram;
    // SDL's triangles pick the texel about a pixel's corner rather than its centre.
    const SDL_FPoint p0 = cmd.vertices[0].position, p1 = cmd.vertices[1].position, p2 = cmd.vertices[2].position;
    const double x0 = whole(p0.x), y0 = whole(p0.y);
    return {(whole(p1.x) - x0) / w,
            (whole(p1.y) - y0) / w,
            (whole(p2.x) - x0) / h,
            (whole(p2.y) - y0) / h,
            x0 + 0.5,
            y0 + 0.5};
}

}  // namespace

SoftwareCompositor::~SoftwareCompositor() { clear(); }

bool SoftwareCompositor::canDrawInto(const SDL_Surface* target) {
    return target && target->pixels && !SDL_MUSTLOCK(target) &&
           (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

const SoftwareCompositor::Source* SoftwareCompositor::sourceOf(SDL_Texture* texture) {
    if (auto it = sources_.find(texture); it != sources_.end()) return &it->second;
    int w = 0, h = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 || w <= 0 || h <= 0 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return nullptr;
    if (premultiplied_) {
        // SDL's software renderer keeps a streaming texture's pixels where locking shows them.
        pixman_image_t* image =
            pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, static_cast<std::uint32_t*>(pixels), pitch);
        SDL_UnlockTexture(texture);
        if (!image) return nullptr;
        return &sources_.emplace(texture, Source{image, w, h, false}).first->second;
    }
    pixman_image_t* copy = copyOf({static_cast<std::uint32_t*>(pixels), w, h, pitch});
    SDL_UnlockTexture(texture);
    if (!copy) return nullptr;
    premultiply({pixman_image_get_data(copy), w, h, pixman_image_get_stride(copy)});
    adopt(texture, copy);
    return &sources_.at(texture);
}

pixman_image_t* SoftwareCompositor::copyOf(const PixelView& pixels) {
    pixman_image_t* copy = pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels.width, pixels.height, nullptr, 0);
    if (!copy) return nullptr;
    const PixelView to{pixman_image_get_data(copy), pixels.width, pixels.height, pixman_image_get_stride(copy)};
    for (int y = 0; y < pixels.height; ++y)
        SDL_memcpy(to.row(y), pixels.row(y), static_cast<std::size_t>(pixels.width) * 4);
    return copy;
}

void SoftwareCompositor::adopt(SDL_Texture* texture, pixman_image_t* copy) {
    forget(texture);
    const int w = pixman_image_get_width(copy), h = pixman_image_get_height(copy);
    sources_.emplace(texture, Source{copy, w, h, true});
    bytes_ += static_cast<std::size_t>(w) * h * 4;
}

bool SoftwareCompositor::draw(SDL_Surface* target, const PixelRect& clip, const DrawCommand& c) {
    const PixelRect area = c.bounds.intersected(clip).intersected({0, 0, target->w, target->h});
    if (area.empty()) return true;
    if (c.opaque) return copyOpaque(target, area, c);
    const Source* src = sourceOf(c.texture);
    if (!src) return false;

    const bool alpha = target->format->format == SDL_PIXELFORMAT_ARGB8888;
    pixman_image_t* mask = nullptr;
    if (c.color.a != 255) {
        const std::uint16_t a = static_cast<std::uint16_t>(c.color.a * 257);
        const pixman_color_t fade{0, 0, 0, a};
        mask = pixman_image_create_solid_fill(&fade);
    }
    if (c.unscaled) {
        // Placed on whole pixels, as SDL copies it: no transform, pixman's plain paths.
        pixman_image_t* dst = pixman_image_create_bits(alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, target->w, target->h,
                                                       static_cast<std::uint32_t*>(target->pixels), target->pitch);
        if (!dst) {
            if (mask) pixman_image_unref(mask);
            return false;
        }
        pixman_image_set_transform(src->image, nullptr);
        pixman_image_set_filter(src->image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_composite32(PIXMAN_OP_OVER, src->image, mask, dst, area.x - c.dstExact.x, area.y - c.dstExact.y, 0,
                                 0, area.x, area.y, area.w, area.h);
        if (mask) pixman_image_unref(mask);
        pixman_image_unref(dst);
        return true;
    }
    const Affine m = placement(c, src->width, src->height);
    pixman_f_transform forward{}, inverse{};
    forward.m[0][0] = m.a;
    forward.m[0][1] = m.c;
    forward.m[0][2] = m.tx;
    forward.m[1][0] = m.b;
    forward.m[1][1] = m.d;
    forward.m[1][2] = m.ty;
    forward.m[2][2] = 1;
    pixman_transform t{};
    if (!pixman_f_transform_invert(&inverse, &forward) || !pixman_transform_from_pixman_f_transform(&t, &inverse)) {
        if (mask) pixman_image_unref(mask);
        return true;  // a quad without area draws nothing
    }
    pixman_image_set_transform(src->image, &t);
    // SDL's software triangles sample the nearest pixel; a quad turned that way keeps its look.
    const bool triangles = !c.upright && !c.turned;
    pixman_image_set_filter(src->image, triangles ? PIXMAN_FILTER_NEAREST : PIXMAN_FILTER_BILINEAR, nullptr, 0);

    pixman_image_t* dst = pixman_image_create_bits(alpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, target->w, target->h,
                                                   static_cast<std::uint32_t*>(target->pixels), target->pitch);
    if (!dst) {
        if (mask) pixman_image_unref(mask);
        return false;
    }
    // Source coordinates equal to the output's, so the transform alone places the raster.
    pixman_image_composite32(PIXMAN_OP_OVER, src->image, mask, dst, area.x, area.y, 0, 0, area.x, area.y, area.w,
                             area.h);
    if (mask) pixman_image_unref(mask);
    pixman_image_unref(dst);
    return true;
}

// An opaque copy's pixels are the same straight or premultiplied: they are copied from the texture itself,
// each row as it is, with no copy of the texture kept.
bool SoftwareCompositor::copyOpaque(SDL_Surface* target, const PixelRect& area, const DrawCommand& c) {
    void* pixels = nullptr;
    int pitch = 0, w = 0, h = 0;
    if (SDL_QueryTexture(c.texture, nullptr, nullptr, &w, &h) != 0 ||
        SDL_LockTexture(c.texture, nullptr, &pixels, &pitch) != 0)
        return false;
    const PixelView from{static_cast<std::uint32_t*>(pixels), w, h, pitch};
    const PixelView to{static_cast<std::uint32_t*>(target->pixels), target->w, target->h, target->pitch};
    const PixelRect part = area.intersected({c.dstExact.x, c.dstExact.y, w, h});
    for (int y = part.y; y < part.bottom(); ++y)
        SDL_memcpy(to.row(y) + part.x, from.row(y - c.dstExact.y) + (part.x - c.dstExact.x),
                   static_cast<std::size_t>(part.w) * 4);
    SDL_UnlockTexture(c.texture);
    return true;
}

void SoftwareCompositor::forget(SDL_Texture* texture) {
    auto it = sources_.find(texture);
    if (it == sources_.end()) return;
    if (it->second.own) bytes_ -= static_cast<std::size_t>(it->second.width) * it->second.height * 4;
    pixman_image_unref(it->second.image);
    sources_.erase(it);
}

void SoftwareCompositor::clear() {
    for (auto& [texture, s] : sources_) pixman_image_unref(s.image);
    sources_.clear();
    bytes_ = 0;
}

}  // namespace lullen::engine
