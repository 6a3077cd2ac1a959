#pragma once
// Draws scaled, turned and faded quads (and, where textures are premultiplied, every translucent
// one) straight into an output's pixels in memory with pixman.
// SDL's software renderer blends a scaled copy with an alpha modulation through its generic
// per-pixel path and turns a quad through its triangle filler, both several times slower than
// pixman's vector paths; and pixman samples each output pixel on its own, so a quad drawn clipped
// to part of its area gives the same pixels there as one drawn whole.
#include <SDL.h>

#include <cstddef>
#include <unordered_map>

#include "engine/render/DamageRegion.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/PixelOps.h"

typedef union pixman_image pixman_image_t;

namespace lullen::engine {

/// Composites cached rasters (SDL textures that can be locked) into a 32-bit surface.
class SoftwareCompositor {
public:
    SoftwareCompositor() = default;
    ~SoftwareCompositor();
    SoftwareCompositor(const SoftwareCompositor&) = delete;
    SoftwareCompositor& operator=(const SoftwareCompositor&) = delete;

    /// Whether `target`'s pixels can be drawn into (ARGB8888 or XRGB8888, no locking needed).
    static bool canDrawInto(const SDL_Surface* target);

    /// Draws the quad `c` into `target`, only inside `clip`, blending over what is there. Its texture
    /// must be a streaming one (holding straight-alpha pixels unless told otherwise); false when its
    /// pixels cannot be read.
    bool draw(SDL_Surface* target, const PixelRect& clip, const DrawCommand& c);

    /// A premultiplied copy of `pixels`, for adopt(); null when there is no memory for it. Made
    /// from the raster a texture is filled from, it spares drawing that texture the conversion.
    pixman_image_t* copyOf(const PixelView& premultiplied);
    /// Draws `texture` from `copy` (which it takes over) rather than from the texture's own pixels.
    void adopt(SDL_Texture* texture, pixman_image_t* copy);

    /// With true, textures hold premultiplied pixels and are drawn from their own memory, with no copy.
    void setPremultipliedTextures(bool on) {
        clear();
        premultiplied_ = on;
    }
    /// Drops what is kept of a texture (its pixels changed, or it is about to be destroyed).
    void forget(SDL_Texture* texture);
    /// Drops everything kept.
    void clear();
    /// The memory of the premultiplied copies kept.
    std::size_t bytes() const { return bytes_; }

private:
    struct Source {
        pixman_image_t* image = nullptr;
        int width = 0, height = 0;
        bool own = true;  // holds a copy (else it reads the texture's own pixels)
    };
    const Source* sourceOf(SDL_Texture* texture);

    // Premultiplied copies of the textures drawn here, made when one is first drawn.
    std::unordered_map<SDL_Texture*, Source> sources_;
    std::size_t bytes_ = 0;
    bool premultiplied_ = false;
};

}  // namespace lullen::engine
