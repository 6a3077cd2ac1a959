/*
 * Converts a banner's pixel height into stage units and places its band and strip at the top or
 * bottom edge.
 */
#include "game/ads/BannerBand.h"

namespace lullen::game {

BannerBand bannerBand(double stageWidth, double stageHeight, int screenHeightPx, int bannerHeightPx, bool top,
                      int margin) {
    // With a stage 500 high, a 1000-pixel screen, a 100-pixel banner and margin 16, m is 0.5, the
    // band 58 and the strip 4; at the bottom they start at 442 and 438.
    double m = screenHeightPx > 0 ? stageHeight / screenHeightPx : 1;
    double band = (bannerHeightPx + margin) * m;
    double strip = 8 * m;
    BannerBand b;
    if (top) {
        b.band = {0, 0, stageWidth, band};
        b.strip = {0, band, stageWidth, strip};
    } else {
        b.band = {0, stageHeight - band, stageWidth, band};
        b.strip = {0, stageHeight - band - strip, stageWidth, strip};
    }
    return b;
}

}  // namespace lullen::game
