// Items offered together: any of them can be picked up, the hand points at the suggested one, and a
// pick-up takes the offer away from the others.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/Lullen/Item.h"
#include "game/Lullen/ItemGroup.h"
#include "lullen_kit_world.h"

using namespace lullen;
using namespace lullen::game;
using lullen::game::test::KitWorld;

namespace {

// Puts four items with a guide hand on a stage, joins them in an ItemGroup and tests offering and
// withdrawing them together. A press on an item runs its pickedUp callback, which calls withdraw()
// on the group, and that takes button mode away from the four items. The group works on plain
// pointers, while the unique_ptrs in items own the objects. Members are destroyed in reverse
// order, so the group goes before its items.
struct GroupWorld : KitWorld {
    GroupWorld() {
        clip("hand_mc", 0, 0, 1, 40);
        for (int n = 1; n <= 4; ++n) clip("item" + std::to_string(n), 200.0 * n, 600, 2, 90);
        for (int n = 1; n <= 4; ++n) {
            Item::Setup s;
            s.path = "item" + std::to_string(n);
            s.handAbove = 50;
            items.push_back(std::make_unique<Item>(*scene, s));
            raw.push_back(items.back().get());
        }
        // Set through setup() after construction, because the group does not exist yet. The
        // callback captures this and looks at group only when a pick-up happens, by which time the
        // next line has filled it.
        for (auto& it : items) it->setup().pickedUp = [this] { group->withdraw(); };
        group = std::make_unique<ItemGroup>(raw);
    }
    std::vector<std::unique_ptr<Item>> items;
    std::vector<Item*> raw;
    std::unique_ptr<ItemGroup> group;
};

}  // namespace

TEST(ItemGroup, AllTakePressesAndTheHandPointsAtTheSuggestedOne) {
    // The 16 pairs include those where another item than the suggested one is picked: the hand
    // suggests but does not restrict.
    for (int pointed = 1; pointed <= 4; ++pointed) {
        for (int picked = 1; picked <= 4; ++picked) {
            GroupWorld w;
            w.group->offer(pointed);
            auto hand = w.at("hand_mc");
            EXPECT_DOUBLE_EQ(hand->x(), 200.0 * pointed);
            // The items stand at y 600 and handAbove is 50.
            EXPECT_DOUBLE_EQ(hand->y(), 550);
            for (int n = 1; n <= 4; ++n) EXPECT_TRUE(w.at<engine::Sprite>("item" + std::to_string(n))->buttonMode());
            w.pressOn("item" + std::to_string(picked));
            EXPECT_EQ(w.scene->dragged(), w.at<engine::Sprite>("item" + std::to_string(picked)))
                << "pointed " << pointed << ", picked " << picked;
            for (int n = 1; n <= 4; ++n)
                EXPECT_FALSE(w.at<engine::Sprite>("item" + std::to_string(n))->buttonMode()) << n;
        }
    }
}

TEST(ItemGroup, AfterAPickUpTheOthersStartNoDrag) {
    GroupWorld w;
    w.group->offer(1);
    w.pressOn("item2");
    w.release(1200, 100);  // missed: flies home
    // Longer than the flight home, so the drag must be over by now.
    w.wait(1100);
    EXPECT_EQ(w.scene->dragged(), nullptr);
    w.pressOn("item3");  // withdrawn with the others: nothing happens
    EXPECT_EQ(w.scene->dragged(), nullptr);
    // The single click belongs to item2; the press on item3 made no sound.
    EXPECT_EQ(w.host->sounds["click"], 1);
    // Items are numbered from 1 here, as in offer(), so 4 is the last member and 5 lies outside.
    EXPECT_TRUE(w.group->contains(4));
    EXPECT_FALSE(w.group->contains(5));
}
