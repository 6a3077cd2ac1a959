// Turned, mirrored and nested pictures land where the display tree puts them: an asymmetric L is
// drawn through every software output the game uses and its distinctive points are looked up at
// the places the object's own localToGlobal gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/SvgDrawing.h"
#include "engine/runtime/Window.h"

using namespace lullen::engine;

namespace {

// A red stem with a blue foot to its right: turning it, mirroring it or swapping its axes all move
// the foot somewhere else.
constexpr const char* kL = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="60" viewBox="0 0 40 60">
  <rect x="0" y="0" width="12" height="60" fill="#ff0000"/>
  <rect x="12" y="48" width="28" height="12" fill="#0000ff"/>
</svg>)";

struct Look {
    Point at;  // in the L's own units
    std::uint32_t rgb;
};
// The stem's top, the corner, the toe, and the empty inside of the L.
const Look kLooks[] = {{{6, 8}, 0xFF0000}, {{6, 54}, 0xFF0000}, {{34, 54}, 0x0000FF}, {{28, 20}, 0xFFFFFF}};

struct Pose {
    double rotation = 0, scaleX = 1, scaleY = 1;
};
struct Case {
    const char* name;
    Pose parent, child;
};

// Builds the picture on `stage` and returns the L.
std::shared_ptr<Shape> build(Stage& stage, const Case& c) {
    auto parent = std::make_shared<Sprite>();
    parent->setPosition(640, 384);
    parent->setRotation(c.parent.rotation);
    parent->setScaleX(c.parent.scaleX);
    parent->setScaleY(c.parent.scaleY);
    auto l = std::make_shared<Shape>(SvgDrawing::parse(kL, "L"));
    l->setPosition(20, -30);
    l->setRotation(c.child.rotation);
    l->setScaleX(2 * c.child.scaleX);
    l->setScaleY(2 * c.child.scaleY);
    parent->addChild(l);
    stage.addChild(parent);
    return l;
}

using PixelAt = std::function<std::uint32_t(int, int)>;

void expectLooks(const Shape& l, const PixelAt& pixel) {
    for (const Look& look : kLooks) {
        const Point g = l.localToGlobal(look.at);
        const std::uint32_t p = pixel(static_cast<int>(g.x), static_cast<int>(g.y));
        SCOPED_TRACE("L point (" + std::to_string(look.at.x) + ", " + std::to_string(look.at.y) + ") at stage (" +
                     std::to_string(g.x) + ", " + std::to_string(g.y) + ")");
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), static_cast<int>((look.rgb >> shift) & 0xFF), 40)
                << "channel at bit " << shift << " of 0x" << std::hex << p;
    }
}

const Case kCases[] = {
    {"turned a quarter", {}, {90}},
    {"turned half", {}, {180}},
    {"turned a little", {}, {10}},
    {"mirrored", {}, {0, -1, 1}},
    {"mirrored and turned", {}, {90, -1, 1}},
    {"flipped and turned a little", {}, {10, 1, -1}},
    {"turned in a turned, enlarged parent", {30, 1.5, 1.5}, {90}},
    {"mirrored in a turned, enlarged parent", {30, 1.5, 1.5}, {10, -1, 1}},
    {"turned in a turned, stretched parent", {-20, 1.6, 0.8}, {10}},
    {"mirrored in a mirrored, stretched parent", {0, -1.6, 0.8}, {100, -1, 1}},
};

}  // namespace

TEST(TransformedRender, HeadlessPicturesPutEachPointWhereTheTreeDoes) {
    for (auto output : {Renderer::Output::Retained, Renderer::Output::Swapped})
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(c.name) + (output == Renderer::Output::Retained ? ", retained" : ", swapped"));
            auto stage = std::make_shared<Stage>();
            auto l = build(*stage, c);
            HeadlessTarget out(*stage, 1280, 768, output);
            out.snapshot();
            expectLooks(*l, [&](int x, int y) { return out.pixel(x, y); });
        }
}

TEST(TransformedRender, SoftwareWindowPutsEachPointWhereTheTreeDoes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Runtime rt{std::make_unique<ManualClock>()};
        auto l = build(rt.stage(), c);
        WindowOptions o;
        o.software = true;
        Window win(rt, o);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(win.sdlRenderer(), &w, &h);
        ASSERT_EQ(w, 1280);
        ASSERT_EQ(h, 768);
        ASSERT_TRUE(win.renderIfChanged());
        std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
        ASSERT_EQ(SDL_RenderReadPixels(win.sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0)
            << SDL_GetError();
        expectLooks(*l, [&](int x, int y) {
            return x < 0 || y < 0 || x >= w || y >= h ? 0u : px[static_cast<std::size_t>(y) * w + x];
        });
    }
}
