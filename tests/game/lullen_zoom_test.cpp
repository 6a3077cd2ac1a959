// The zoom values: a point lands in the middle of the 1147 × 659 view, whatever the picture's transform.
#include <gtest/gtest.h>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "game/Lullen/Zoom.h"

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
    for (Case c : {Case{{424, 390}, 1.5, 573.5 - 636, 329.5 - 585}, Case{{0, 0}, 2.7, 573.5, 329.5},
                   Case{{1000, 100}, 1.0, 573.5 - 1000, 329.5 - 100}}) {
        auto z = game::pcenterOn2(*picture, c.p, c.scale);
        EXPECT_DOUBLE_EQ(z.x, c.x);
        EXPECT_DOUBLE_EQ(z.y, c.y);
        EXPECT_DOUBLE_EQ(z.width, 1280 * c.scale);
        EXPECT_DOUBLE_EQ(z.height, 768 * c.scale);
    }
    auto none = game::pcenterOn2(*picture, std::nullopt, 1.5);
    EXPECT_DOUBLE_EQ(none.x, 0);
    EXPECT_DOUBLE_EQ(none.width, 1280);
}
