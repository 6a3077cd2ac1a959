#pragma once
// One textured quad of a composed frame, recorded before anything is drawn so that two frames can
// be compared and only the pixels where they differ redrawn.
#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/render/DamageRegion.h"

namespace lullen::engine {

/// A cached raster drawn with a colour: as an upright copy, as a turned or mirrored copy, or as two triangles.
struct DrawCommand {
    std::uint64_t slot = 0;       ///< the raster cache slot: which object (and whether its whole subtree)
    std::uint64_t rasterKey = 0;  ///< which raster of that slot (content and resolution)
    SDL_Texture* texture = nullptr;
    SDL_Color color{255, 255, 255, 255};
    bool upright = false;     ///< drawn with a copy to `dst`
    bool unscaled = false;    ///< an upright copy at the raster's own size (to `dstExact`)
    bool opaque = false;      ///< unscaled, and every pixel it draws is opaque: copied without blending
    bool turned = false;      ///< drawn with a copy to `dst`, flipped by `flip` and turned by `angle` about its centre
    bool composited = false;  ///< not unscaled, drawn into the output's pixels by the software compositor
    SDL_FRect dst{};          ///< upright or turned: where the raster goes (before turning)
    double angle = 0;         ///< turned: degrees clockwise
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect dstExact{};       ///< unscaled: the same place in whole pixels
    SDL_Vertex vertices[4]{};  ///< otherwise: the quad's corners
    PixelRect bounds;          ///< every output pixel the quad can touch
    /// Where within `bounds` it draws anything (a sparse drawing such as confetti); empty: all of `bounds`.
    std::vector<PixelRect> parts;

    /// Whether the two draw the same pixels at the same place.
    bool sameAs(const DrawCommand& o) const {
        return slot == o.slot && rasterKey == o.rasterKey && texture == o.texture &&
               std::memcmp(&color, &o.color, sizeof color) == 0 && upright == o.upright && unscaled == o.unscaled &&
               composited == o.composited && std::memcmp(&dst, &o.dst, sizeof dst) == 0 &&
               std::memcmp(&dstExact, &o.dstExact, sizeof dstExact) == 0 && turned == o.turned && angle == o.angle &&
               flip == o.flip && (upright || turned || std::memcmp(vertices, o.vertices, sizeof vertices) == 0);
    }
};

/// Adds the pixels a quad draws to `damage`.
inline void addPlace(DamageRegion& damage, const DrawCommand& c) {
    if (c.parts.empty()) {
        damage.add(c.bounds);
        return;
    }
    for (const auto& p : c.parts) damage.add(p);
}

/// Adds to `damage` every place where drawing `next` gives other pixels than drawing `prev`:
/// both places of a quad that changed, the place of a quad added or gone, and the place of a quad
/// whose stacking order relative to the others changed.
inline void diffFrames(const std::vector<DrawCommand>& prev, const std::vector<DrawCommand>& next,
                       DamageRegion& damage) {
    std::unordered_map<std::uint64_t, std::size_t> before;
    before.reserve(prev.size());
    for (std::size_t i = 0; i < prev.size(); ++i) before.emplace(prev[i].slot, i);
    std::vector<bool> kept(prev.size(), false);
    std::size_t furthest = 0;  // the latest earlier position of a quad seen so far, plus one
    for (const auto& cmd : next) {
        auto it = before.find(cmd.slot);
        if (it == before.end()) {
            addPlace(damage, cmd);
            continue;
        }
        const std::size_t j = it->second;
        kept[j] = true;
        // A quad that now comes after one it used to lie under has changed places with it; its
        // own area holds every pixel where the two overlap.
        if (!cmd.sameAs(prev[j]) || j + 1 < furthest) {
            const auto& was = prev[j];
            if (!cmd.parts.empty() && cmd.rasterKey == was.rasterKey && cmd.parts.size() == was.parts.size()) {
                // The same sparse raster moved a little (bobbing confetti): each piece's old and new
                // place together, as one rectangle where they overlap.
                for (std::size_t k = 0; k < cmd.parts.size(); ++k) {
                    if (cmd.parts[k].intersects(was.parts[k])) {
                        damage.add(cmd.parts[k].united(was.parts[k]));
                    } else {
                        damage.add(was.parts[k]);
                        damage.add(cmd.parts[k]);
                    }
                }
            } else {
                addPlace(damage, was);
                addPlace(damage, cmd);
            }
        }
        furthest = std::max(furthest, j + 1);
    }
    for (std::size_t j = 0; j < prev.size(); ++j)
        if (!kept[j]) addPlace(damage, prev[j]);
}

}  // namespace lullen::engine
