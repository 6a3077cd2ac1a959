// The item's life-cycle on a real stage: offer, pick-up, a drop on the target's hit area, the two
// kinds of miss, the way back from the target, the stacking place it returns to, and one drag at a time.
#include <gtest/gtest.h>

#include "game/Lullen/Item.h"
#include "game/Lullen/StackPlace.h"
#include "lullen_kit_world.h"

using namespace lullen;
using namespace lullen::game;
using lullen::game::test::KitWorld;

namespace {

constexpr engine::Point kHome{200, 500};
constexpr engine::Point kMother{800, 400};
// An item dropped here spans x 1055 to 1145, far from the hit area, which ends at 850.
constexpr engine::Point kAway{1100, 150};

/// A scene with the guide hand, the mother with her hit area, and item 1 with its shadow.
struct ItemWorld : KitWorld {
    // The hit area is the middle of the mother: 100 wide inside her 200, so x 750 to 850 and y 350
    // to 450. The shadow is a child of the item, 40 below its centre, and so travels with it.
    ItemWorld() {
        clip("hand_mc", 0, 0, 1, 40);
        auto mom = clip("mom", kMother.x, kMother.y, 1, 200);
        clip("hit", 0, 0, 1, 100, mom.get());
        auto it = clip("item1", kHome.x, kHome.y, 3, 90);
        clip("sh", 0, 40, 1, 60, it.get());
    }
    // The hand has two places: 50 above the item while it is offered, so y 450 at home, and the
    // aim point at (800, 370) once the item is picked up.
    Item::Setup setup(Item::Miss miss = Item::Miss::FlyHome) {
        Item::Setup s;
        s.path = "item1";
        s.shadow = "sh";
        s.handAbove = 50;
        s.miss = miss;
        s.aim = Item::at({kMother.x, kMother.y - 30});
        return s;
    }
    /// Picks the item up where it is drawn and lets it go at `to`.
    void dragTo(engine::Point to) {
        // The press lands on the centre of the item's bounds, not on its registration point. The
        // shadow stretches them to y 455 to 570 at home, so the press is at y 512.5, still on the
        // item.
        pressOn("item1");
        move(to.x, to.y);
        release(to.x, to.y);
    }
};

// Offering and picking up mirror each other: the offer turns button mode on and places the hand,
// and the press turns button mode off, hides the shadow, re-aims the hand and starts the drag.
TEST(Item, OfferPointsTheHandAboveTheItemAndAPressPicksItUp) {
    ItemWorld w;
    Item item(*w.scene, w.setup());
    item.offer();
    auto hand = w.at("hand_mc");
    EXPECT_TRUE(hand->visible());
    EXPECT_DOUBLE_EQ(hand->x(), kHome.x);
    EXPECT_DOUBLE_EQ(hand->y(), kHome.y - 50);
    EXPECT_TRUE(w.at<engine::Sprite>("item1")->buttonMode());

    w.pressOn("item1");
    EXPECT_EQ(w.host->sounds["click"], 1);
    EXPECT_EQ(w.scene->dragged(), w.at<engine::Sprite>("item1"));
    EXPECT_FALSE(w.at("item1.sh")->visible());
    EXPECT_FALSE(w.at<engine::Sprite>("item1")->buttonMode());
    EXPECT_DOUBLE_EQ(hand->y(), kMother.y - 30);  // aimed at the target
    w.move(640, 300);
    EXPECT_DOUBLE_EQ(w.at("item1")->x(), 640);  // centred on the pointer
    // The last child is drawn on top, so a dragged item passes in front of everything else in the
    // scene.
    EXPECT_EQ(w.scene->getChildIndex(w.at("item1").get()), w.scene->numChildren() - 1);
}

TEST(Item, AMissFliesHomeOrStaysOnThePointer) {
    struct Case {
        Item::Miss miss;
        bool flies;
    };
    // Both cases release at the same empty spot. FlyHome ends the drag and offers the item again,
    // while StayOnPointer keeps the drag alive, so no second press is needed to try again.
    for (Case c : {Case{Item::Miss::FlyHome, true}, Case{Item::Miss::StayOnPointer, false}}) {
        ItemWorld w;
        int steps = 0;
        Item item(*w.scene, w.setup(c.miss));
        item.onDrop("mom.hit", [&] { ++steps; });
        item.offer();
        w.dragTo(kAway);
        w.wait(500);
        auto it = w.at<engine::Sprite>("item1");
        EXPECT_EQ(steps, 0);
        if (c.flies) {
            EXPECT_LT(it->x(), kAway.x);  // on its way
            EXPECT_GT(it->x(), kHome.x);
            // 500 + 600 ms is past the end of the flight, so the item must be exactly home, with
            // its shadow back.
            w.wait(600);
            EXPECT_DOUBLE_EQ(it->x(), kHome.x);
            EXPECT_DOUBLE_EQ(it->y(), kHome.y);
            EXPECT_EQ(w.scene->dragged(), nullptr);
            EXPECT_TRUE(w.at("item1.sh")->visible());
            EXPECT_TRUE(it->buttonMode()) << "offered again";
            EXPECT_DOUBLE_EQ(w.at("hand_mc")->y(), kHome.y - 50);
        } else {
            EXPECT_DOUBLE_EQ(it->x(), kAway.x);
            EXPECT_EQ(w.scene->dragged(), it);
            // Still on the pointer: a later release over the target counts.
            w.move(kMother.x, kMother.y);
            w.release(kMother.x, kMother.y);
            EXPECT_EQ(steps, 1);
            // A drop that is taken also puts the guide hand away.
            EXPECT_FALSE(w.at("hand_mc")->visible());
        }
    }
}

TEST(Item, ADropJudgesTheHitAreaByItsPlaceShownOrNot) {
    struct Case {
        bool targetShown;
        engine::Point at;
        int steps;
    };
    // In the last case the item is centred at x 940 and spans 895 to 985. It touches the mother's
    // box, which ends at 900, but not her hit area, which ends at 850, so nothing is taken.
    for (Case c : {Case{true, kMother, 1}, Case{false, kMother, 1}, Case{false, {kMother.x + 140, kMother.y}, 0}}) {
        ItemWorld w;
        int steps = 0;
        Item item(*w.scene, w.setup());
        item.onDrop("mom.hit", [&] { ++steps; });
        item.offer();
        // Hiding the mother hides the hit area inside her as well, yet the drop must still count:
        // the overlap goes by geometry, not by visibility.
        w.at("mom")->setVisible(c.targetShown);
        w.dragTo(c.at);
        EXPECT_EQ(steps, c.steps) << "shown " << c.targetShown << " at " << c.at.x;
    }
}

// Bowl and mother share one centre, so a drop there overlaps both hit areas and only the order of
// the onDrop calls and the condition can decide. A target whose condition is false is passed over,
// and the next one gets the drop.
TEST(Item, TargetsAreJudgedInOrderAndByTheirCondition) {
    for (bool bowlOpen : {false, true}) {
        ItemWorld w;
        auto bowl = w.clip("bowl", kMother.x, kMother.y, 1, 120);
        w.clip("bowlhit", 0, 0, 1, 80, bowl.get());
        std::string took;
        Item item(*w.scene, w.setup());
        item.onDrop(
            "bowl.bowlhit", [&] { took = "bowl"; }, [&] { return bowlOpen; });
        item.onDrop("mom.hit", [&] { took = "mom"; });
        item.offer();
        w.dragTo(kMother);
        EXPECT_EQ(took, bowlOpen ? "bowl" : "mom");  // both overlap: the first that accepts takes it
    }
}

// The drop handler hides the item and the test tilts it, as a scene might while using it.
// bringBack must undo both, end the drag and show frame 2 at the given point, all before any time
// passes.
TEST(Item, BroughtBackFromTheTargetOnItsUsedLookAndFlownHome) {
    ItemWorld w;
    int arrived = 0;
    Item item(*w.scene, w.setup());
    item.onDrop("mom.hit", [&] { w.at("item1")->setVisible(false); });
    item.offer();
    w.dragTo(kMother);
    auto it = w.at<engine::MovieClip>("item1");
    it->setRotation(-60);
    item.bringBack({kMother.x + 100, kMother.y - 150}, [&] { ++arrived; });
    EXPECT_EQ(w.scene->dragged(), nullptr);
    EXPECT_TRUE(it->visible());
    EXPECT_EQ(it->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(it->rotation(), 0);
    EXPECT_DOUBLE_EQ(it->x(), kMother.x + 100);
    // On the way home the item cannot be pressed, and its shadow stays hidden until it lands.
    EXPECT_FALSE(it->buttonMode());
    EXPECT_FALSE(w.at("item1.sh")->visible());
    w.wait(1050);
    // The callback belongs to the end of the flight and runs once.
    EXPECT_EQ(arrived, 1);
    EXPECT_DOUBLE_EQ(it->x(), kHome.x);
    EXPECT_DOUBLE_EQ(it->y(), kHome.y);
    EXPECT_TRUE(w.at("item1.sh")->visible());
}

// The item stays at x 200, far from the hit area, so the one step can only come from the apple.
// The press still goes to the item; picking it up shows the apple and puts that on the pointer.
TEST(Item, TheObjectDraggedInItsPlaceIsWhatTheTargetJudges) {
    ItemWorld w;
    w.clip("apple", 900, 100, 1, 60)->setVisible(false);
    int steps = 0;
    auto s = w.setup(Item::Miss::StayOnPointer);
    s.dragInstead = "apple";
    Item item(*w.scene, s);
    item.onDrop("mom.hit", [&] { ++steps; });
    item.offer();
    w.dragTo(kMother);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(w.at("apple")->visible());
    EXPECT_DOUBLE_EQ(w.at("apple")->x(), kMother.x);
    EXPECT_DOUBLE_EQ(w.at("item1")->x(), kHome.x);  // the item itself stays
}

TEST(Item, PickedUpWithoutAPressAndJudgedOnRelease) {
    ItemWorld w;
    int steps = 0;
    Item item(*w.scene, w.setup(Item::Miss::StayOnPointer));
    item.onDrop("mom.hit", [&] { ++steps; });
    // The pointer is brought to a known place first, since pickUp has no press to take a position
    // from.
    w.move(kAway.x, kAway.y);
    // No offer came before this: pickUp starts the drag by itself, and the release is judged
    // against the same targets as after a press.
    item.pickUp();
    EXPECT_EQ(w.scene->dragged(), w.at<engine::Sprite>("item1"));
    w.move(kMother.x, kMother.y);
    EXPECT_DOUBLE_EQ(w.at("item1")->x(), kMother.x);
    w.release(kMother.x, kMother.y);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(w.host->sounds["click"], 0);  // only a press sounds
}

TEST(Item, APressOnAnotherOfferedItemWhileOneIsDraggedStartsNoSecondDrag) {
    ItemWorld w;
    // Item 2 spans x 455 to 545, clear of item 1 both at home (155 to 245) and on the mother (755
    // to 845), so the press below can only hit item 2.
    constexpr engine::Point kSecondHome{500, 500};
    auto second = w.clip("item2", kSecondHome.x, kSecondHome.y, 3, 90);
    int steps = 0;
    Item first(*w.scene, w.setup());
    first.onDrop("mom.hit", [&] { ++steps; });  // the scene answers later: item 1 stays the dragged one
    auto s = w.setup();
    s.path = "item2";
    s.shadow = "";
    Item other(*w.scene, s);
    first.offer();
    other.offer();
    w.dragTo(kMother);
    // The rest of the test means something only if the drop was taken and item 1 is still the
    // scene's dragged object, hence the asserts.
    ASSERT_EQ(steps, 1);
    ASSERT_EQ(w.scene->dragged().get(), w.at<engine::Sprite>("item1").get());

    w.pressOn("item2");  // where item 2 is drawn, clear of item 1 on the mother
    EXPECT_EQ(w.scene->dragged().get(), w.at<engine::Sprite>("item1").get());
    EXPECT_EQ(w.host->sounds["click"], 1);  // only the first press picked something up
    EXPECT_TRUE(second->buttonMode());      // item 2 is still offered
    w.move(1000, 150);
    EXPECT_DOUBLE_EQ(second->x(), kSecondHome.x);  // nothing follows the pointer
    EXPECT_DOUBLE_EQ(second->y(), kSecondHome.y);
    // After the drop was taken, item 1 no longer follows the pointer either, although the scene
    // still names it as dragged.
    EXPECT_DOUBLE_EQ(w.at("item1")->x(), kMother.x);
}

// Without keepStacking this test would say nothing about the order: picking up raises the item to
// the top, and this option makes the flight home put it back at its old index.
TEST(Item, BackHomeInItsStackingPlace) {
    ItemWorld w;
    auto s = w.setup();
    s.keepStacking = true;
    w.clip("front", 600, 600);  // drawn above the item
    auto it = w.at("item1");
    Item item(*w.scene, s);
    item.offer();
    int place = w.scene->getChildIndex(it.get());
    // Something must lie above the item at the start. If it were already on top, raising it would
    // change nothing and the final check would prove nothing.
    ASSERT_LT(place, w.scene->numChildren() - 1);
    w.dragTo(kAway);
    EXPECT_EQ(w.scene->getChildIndex(it.get()), w.scene->numChildren() - 1);  // raised while away
    // Long enough for the missed item to fly home, which is when its index is restored.
    w.wait(1100);
    EXPECT_EQ(w.scene->getChildIndex(it.get()), place);
}

TEST(StackPlace, RestoresTheSavedIndexClampedToTheChildren) {
    KitWorld w;
    // The children get the indexes 0 to 3 in this order, so b starts at 1 and d at 3.
    for (auto n : {"a", "b", "c", "d"}) w.clip(n, 0, 0);
    auto b = w.at("b");
    StackPlace place;
    place.restore(*b);  // nothing saved: nothing moves
    EXPECT_EQ(w.scene->getChildIndex(b.get()), 1);
    place.save(*b);
    // The order becomes a, c, d, b; restoring moves b back to 1 and lets c and d slide up again.
    w.scene->raiseToTop(b.get());
    EXPECT_EQ(w.scene->getChildIndex(b.get()), 3);
    place.restore(*b);
    EXPECT_EQ(w.scene->getChildIndex(b.get()), 1);
    StackPlace last;
    last.save(*w.at("d"));
    // With a gone, three children remain and the highest index is 2. The 3 saved for d is now past
    // the end, so restore has to clamp it to 2.
    w.scene->removeChild(w.at("a").get());
    last.restore(*w.at("d"));
    EXPECT_EQ(w.scene->getChildIndex(w.at("d").get()), 2);
}

}  // namespace
