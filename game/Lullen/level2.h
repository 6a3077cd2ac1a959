#pragma once
// Level 2: the check-up. Tap the mother, rub the first item over her until the meter is full, put
// the second and third on her, then move the pointer about for the fourth and fifth until her
// animation has stepped through; the monitor follows the fifth.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level2".
class level2 : public Scene {
public:
    level2();
    /// The mother's timeline: the animation of item 2 or 3 has ended.
    void tweenfun() override;

    int nxtVar() const { return nxtVar_; }
    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void offerTap();
    void dropOnMother(int n);
    void movesDone();
    void repeatfun1() override;
    Item& item(int n) { return *items_[n - 1]; }
    void hideHand();

    int nxtVar_ = 1;
    int str_ = 0;
    std::array<std::unique_ptr<Item>, 5> items_;
    RubGesture rub_;    // item 1 over the mother
    RubGesture moves_;  // items 4 and 5: moves anywhere
    engine::Handle tap_;
};

}  // namespace lullen::game
