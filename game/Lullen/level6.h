#pragma once
// Level 6: the crying baby. Four soothing items are offered together, in any order and as often as
// wanted: the dummy and the bottle are given, the bunny and the brush stroked over the baby (one rub
// count for both). Each fills the comfort meter; once it is full the blanket puts the baby to sleep.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/ItemGroup.h"
#include "game/Lullen/Meter.h"
#include "game/Lullen/RandomNumber.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level6".
class level6 : public Scene {
public:
    level6();
    /// The item last used comes back from the baby (after a full rub, or 4 s after a dummy or bottle).
    void tweenfun() override;
    /// The item is home again: the blanket once the meter is full, the soothing items otherwise.
    void repeatfun1() override;
    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    Item& item(int n) { return *items_[n - 1]; }
    void cryTick();
    void startCrying();
    void offerSoothers();
    void offerBlanket();
    void pickedUp(int n);
    void given(int n);
    void rubbed();
    void tucked();
    void putBack(int n);
    void fallAsleep();
    void babyFrame(int frame);
    void hideHand();

    int str_ = 0;
    int rubCount_ = 0;  // counted moves towards a full rub, shared by items 3 and 4
    std::array<std::unique_ptr<Item>, 5> items_;
    ItemGroup soothers_;
    Meter meter_;
    RubGesture rub_;
    randomNumber shuffle_;
    std::vector<int> hintOrder_;
    engine::Handle cry_;
};

}  // namespace lullen::game
