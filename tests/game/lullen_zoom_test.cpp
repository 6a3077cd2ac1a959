// The zoom values: a point lands in the middle of the 1147 × 659 view, whatever the picture's transform.
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "game/Lullen/Zoom.h"
#include "lullen_kit_world.h"

using namespace lullen;

TEST(Zoom, PointLandsInTheMiddleOfTheView) {
    auto picture = std::make_shared<engine::Sprite>();
    picture->addChild(std::make_shared<engine::Shape>(
        std::make_shared<engine::RectDrawing>(engine::Rect{0, 0, 1280, 768}, engine::RectDrawing::Style{})));
    picture->setScaleX(2);  // set aside: the values use the untransformed size
    picture->setX(-50);
    struct Case {
        engine::Point p;
        double scale, x, y;
    };
    // Each offset is the view's middle less the scaled point: 424 × 1.5 = 636, so x is 573.5 − 636
    // = −62.5, and 390 × 1.5 = 585 gives y = −255.5. The width and height are the picture's own
    // 1280 × 768 times the scale.
    for (Case c : {Case{{424, 390}, 1.5, 573.5 - 636, 329.5 - 585}, Case{{0, 0}, 2.7, 573.5, 329.5},
                   Case{{1000, 100}, 1.0, 573.5 - 1000, 329.5 - 100}}) {
        auto z = game::pcenterOn2(*picture, c.p, c.scale);
        EXPECT_DOUBLE_EQ(z.x, c.x);
        EXPECT_DOUBLE_EQ(z.y, c.y);
        EXPECT_DOUBLE_EQ(z.width, 1280 * c.scale);
        EXPECT_DOUBLE_EQ(z.height, 768 * c.scale);
    }
    // Without a point the scale of 1.5 is ignored too: the values are those of the picture at
    // rest.
    auto none = game::pcenterOn2(*picture, std::nullopt, 1.5);
    EXPECT_DOUBLE_EQ(none.x, 0);
    EXPECT_DOUBLE_EQ(none.width, 1280);
}

namespace {

/// A scene frame with the picture at a base scale, its hotspot, the back button and the shield.
struct ZoomWorld : game::test::KitWorld {
    ZoomWorld() {
        clip("baseImage", 0, 0, 1, 1280)->setScaleX(1);
        clip("hit1", 424, 390, 1, 180);
        clip("pback_btn", 640, 80, 1, 100);
        clip("stop_mc", 640, 384, 1, 1280)->setVisible(false);
        // The parts are looked up by name, so the clips have to be in the scene before this call.
        zoom.setUp("baseImage", "hit1", "pback_btn", "stop_mc");
    }
    std::shared_ptr<engine::DisplayObject> picture() { return at("baseImage"); }
    // The base class has built the scene by the time this member is made, and the member is
    // destroyed before the scene it refers to.
    game::Zoom zoom{*scene, 1.5};
};

}  // namespace

TEST(Zoom, TheHotspotZoomsInAndTheBackButtonZoomsBack) {
    ZoomWorld w;
    EXPECT_FALSE(w.at("pback_btn")->visible());
    w.move(424, 390);
    EXPECT_TRUE(w.rt.stage().wantsHandCursor());  // over the hotspot
    w.pressOn("hit1");
    // The shield is up and the hotspot gone while the picture moves; the back button comes only
    // when the zoom in has ended.
    EXPECT_TRUE(w.at("stop_mc")->visible());
    EXPECT_FALSE(w.at("hit1")->visible());
    w.wait(1050);
    EXPECT_DOUBLE_EQ(w.picture()->scaleX(), 1.5);
    EXPECT_DOUBLE_EQ(w.picture()->x(), 1147 / 2.0 - 424 * 1.5);
    EXPECT_FALSE(w.at("stop_mc")->visible());
    EXPECT_TRUE(w.at("pback_btn")->visible());
    // Ends the press on the hotspot before the back button gets a press of its own.
    w.release(640, 80);
    w.pressOn("pback_btn");
    EXPECT_FALSE(w.at("pback_btn")->visible());
    w.wait(550);
    EXPECT_DOUBLE_EQ(w.picture()->scaleX(), 1);
    EXPECT_DOUBLE_EQ(w.picture()->x(), 0);
    EXPECT_TRUE(w.at("hit1")->visible());
}

TEST(Zoom, EachZoomReplacesARunningOther) {
    struct Case {
        const char* what;
        double scaleX, x;
    };
    for (Case c : {Case{"back during the zoom in", 1, 0}, Case{"own zoom during the zoom in", 2, 1147 / 2.0 - 424 * 2},
                   Case{"zoom in during the zoom back", 1.5, 1147 / 2.0 - 424 * 1.5}}) {
        ZoomWorld w;
        std::string what = c.what;
        if (what == "zoom in during the zoom back") {
            w.zoom.phitfun();
            w.wait(1100);
            w.zoom.pbackfun();
            // 200 ms is still inside the zoom back, which the test above allows 550 ms.
            w.wait(200);
            w.zoom.phitfun();
        } else {
            w.zoom.phitfun();
            w.wait(400);
            if (what == "back during the zoom in")
                w.zoom.pbackfun();
            else
                w.zoom.zoomOnHotspot(2);
        }
        // Long enough for the replaced zoom to have ended as well, so if it were still running it
        // would show in the final values.
        w.wait(1100);
        EXPECT_DOUBLE_EQ(w.picture()->scaleX(), c.scaleX) << c.what;
        EXPECT_DOUBLE_EQ(w.picture()->scaleY(), c.scaleX) << c.what;
        EXPECT_DOUBLE_EQ(w.picture()->x(), c.x) << c.what;
    }
}

TEST(Zoom, AZoomBackCanLeaveTheHotspotHiddenAndCallsBack) {
    ZoomWorld w;
    w.zoom.zoomOnHotspot(2);
    EXPECT_FALSE(w.at("hit1")->visible());
    w.wait(1100);
    EXPECT_DOUBLE_EQ(w.picture()->scaleX(), 2);
    int done = 0;
    // The callback waits for the end of the movement, so it has not run after 300 ms and has run
    // once after 600. The false keeps the hotspot hidden, where the back button's zoom brings it
    // back.
    w.zoom.zoomBack([&] { ++done; }, false);
    w.wait(300);
    EXPECT_EQ(done, 0);
    w.wait(300);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(w.picture()->scaleX(), 1);
    EXPECT_FALSE(w.at("hit1")->visible());
}
