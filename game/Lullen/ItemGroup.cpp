#include "game/Lullen/ItemGroup.h"

#include "game/Lullen/Item.h"

namespace lullen::game {

void ItemGroup::offer(int pointed) {
    // Each offer puts the hand above its item, so the suggested one is offered last.
    Item* last = nullptr;
    for (Item* it : items_) {
        if (it->number() == pointed) {
            last = it;
            continue;
        }
        it->offer();
    }
    if (last) last->offer();
}

void ItemGroup::withdraw() {
    for (Item* it : items_) it->withdraw();
}

bool ItemGroup::contains(int number) const {
    for (const Item* it : items_)
        if (it->number() == number) return true;
    return false;
}

}  // namespace lullen::game
