#pragma once
// Level 4: mixing. The player opens the mixer, puts the strawberries and the milk into it, holds the
// screen down until the mixing has run through, opens the mixer again and pours the smoothie from
// its jug into the glass. The stages are the mixer's frames; its timeline calls the scene back.
#include <array>
#include <memory>

#include "game/Lullen/HoldGesture.h"
#include "game/Lullen/Item.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level4".
class level4 : public Scene {
public:
    level4();
    /// Prompts a press on the mixer (its frames 21 and 52, and the scene's start).
    void twenf1();
    /// A step's animation has ended (the mixer's frames 11 and 56, the glass's frame 30).
    void tweenfun() override;

    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void mixerPressed();
    void startMixing();
    void mixingDone();
    void intoMixer(int n);
    void intoGlass(int n);
    void fadeOut(int n, std::function<void()> then);
    void offerPour();
    void pour();
    void acceptMixerPress(std::function<void()> onPress);
    Item& item(int n) { return *items_[n - 1]; }

    int nxtVar_ = 1;
    int str_ = 1;
    bool mixVar_ = false;
    std::array<std::unique_ptr<Item>, 3> items_;  // 1 and 2 into the mixer, 3 the jug
    HoldGesture mixing_;
    engine::Handle mixerPress_;
};

}  // namespace lullen::game
