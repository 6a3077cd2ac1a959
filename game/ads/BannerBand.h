#pragma once
// Where the banner's backing goes: a black band as high as the banner plus a margin, and a thin strip of
// colour between the band and the game, both in stage units.
#include "engine/display/Geometry.h"

namespace lullen::game {

/// The band and the strip for one banner.
struct BannerBand {
    engine::Rect band;
    engine::Rect strip;
};

/// m = stage height ÷ screen height in pixels; band height = (banner pixels + margin) × m, strip = 8 × m; at
/// the top the band starts at 0 and the strip lies below it, otherwise the band ends at the stage's bottom
/// and the strip lies above it.
BannerBand bannerBand(double stageWidth, double stageHeight, int screenHeightPx, int bannerHeightPx, bool top,
                      int margin = 16);

}  // namespace lullen::game
