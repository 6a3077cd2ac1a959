#pragma once
// Level 5: the older child's meal. A bib goes on, four spoonfuls come from the bowl (the empty spoon
// dipped between them), a napkin is rubbed over the messy face, and a cup is given last. The child's
// timeline paces the scene and hands over to the next level from its last frame.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/Meter.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level5".
class level5 : public Scene {
public:
    level5();
    /// The child's frame 9, or the fourth spoonful: the current item is done.
    void repeatfun1() override;
    /// The child's frame 28: a spoonful has been eaten.
    void tweenfun1() override;
    /// The bowl's frame 10: the spoon is full again.
    void tweenfun2() override;
    /// The child's frames 49 and 61: item 3 or 4 has been used; it flies home.
    void tweenfun() override;
    /// The spoonfuls given so far, read by the child clip (its dust shows from the first on).
    int itemcnt() const { return spoonfuls_; }

    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    Item& item(int n) { return *items_[n - 1]; }
    int spoonFrame() const;
    void showSpoon(int frame);
    void feed();
    void dip();
    void hideHand();

    int nxtVar_ = 1;
    int str_ = 0;
    int spoonfuls_ = 0;
    std::array<std::unique_ptr<Item>, 4> items_;
    RubGesture wipe_;  // item 3 over the child, moves anywhere
};

}  // namespace lullen::game
