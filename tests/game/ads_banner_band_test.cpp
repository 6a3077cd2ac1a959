// The banner's backing band and strip in stage units, for banners at either edge and screens of any height.
#include <gtest/gtest.h>

#include "game/ads/BannerBand.h"

using namespace lullen::game;

namespace {

struct BandCase {
    double stageH;
    int screenPx, bannerPx;
    bool top;
    double bandY, bandH, stripY, stripH;
};

TEST(BannerBand, FollowsTheScreensPixelsPerUnit) {
    const BandCase cases[] = {
        {768, 1536, 100, false, 710, 58, 706, 4},  // twice as many pixels as units
        {768, 1536, 100, true, 0, 58, 58, 4},
        {768, 768, 50, false, 702, 66, 694, 8},  // one pixel per unit
        {768, 384, 50, true, 0, 132, 132, 16},   // two units per pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.screenPx) + (c.top ? " top" : " bottom"));
        auto b = bannerBand(1280, c.stageH, c.screenPx, c.bannerPx, c.top);
        EXPECT_DOUBLE_EQ(b.band.y, c.bandY);
        EXPECT_DOUBLE_EQ(b.band.height, c.bandH);
        EXPECT_DOUBLE_EQ(b.strip.y, c.stripY);
        EXPECT_DOUBLE_EQ(b.strip.height, c.stripH);
        EXPECT_DOUBLE_EQ(b.band.width, 1280);
        EXPECT_DOUBLE_EQ(b.strip.width, 1280);
    }
}

}  // namespace
