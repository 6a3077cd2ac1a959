#pragma once
// Items offered together: every one of them takes presses, in any order and as often as wanted, and
// the guide hand points at the one the scene suggests.
#include <vector>

namespace lullen::game {

class Item;

/// A set of a scene's items offered at once.
class ItemGroup {
public:
    explicit ItemGroup(std::vector<Item*> items) : items_(std::move(items)) {}

    /// Offers every item; the guide hand ends above `pointed` (one of the group, by item number).
    void offer(int pointed);
    /// Takes the offer away from every item (the one picked up has lost it already).
    void withdraw();
    bool contains(int number) const;

private:
    std::vector<Item*> items_;
};

}  // namespace lullen::game
