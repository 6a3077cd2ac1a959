// A picture taken once makes only the part of a zoomed background that shows, and that part has
// the pixels of the whole raster a running window draws once the zoom has settled. Cairo clips the
// outlines that cross the cut to the smaller surface, which can move an antialiased edge pixel
// near the cut by one level; nothing else may differ.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/SvgDrawing.h"
#include "picture_compare.h"

namespace lullen::engine {
namespace {

// Pixels that differ at all, and those that differ by more than one level in a channel.
std::pair<long, long> differences(const SDL_Surface* got, const SDL_Surface* want) {
    long any = 0, more = 0;
    for (int y = 0; y < got->h; ++y)
        for (int x = 0; x < got->w; ++x) {
            auto at = [&](const SDL_Surface* s) {
                return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                              y * s->pitch)[x];
            };
            const std::uint32_t g = at(got), w = at(want);
            if (g == w) continue;
            ++any;
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((g >> shift) & 0xFF) - int((w >> shift) & 0xFF)) > 1) {
                    ++more;
                    break;
                }
        }
    return {any, more};
}

struct ZoomedRoom {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Sprite> zoom = std::make_shared<Sprite>();
    std::shared_ptr<Shape> room =
        std::make_shared<Shape>(SvgDrawing::load(LULLEN_SOURCE_DIR "/assets/art/level11/bathroom.svg"));
    std::shared_ptr<Shape> toy =
        std::make_shared<Shape>(SvgDrawing::load(LULLEN_SOURCE_DIR "/assets/art/demo/star.svg"));

    explicit ZoomedRoom(double scale) {
        // Off whole pixels, so the cut must keep the whole raster's pixel grid.
        zoom->setPosition(-417.3, -233.6);
        zoom->setScaleX(scale);
        zoom->setScaleY(scale);
        zoom->addChild(room);
        stage->addChild(zoom);
        toy->setPosition(600, 400);
        stage->addChild(toy);
    }
};

}  // namespace

TEST(ClippedRaster, PictureOfAZoomedRoomMatchesTheSettledWindow) {
    struct Case {
        int width, height;
        double scale;
    };
    for (const Case c : {Case{1280, 768, 1.7}, Case{1024, 768, 2.35}, Case{640, 384, 1.3}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        ZoomedRoom scene(c.scale);
        const Rect onStage = scene.room->concatenatedMatrix().map(scene.room->contentBounds());
        ASSERT_GT(onStage.width, 1280) << "the room must be larger than the output";

        HeadlessTarget once(*scene.stage, c.width, c.height, Renderer::Output::Once);
        SDL_Surface* picture = once.snapshot();
        const std::size_t cut = std::size_t(c.width + 5) * (c.height + 5) * 4;
        EXPECT_LE(once.renderer().stats().largestRasterBytes, cut) << "the raster was not cut to the output";

        // A running target rasterises at the zoom's exact scale once it has held for a while, whole.
        HeadlessTarget window(*scene.stage, c.width, c.height, Renderer::Output::Retained);
        for (int frame = 0; frame < 60; ++frame) window.renderer().render();
        EXPECT_GT(window.renderer().stats().largestRasterBytes, cut);
        const auto d = test::comparePictures(picture, window.snapshot());
        const auto [any, more] = differences(picture, window.snapshot());
        EXPECT_EQ(more, 0) << "first at " << d.x << "," << d.y << ": " << std::hex << d.got << " not " << d.want;
        EXPECT_LE(any, 16) << "first at " << d.x << "," << d.y;
    }
}

}  // namespace lullen::engine
