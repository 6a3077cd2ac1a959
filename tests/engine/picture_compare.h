#pragma once
// Pixel-for-pixel comparison of two pictures of the same size, for the partial-redraw tests.
#include <SDL.h>

#include <cstdint>

namespace lullen::engine::test {

/// How many pixels differ, and the first one that does.
struct PictureDifference {
    long count = 0;
    int x = -1, y = -1;
    std::uint32_t got = 0, want = 0;
};

inline PictureDifference comparePictures(const SDL_Surface* got, const SDL_Surface* want) {
    PictureDifference d;
    for (int y = 0; y < got->h; ++y) {
        auto* g =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(got->pixels) + y * got->pitch);
        auto* w =
            reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(want->pixels) + y * want->pitch);
        for (int x = 0; x < got->w; ++x)
            if (g[x] != w[x] && d.count++ == 0) d = {1, x, y, g[x], w[x]};
    }
    return d;
}

}  // namespace lullen::engine::test
