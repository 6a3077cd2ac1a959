// Pointer routing and geometry: targets by drawn area, mouseEnabled / mouseChildren, click, over and
// out, dragging centred on the pointer, bounds in any space and bounding-rectangle overlap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/SvgDrawing.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

using test::boxSprite;

// Two overlapping squares cover most cases: back spans 0..100 on both axes and front 50..150. So
// (75, 75) lies in both, (25, 25) only in back and (120, 120) only in front.
class PointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::manualRuntime();
        back = boxSprite("back", 0, 0, 100, 100);
        front = boxSprite("front", 50, 50, 100, 100);
        rt->stage().addChild(back);
        // Added last, so front lies above back where the two overlap; swapping these two calls
        // would change the target at (75, 75).
        rt->stage().addChild(front);
        // Record every pointer event that reaches the stage as "<type>@<target>".
        for (const char* t : {events::MouseDown, events::MouseUp, events::MouseOver, events::MouseOut, events::Click})
            rt->stage().addEventListener(t, [this](Event& e) {
                // The listeners sit on the stage, so events reach them by bubbling, while target()
                // still names the object that was hit.
                auto* o = dynamic_cast<DisplayObject*>(e.target());
                log.push_back(e.type() + "@" + (o ? o->name() : "?"));
            });
    }
    Stage& stage() { return rt->stage(); }
    // The result is used without a null check, because a point over no object gives the stage
    // itself as the target.
    std::string nameAt(double x, double y) { return stage().hitTarget(x, y)->name(); }

    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Sprite> back, front;
    std::vector<std::string> log;
};

TEST_F(PointerTest, TopMostDrawnObjectIsTheTarget) {
    EXPECT_EQ(nameAt(75, 75), "front");
    EXPECT_EQ(nameAt(25, 25), "back");
    EXPECT_EQ(nameAt(500, 500), "stage");
    front->setVisible(false);
    EXPECT_EQ(nameAt(75, 75), "back");
}

TEST_F(PointerTest, ObjectsSqueezedToNothingCatchNoPress) {
    // A button hidden by a scale of 0, far from the pointer, on top of everything.
    auto hidden = boxSprite("hidden", 900, 600, 100, 100);
    stage().addChild(hidden);
    // The first pair is spelled out so that the list's element type can be deduced; the bare
    // braces after it take the same type.
    for (const auto& [sx, sy] : {std::pair{0.0, 1.0}, {1.0, 0.0}, {0.0, 0.0}}) {
        hidden->setScaleX(sx);
        hidden->setScaleY(sy);
        EXPECT_EQ(nameAt(75, 75), "front") << sx << " x " << sy;
        EXPECT_EQ(nameAt(20, 20), "back") << sx << " x " << sy;
    }
    hidden->setScaleX(1);
    hidden->setScaleY(1);
    // Back at full scale it covers 900..1000 by 600..700 and is hit, so it was the zero scale
    // alone that kept it out of the checks above.
    EXPECT_EQ(nameAt(950, 650), "hidden");
}

TEST_F(PointerTest, ShapesCountByTheirDrawnAreaNotTheirBox) {
    auto disc = std::make_shared<Sprite>();
    disc->setName("disc");
    disc->setPosition(400, 400);
    disc->addChild(std::make_shared<Shape>(SvgDrawing::parse(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100"><circle cx="50" cy="50" r="50" fill="#f00"/></svg>)",
        "disc.svg")));
    stage().addChild(disc);
    EXPECT_EQ(nameAt(450, 450), "disc");
    // The point is 47 units from the centre (450, 450) on each axis, about 66 in a straight line,
    // which is more than the radius of 50.
    EXPECT_EQ(nameAt(403, 403), "stage");  // inside the box, outside the circle
    // The last argument chooses the test: false accepts the whole bounding box, true only the
    // drawn shape.
    EXPECT_TRUE(disc->hitTestPoint(403, 403, false));
    EXPECT_FALSE(disc->hitTestPoint(403, 403, true));
}

TEST_F(PointerTest, MouseEnabledFalsePassesThroughAndMouseChildrenFalseTakesTheirPlace) {
    front->setMouseEnabled(false);
    EXPECT_EQ(nameAt(75, 75), "back");
    // Only front covers this point, so with front switched off nothing but the stage is left.
    EXPECT_EQ(nameAt(140, 140), "stage");
    front->setMouseEnabled(true);

    // Its position is relative to front, so it covers 60..80 on the stage. The point (65, 65) is
    // therefore inside inner, front and back at once, and the flags alone decide which one is hit.
    auto inner = boxSprite("inner", 10, 10, 20, 20);
    front->addChild(inner);
    EXPECT_EQ(nameAt(65, 65), "inner");
    front->setMouseChildren(false);
    EXPECT_EQ(nameAt(65, 65), "front");
    front->setMouseEnabled(false);  // the container that stands for its children is itself off
    EXPECT_EQ(nameAt(65, 65), "back");
}

// The first release lands on front after a press on back, so the targets differ and no click
// follows. The second pair uses two different points of the same object, which is enough for a
// click, sent after its mouseUp.
TEST_F(PointerTest, ClickOnlyWhenPressAndReleaseHitTheSameTarget) {
    stage().pointerDown(25, 25);
    stage().pointerUp(120, 120);
    stage().pointerDown(120, 120);
    stage().pointerUp(130, 130);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver@back", "mouseDown@back", "mouseOut@back", "mouseOver@front",
                                             "mouseUp@front", "mouseDown@front", "mouseUp@front", "click@front"}));
}

// The stage counts as a target like the others, so leaving the squares ends in a mouseOver on it.
// The very first move has no earlier target and so gives no mouseOut.
TEST_F(PointerTest, OverAndOutFollowTheTarget) {
    stage().pointerMove(25, 25);
    stage().pointerMove(30, 30);  // same target: nothing new
    stage().pointerMove(75, 75);
    stage().pointerMove(900, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver@back", "mouseOut@back", "mouseOver@front", "mouseOut@front",
                                             "mouseOver@stage"}));
}

TEST_F(PointerTest, HandCursorOverButtonsAndTheirChildren) {
    // The flag is set on front but the pointer is over inner, so the hand cursor has to take the
    // target's ancestors into account.
    front->setButtonMode(true);
    auto inner = boxSprite("inner", 10, 10, 20, 20);
    front->addChild(inner);
    stage().pointerMove(65, 65);
    EXPECT_TRUE(stage().wantsHandCursor());
    stage().pointerMove(25, 25);
    EXPECT_FALSE(stage().wantsHandCursor());
}

TEST_F(PointerTest, DragKeepsTheRegistrationPointOnThePointer) {
    auto holder = std::make_shared<Sprite>();
    holder->setPosition(100, 100);
    // Scaling one axis only makes a drag that forgets to convert the pointer into the parent's
    // space fail on x, while y would still need the holder's offset removed.
    holder->setScaleX(2);
    auto item = boxSprite("item", 200, 200, 20, 20);
    item->getChildAt(0)->setPosition(-10, -10);  // registration point in the middle
    holder->addChild(item);
    stage().addChild(holder);
    item->addEventListener(events::MouseDown, [&](Event&) { item->startDrag(); });

    // Pressed off-centre; the item jumps so that its registration point is under the pointer.
    stage().pointerDown(100 + 2 * 205, 305);
    EXPECT_EQ(stage().dragged(), item.get());
    stage().pointerMove(700, 500);
    EXPECT_EQ(item->localToGlobal({0, 0}).x, 700);
    EXPECT_EQ(item->localToGlobal({0, 0}).y, 500);
    // In the holder's space the pointer is at (700 - 100) / 2 = 300 across and 500 - 100 = 400
    // down.
    EXPECT_DOUBLE_EQ(item->x(), 300);
    EXPECT_DOUBLE_EQ(item->y(), 400);

    int releases = 0;
    item->addEventListener(events::MouseUp, [&](Event&) { ++releases; });
    stage().pointerUp(700, 500);
    EXPECT_EQ(releases, 1);
    item->stopDrag();
    EXPECT_EQ(stage().dragged(), nullptr);
    // After stopDrag() the item stays where it was, though the pointer moves on.
    stage().pointerMove(10, 10);
    EXPECT_DOUBLE_EQ(item->x(), 300);
}

TEST_F(PointerTest, ReleaseNotOverTheDraggedObjectGoesToWhatIsUnderThePointer) {
    auto item = boxSprite("item", 400, 400, 20, 20);
    // Added after item, so it lies on top. The drag carries the item to (650, 650), beneath cover,
    // and the release goes to the topmost object there, not to the one being dragged.
    auto cover = boxSprite("cover", 600, 600, 100, 100);  // above the item in the stacking order
    stage().addChild(item);
    stage().addChild(cover);
    item->addEventListener(events::MouseDown, [&](Event&) { item->startDrag(); });
    int itemReleases = 0;
    item->addEventListener(events::MouseUp, [&](Event&) { ++itemReleases; });
    stage().pointerDown(405, 405);
    stage().pointerMove(650, 650);
    // Drops the events of the press and the move, so the log holds only what the release itself
    // sends. There is no click either, as the press was on item.
    log.clear();
    stage().pointerUp(650, 650);
    EXPECT_EQ(itemReleases, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp@cover"}));
    EXPECT_EQ(stage().dragged(), item.get());  // the drag goes on until stopped
}

// The box starts at (10, 10) in inner. Adding inner's x of 5 gives (15, 10) in outer, and outer's
// scale of 2 and offset of (100, 50) give (130, 70) with sides of 40. A null space gives the same
// result as the stage.
TEST(Bounds, InAnySpace) {
    auto rt = test::manualRuntime();
    auto outer = std::make_shared<Sprite>();
    outer->setPosition(100, 50);
    outer->setScaleX(2);
    outer->setScaleY(2);
    auto inner = std::make_shared<Sprite>();
    inner->setX(5);
    inner->addChild(test::box(10, 10, 20, 20));
    outer->addChild(inner);
    rt->stage().addChild(outer);

    struct Case {
        const DisplayObject* space;
        Rect want;
    };
    for (auto [space, want] : {Case{nullptr, {130, 70, 40, 40}}, Case{outer.get(), {15, 10, 20, 20}},
                               Case{inner.get(), {10, 10, 20, 20}}, Case{&rt->stage(), {130, 70, 40, 40}}}) {
        Rect r = inner->getBounds(space);
        EXPECT_NEAR(r.x, want.x, 1e-9);
        EXPECT_NEAR(r.y, want.y, 1e-9);
        EXPECT_NEAR(r.width, want.width, 1e-9);
        EXPECT_NEAR(r.height, want.height, 1e-9);
    }
    EXPECT_DOUBLE_EQ(outer->width(), 40);

    // Hidden children do not count; rotation turns the box.
    auto hidden = test::box(0, 0, 500, 500);
    hidden->setVisible(false);
    inner->addChild(hidden);
    // If the hidden box counted, the width would be 500 * 2 = 1000.
    EXPECT_NEAR(outer->getBounds(nullptr).width, 40, 1e-9);
    auto bar = test::box(0, 0, 100, 20);
    bar->setRotation(90);
    EXPECT_NEAR(bar->width(), 20, 1e-9);
    EXPECT_NEAR(bar->height(), 100, 1e-9);
    // A turn of 90 degrees sends (x, y) to (-y, x), so the bar's height of 20 now runs from -20 to
    // 0 across. The bar has no parent here, and its size can still be measured.
    EXPECT_NEAR(bar->getBounds(nullptr).x, -20, 1e-9);
}

// Scaled by 1.6 the bar ends at 160, past the box's left side at 150. Turned by 90 degrees at
// (155, -40) it covers 135..155 by -40..60 and so crosses the box. Edges that only meet, both at
// 150, count as an overlap.
TEST(Bounds, HitTestObjectByBoundingRectangles) {
    struct Case {
        const char* what;
        double x, y, rotation, scale;
        bool overlaps;
    };
    // A 100 × 20 bar against a 10 × 10 box at (150, 0) .. (160, 10).
    for (auto c : std::vector<Case>{
             {"apart", 0, 0, 0, 1, false},
             {"moved onto", 60, 0, 0, 1, true},
             {"scaled onto", 0, 0, 0, 1.6, true},
             {"above, upright it would not reach", 155, -40, 0, 1, false},
             {"rotated onto", 155, -40, 90, 1, true},  // turned upright it reaches down over the box
             {"touching edge", 50, 0, 0, 1, true},
         }) {
        auto rt = test::manualRuntime();
        auto bar = boxSprite("bar", c.x, c.y, 100, 20);
        bar->setRotation(c.rotation);
        bar->setScaleX(c.scale);
        auto target = boxSprite("target", 150, 0, 10, 10);
        rt->stage().addChild(bar);
        rt->stage().addChild(target);
        EXPECT_EQ(bar->hitTestObject(*target), c.overlaps) << c.what;
        // The same pair is asked the other way round, since the answer must not depend on which
        // object does the asking.
        EXPECT_EQ(target->hitTestObject(*bar), c.overlaps) << c.what;
    }
}

}  // namespace
}  // namespace lullen::engine
