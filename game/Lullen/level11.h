#pragma once
// Level 11: bath time. Eight items are used one after another on the bath, whose timeline holds the
// whole scene: some are dropped in, some rubbed over the baby with the water sound while the meter
// fills, and after the shampoo and the soap the player strokes the baby itself.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/Meter.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level11".
class level11 : public Scene {
public:
    level11();
    /// The figure's frames 2 and 164, and the end of every rub and stroke phase: the item is finished.
    void visiblefun();
    /// The figure's frame 42: the stroke phase after item 3.
    void handmovefun();

    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    /// One step of the scene: how the item is used and which frames of the figure it drives.
    struct Use {
        enum Kind { Drop, Rub, DropThenStroke } kind;
        int limit = 0;     ///< the figure steps while it is on this frame or below
        int endFrame = 0;  ///< where the figure is put when the meter is full
        bool loopSound = false;
    };
    static Use use(int n);

    Item& item(int n) { return *items_[n - 1]; }
    void offer(int n);
    void pickedUp(int n);
    void dropped(int n);
    void startStrokes();
    void meterFull(int endFrame);
    void hideHand();
    void showTarget();

    int nxtVar_ = 1;
    int str_ = 0;
    std::array<std::unique_ptr<Item>, 8> items_;
    Meter meter_;
    RubGesture rub_;      // the rubbed item over its spot (or over the whole figure)
    RubGesture strokes_;  // moves over the figure itself
};

}  // namespace lullen::game
