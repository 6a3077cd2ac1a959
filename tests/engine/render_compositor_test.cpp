// Scaled, turned and faded quads composited into a software output's own pixels look as SDL's
// software blending draws them, within the rounding of the filters: the same picture drawn
// straight into a surface (composited, from the textures' own premultiplied pixels) and through a
// kept frame texture (all SDL) is compared channel by channel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/display/Drawing.h"
#include "engine/display/Shape.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/SvgDrawing.h"

using namespace lullen::engine;

namespace {

struct Pose {
    const char* name;
    double rotation, scaleX, scaleY, alpha;
    // Filtered copies differ by the filters' rounding; quads turned by any angle are sampled at the
    // nearest texel, which on an edge can be the neighbour of SDL's.
    int interior;     // the largest channel difference allowed away from edges
    double edgeMean;  // the mean difference allowed on edges
};

const Pose kPoses[] = {
    {"enlarged and faded", 0, 4.6, 4.6, 0.55, 10, 4},
    {"shrunk", 0, 1.4, 1.4, 1, 10, 4},
    {"stretched and faded", 0, 5.3, 2.2, 0.3, 10, 4},
    {"turned a quarter and mirrored", 90, -3.4, 3.4, 0.65, 10, 4},
    {"turned a little and faded", 23, 3.1, 3.1, 0.8, 32, 16},
    {"turned and stretched", -67, 3.7, 2.4, 1, 32, 16},
};

struct Channels {
    int largest = 0;             // the largest difference of a channel away from edges
    long edgeSum = 0, edge = 0;  // the differences on edges, and how many edge pixels there are
    long changed = 0;            // pixels the star changed from the background, in the reference
};

int channelGap(std::uint32_t a, std::uint32_t b) {
    int most = 0;
    for (int shift : {16, 8, 0})
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
    return most;
}

std::uint32_t at(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// Pixels away from edges (within the 3 x 3 around one, the reference changes by little) must agree
// to rounding; on edges the two sample a little differently.
Channels compare(SDL_Surface* got, SDL_Surface* want, std::uint32_t background) {
    Channels c;
    for (int y = 1; y + 1 < got->h; ++y)
        for (int x = 1; x + 1 < got->w; ++x) {
            const std::uint32_t w = at(want, x, y);
            int around = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) around = std::max(around, channelGap(w, at(want, x + dx, y + dy)));
            const int gap = channelGap(at(got, x, y), w);
            if (around <= 24) {
                c.largest = std::max(c.largest, gap);
            } else {
                c.edgeSum += gap;
                ++c.edge;
            }
            if ((w & 0xFFFFFF) != background) ++c.changed;
        }
    return c;
}

}  // namespace

TEST(SoftwareCompositor, StaysWithinRoundingOfSdlsOwnBlending) {
    const std::uint32_t background = 0x3A6EA5;
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.name);
        auto stage = std::make_shared<Stage>();
        RectDrawing::Style fill;
        fill.fill = background;
        stage->addChild(std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, 1280, 768}, fill)));
        auto star = std::make_shared<Shape>(SvgDrawing::load(LULLEN_SOURCE_DIR "/assets/art/demo/star.svg"));
        star->setPosition(641.3, 383.6);
        star->setRotation(p.rotation);
        stage->addChild(star);
        HeadlessTarget composited(*stage, 640, 384, Renderer::Output::Retained);
        HeadlessTarget sdl(*stage, 640, 384, Renderer::Output::Swapped);
        composited.snapshot();
        sdl.snapshot();
        // Scaled after it was first drawn, the star is drawn scaled from a raster of a nearby resolution.
        star->setScaleX(p.scaleX);
        star->setScaleY(p.scaleY);
        star->setAlpha(p.alpha);
        const Channels c = compare(composited.snapshot(), sdl.snapshot(), background);
        EXPECT_GT(composited.renderer().stats().compositedLastFrame, 0u) << "the star was not composited";
        EXPECT_EQ(sdl.renderer().stats().compositedLastFrame, 0u);
        // Drawn from its texture's own premultiplied pixels, with no second copy.
        EXPECT_EQ(composited.renderer().stats().copyBytes, 0u);
        EXPECT_GT(c.changed, 1000) << "the star is missing from the reference";
        EXPECT_LE(c.largest, p.interior);
        ASSERT_GT(c.edge, 0);
        EXPECT_LE(static_cast<double>(c.edgeSum) / c.edge, p.edgeMean);
    }
}
