// Partial redraw: scripted changes rendered with only the damaged rectangles redrawn give, pixel
// for pixel, the picture of a full redraw; and small changes really redraw only a small area.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/render/HeadlessTarget.h"
#include "engine/render/SvgDrawing.h"
#include "engine/text/TextField.h"
#include "engine_support.h"
#include "picture_compare.h"

namespace lullen::engine {
namespace {

// A clip whose frames bring a star in and out and slide a box: frame changes move, add and remove.
const char* kPulseJson = R"({
  "class": "Pulse", "frames": 6,
  "children": [
    {"name": "bowl", "art": "demo/bowl.svg", "keys": [
      {"frame": 1, "tween": true}, {"frame": 4, "scale": 1.3, "tween": true}, {"frame": 6}]},
    {"name": "star", "art": "demo/star.svg", "frames": [3, 5], "x": 20, "y": -30},
    {"name": "slide", "rect": {"width": 30, "height": 20, "color": "#3366CC"},
     "keys": [{"frame": 1, "x": -60, "tween": true}, {"frame": 6, "x": 60, "rotation": 40}]}
  ]
})";

std::shared_ptr<Shape> filled(double w, double h, std::uint32_t rgb) {
    RectDrawing::Style s;
    s.fill = rgb;
    return std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, w, h}, s));
}

// The scene every sequence starts from: a stage-filling background, nested containers, a timeline
// clip, a text field and a glowing group, overlapping each other.
struct Scene {
    std::unique_ptr<Runtime> rt = test::manualRuntime(LULLEN_SOURCE_DIR "/assets/art");
    Stage& stage = rt->stage();
    std::shared_ptr<Shape> background = filled(1280, 768, 0xF4E9D8);
    std::shared_ptr<Sprite> outer = std::make_shared<Sprite>(), inner = std::make_shared<Sprite>();
    std::shared_ptr<Shape> a = filled(120, 80, 0xCC3333), b = filled(90, 90, 0x33AA55), c = filled(60, 40, 0x222288);
    std::shared_ptr<MovieClip> clip;
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    std::shared_ptr<Sprite> glowing = std::make_shared<Sprite>();
    std::shared_ptr<Shape> glowChild = filled(50, 50, 0xFFCC00);
    // Not on stage until a sequence puts it there: confetti scattered over the whole picture, and a star.
    std::shared_ptr<Shape> confetti =
        std::make_shared<Shape>(SvgDrawing::load(LULLEN_SOURCE_DIR "/assets/art/level8/party.svg"));
    std::shared_ptr<Shape> star =
        std::make_shared<Shape>(SvgDrawing::load(LULLEN_SOURCE_DIR "/assets/art/demo/star.svg"));

    Scene() {
        rt->library().loadText(kPulseJson, "Pulse.json");
        clip = rt->library().createAs<MovieClip>("Pulse");
        clip->stop();
        clip->setPosition(700, 300);
        stage.addChild(background);
        outer->setPosition(200, 150);
        outer->addChild(a);
        inner->setPosition(80, 40);
        inner->setRotation(15);
        inner->addChild(b);
        c->setPosition(30, 50);
        inner->addChild(c);
        outer->addChild(inner);
        stage.addChild(outer);
        stage.addChild(clip);
        TextFormat f;
        f.size = 28;
        f.color = 0x5B3A29;
        text->setBoxSize(400, 50);
        text->setDefaultTextFormat(f);
        text->setText("Hello");
        text->setPosition(250, 220);
        stage.addChild(text);
        GlowFilter g;
        g.color = 0x0066FF;
        g.blurX = g.blurY = 10;
        g.strength = 2;
        glowing->setFilters({g});
        glowing->setPosition(900, 500);
        glowing->addChild(glowChild);
        stage.addChild(glowing);
    }
};

using Step = std::function<void(Scene&)>;
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

ColorTransform tint(double r, double g, double b, double a = 1, double offset = 0) {
    ColorTransform t;
    t.redMultiplier = r;
    t.greenMultiplier = g;
    t.blueMultiplier = b;
    t.alphaMultiplier = a;
    t.redOffset = offset;
    return t;
}

const std::vector<Sequence>& sequences() {
    static const std::vector<Sequence> all = {
        {"moves",
         {[](Scene& s) { s.a->setX(7.5); }, [](Scene& s) { s.outer->setPosition(420.25, 180.5); },
          [](Scene& s) { s.inner->setX(-30); }, [](Scene& s) { s.text->setPosition(600, 260); },
          [](Scene& s) { s.outer->setPosition(-60, -30); }, [](Scene& s) { s.glowChild->setPosition(30, 10); }}},
        {"frame changes",
         {[](Scene& s) { s.clip->nextFrame(); }, [](Scene& s) { s.clip->nextFrame(); },
          [](Scene& s) { s.clip->gotoAndStop(4); }, [](Scene& s) { s.clip->gotoAndStop(6); },
          [](Scene& s) { s.clip->gotoAndStop(1); },
          [](Scene& s) {
              s.clip->play();
              s.clip->advanceFrame();
          }}},
        {"removals and stacking",
         {[](Scene& s) { s.inner->removeChild(s.c.get()); }, [](Scene& s) { s.stage.removeChild(s.text.get()); },
          [](Scene& s) { s.inner->addChildAt(s.c, 0); }, [](Scene& s) { s.stage.addChildAt(s.text, 1); },
          [](Scene& s) { s.outer->setPosition(640, 250); },  // over the clip, under it in stacking order
          [](Scene& s) { s.stage.raiseToTop(s.outer.get()); }, [](Scene& s) { s.stage.setChildIndex(s.clip.get(), 4); },
          [](Scene& s) { s.outer->removeChild(s.inner.get()); }, [](Scene& s) { s.stage.addChild(s.inner); }}},
        {"colour and alpha",
         {[](Scene& s) { s.a->setAlpha(0.5); }, [](Scene& s) { s.inner->setColorTransform(tint(0.5, 1, 0.25)); },
          [](Scene& s) { s.outer->setAlpha(0.3); }, [](Scene& s) { s.b->setColorTransform(tint(1, 1, 1, 1, 80)); },
          [](Scene& s) { s.outer->setAlpha(0); }, [](Scene& s) { s.outer->setAlpha(1); },
          [](Scene& s) { s.c->setVisible(false); }, [](Scene& s) { s.c->setVisible(true); }}},
        {"nested transforms",
         {[](Scene& s) { s.outer->setRotation(10); }, [](Scene& s) { s.inner->setScaleX(1.4); },
          [](Scene& s) { s.inner->setScaleX(1.1); }, [](Scene& s) { s.outer->setScaleY(0.7); },
          [](Scene& s) { s.outer->setRotation(0); }, [](Scene& s) { s.b->setRotation(-35); },
          [](Scene& s) { s.glowing->setScaleX(1.5); }}},
        {"text changes",
         {[](Scene& s) { s.text->setText("Hello, world"); }, [](Scene& s) { s.text->setText("Hi"); },
          [](Scene& s) {
              TextFormat f;
              f.color = 0x0044AA;
              f.bold = true;
              s.text->setTextFormat(f);
          },
          [](Scene& s) { s.text->setText(""); }, [](Scene& s) { s.text->setText("สวัสดี مرحبا"); }}},
        // A large star, faded, enlarged and turned by odd angles, over the scene while small things
        // under and over it change: they redraw a part of it only.
        {"burst",
         {[](Scene& s) {
              s.star->setPosition(330.4, 260.7);
              s.star->setScaleX(3.3);
              s.star->setScaleY(3.3);
              s.star->setAlpha(0.6);
              s.stage.addChild(s.star);
          },
          [](Scene& s) { s.c->setX(36); }, [](Scene& s) { s.star->setRotation(23); }, [](Scene& s) { s.a->setX(12.5); },
          [](Scene& s) {
              s.star->setRotation(0);
              s.star->setScaleX(2.7);
              s.star->setScaleY(2.4);
              s.star->setAlpha(0.35);
          },
          [](Scene& s) { s.text->setPosition(300, 240); }, [](Scene& s) { s.star->setRotation(90); },
          [](Scene& s) { s.c->setVisible(false); }, [](Scene& s) { s.star->setRotation(-41); },
          [](Scene& s) { s.text->setPosition(320, 250); }}},
        // Confetti over the whole picture bobbing and fading, as on the final screen, while a box
        // under it moves: only the places of its pieces are redrawn.
        {"confetti",
         {[](Scene& s) { s.stage.addChild(s.confetti); }, [](Scene& s) { s.confetti->setY(2.5); },
          [](Scene& s) {
              s.confetti->setY(5);
              s.confetti->setAlpha(0.8);
          },
          [](Scene& s) { s.a->setX(40); }, [](Scene& s) { s.confetti->setY(8); },
          [](Scene& s) {
              s.confetti->setY(3.25);
              s.confetti->setAlpha(0.9);
          },
          [](Scene& s) { s.confetti->setY(0); }}},
        {"pulse",
         {[](Scene& s) {
              s.b->setScaleX(1.2);
              s.b->setScaleY(1.2);
          },
          [](Scene& s) {
              s.b->setScaleX(1.05);
              s.b->setScaleY(1.05);
          },
          [](Scene& s) {
              s.b->setScaleX(0.9);
              s.b->setScaleY(0.9);
          },
          [](Scene& s) {
              s.b->setScaleX(1);
              s.b->setScaleY(1);
          }}},
    };
    return all;
}

struct Output {
    int w, h;
    Renderer::Output kind;
};

class DamageTest : public ::testing::TestWithParam<Output> {};

TEST_P(DamageTest, EverySequenceMatchesAFullRedrawPixelForPixel) {
    for (const auto& seq : sequences()) {
        Scene scene;
        HeadlessTarget partial(scene.stage, GetParam().w, GetParam().h, GetParam().kind);
        // The same kind of output drawn whole: a retained one composites scaled quads itself, a
        // swapped one leaves them to SDL, and the two blend them with other rounding.
        HeadlessTarget full(scene.stage, GetParam().w, GetParam().h, GetParam().kind);
        full.renderer().setPartialRedraw(false);
        ASSERT_EQ(test::comparePictures(partial.snapshot(), full.snapshot()).count, 0) << seq.name << ": first frame";
        const long long outputPixels = static_cast<long long>(GetParam().w) * GetParam().h;
        long long redrawn = 0;
        for (std::size_t i = 0; i < seq.steps.size(); ++i) {
            seq.steps[i](scene);
            auto d = test::comparePictures(partial.snapshot(), full.snapshot());
            EXPECT_EQ(d.count, 0) << seq.name << " step " << i << ": first at (" << d.x << ", " << d.y << ") "
                                  << std::hex << d.got << " instead of " << d.want;
            redrawn += static_cast<long long>(partial.renderer().stats().pixelsLastFrame);
        }
        // The partial picture was really drawn in parts: far less than a full frame per step.
        EXPECT_LT(redrawn, outputPixels * static_cast<long long>(seq.steps.size()) / 2) << seq.name;
        EXPECT_EQ(full.renderer().stats().fullRedraws, full.renderer().stats().framesDrawn) << seq.name;
    }
}

// Drawn straight into a surface that keeps its pixels, and the way a window is drawn: through the
// kept frame texture, copied whole to the output each frame.
INSTANTIATE_TEST_SUITE_P(Outputs, DamageTest,
                         ::testing::Values(Output{1280, 768, Renderer::Output::Retained},
                                           Output{960, 540, Renderer::Output::Retained},
                                           Output{1280, 768, Renderer::Output::Swapped}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" + std::to_string(info.param.h) +
                                    (info.param.kind == Renderer::Output::Retained ? "Retained" : "Swapped");
                         });

// A background larger than the output zooming in over several frames, holding, and zooming out: it
// is drawn from the raster it has while its scale changes and gets one of its exact scale, cut to what
// shows, once the scale holds; every frame is the picture of a full redraw with the same rasters, and
// the settled picture is that of a fresh output.
TEST(DamageRedraw, AZoomedBackgroundMatchesAFullRedrawAndSettlesOnItsExactScale) {
    Scene s;
    HeadlessTarget partial(s.stage);
    HeadlessTarget full(s.stage);
    full.renderer().setPartialRedraw(false);
    partial.snapshot();
    full.snapshot();
    auto step = [&](double scale, const char* what) {
        s.background->setScaleX(scale);
        s.background->setScaleY(scale);
        s.background->setPosition(-640 * (scale - 1), -384 * (scale - 1));
        auto d = test::comparePictures(partial.snapshot(), full.snapshot());
        EXPECT_EQ(d.count, 0) << what << " " << scale << ": first at (" << d.x << ", " << d.y << ")";
    };
    const auto before = partial.renderer().stats().rasterisations;
    for (double scale : {1.1, 1.2, 1.35, 1.5}) step(scale, "zooming in");
    // Drawn from the raster it had while zooming.
    EXPECT_EQ(partial.renderer().stats().rasterisations, before);
    // Once the scale holds, the next frames bring its exact raster without any change on stage.
    for (int i = 0; i < 4; ++i) {
        partial.renderer().renderIfChanged();
        full.renderer().renderIfChanged();
        auto d = test::comparePictures(partial.snapshot(), full.snapshot());
        EXPECT_EQ(d.count, 0) << "holding, frame " << i << ": first at (" << d.x << ", " << d.y << ")";
    }
    EXPECT_EQ(partial.renderer().stats().rasterisations, before + 1);
    EXPECT_FALSE(partial.renderer().renderIfChanged());  // settled: nothing more to draw
    // Its raster is no larger than the output and a margin, and the picture is a fresh output's.
    EXPECT_LT(partial.renderer().stats().largestRasterBytes, 1400u * 900u * 4);
    HeadlessTarget fresh(s.stage);
    fresh.snapshot();
    fresh.renderer().renderIfChanged();
    fresh.renderer().renderIfChanged();
    fresh.renderer().renderIfChanged();
    auto settled = test::comparePictures(partial.snapshot(), fresh.snapshot());
    EXPECT_EQ(settled.count, 0) << "settled: first at (" << settled.x << ", " << settled.y << ")";
    for (double scale : {1.35, 1.2, 1.05, 1.0}) step(scale, "zooming out");
}

TEST(DamageRedraw, SmallMoveRedrawsOnlyAroundTheOldAndNewPlace) {
    Scene s;
    HeadlessTarget out(s.stage);
    out.snapshot();
    s.glowChild->setX(4);
    out.snapshot();
    const auto& st = out.renderer().stats();
    EXPECT_EQ(st.fullRedraws, 1u);
    // The glow reaches beyond the 50-unit box; old and new place together stay well under 10 %.
    EXPECT_GT(st.pixelsLastFrame, 50u * 50u);
    EXPECT_LT(st.pixelsLastFrame, 1280u * 768u / 10);
}

// Confetti over the whole picture fading as it bobs changes every piece every frame: the frame redraws
// the pieces' own places, old and new, and is a full redraw's picture.
TEST(DamageRedraw, FadingBobbingConfettiRedrawsOnlyAroundItsPieces) {
    Scene s;
    s.stage.addChild(s.confetti);
    HeadlessTarget partial(s.stage), full(s.stage);
    full.renderer().setPartialRedraw(false);
    partial.snapshot();
    full.snapshot();
    double most = 0;
    for (int f = 1; f <= 20; ++f) {
        s.confetti->setY(f * 0.4);
        s.confetti->setAlpha(1 - f * 0.0125);
        auto d = test::comparePictures(partial.snapshot(), full.snapshot());
        ASSERT_EQ(d.count, 0) << "frame " << f << ": first at (" << d.x << ", " << d.y << ")";
        most = std::max(most, partial.renderer().stats().pixelsLastFrame / (1280.0 * 768.0));
    }
    EXPECT_GT(most, 0.005);
    EXPECT_LT(most, 0.04);
}

TEST(DamageRedraw, ChangesThatShowNothingDrawNothingAndResizeOrLargeChangesDrawWhole) {
    Scene s;
    HeadlessTarget out(s.stage, 640, 384);
    out.snapshot();
    auto& r = out.renderer();
    const auto frames = r.stats().framesDrawn;
    s.c->setVisible(false);
    s.c->setX(500);  // moved while hidden
    s.c->setVisible(true);
    s.c->setX(30);
    EXPECT_FALSE(r.renderIfChanged());
    EXPECT_EQ(r.stats().framesDrawn, frames);

    s.background->setAlpha(0.9);  // the whole stage
    EXPECT_TRUE(r.renderIfChanged());
    EXPECT_EQ(r.stats().fullRedraws, 2u);
    s.c->setX(31);  // a small change, drawn in part
    EXPECT_TRUE(r.renderIfChanged());
    EXPECT_EQ(r.stats().fullRedraws, 2u);
    r.invalidate();  // the shown picture was lost
    EXPECT_TRUE(r.renderIfChanged());
    EXPECT_EQ(r.stats().fullRedraws, 3u);
    out.resize(320, 192);  // a new output starts with a full frame
    EXPECT_TRUE(out.renderer().renderIfChanged());
    EXPECT_EQ(out.renderer().stats().fullRedraws, 1u);
}

// A picture drawn once, freeing each raster as soon as it is drawn, is the picture a fresh target
// keeping its rasters draws, after every step of every sequence, and holds no raster afterwards.
TEST(DamageRedraw, APictureDrawnOnceMatchesAFullRedrawAndKeepsNoRaster) {
    for (const auto& seq : sequences()) {
        Scene scene;
        for (std::size_t i = 0; i <= seq.steps.size(); ++i) {
            if (i > 0) seq.steps[i - 1](scene);
            HeadlessTarget full(scene.stage, 960, 540);
            HeadlessTarget once(scene.stage, 960, 540, Renderer::Output::Once);
            auto d = test::comparePictures(once.snapshot(), full.snapshot());
            EXPECT_EQ(d.count, 0) << seq.name << " step " << i << ": first at (" << d.x << ", " << d.y << ") "
                                  << std::hex << d.got << " instead of " << d.want;
            EXPECT_GT(once.renderer().stats().rasterisations, 0u);
            EXPECT_EQ(once.renderer().stats().cacheEntries, 0u);
            EXPECT_EQ(once.renderer().stats().cacheBytes, 0u);
        }
    }
}

}  // namespace
}  // namespace lullen::engine
