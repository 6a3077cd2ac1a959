#pragma once
// Level 3: the monitor. The picture zooms on the monitor by itself after 2 s (or earlier on a tap of
// its hotspot); moving the pointer over the monitor steps its picture until it is clear; the view
// zooms back, the monitor and the mother play on; then three items go on the mother, one by one,
// each answered by her animation. The third comes home on its used look and the scene hands over.
#include <array>
#include <memory>

#include "game/Lullen/Item.h"
#include "game/Lullen/RubGesture.h"
#include "game/Lullen/Scene.h"
#include "game/Lullen/Zoom.h"

namespace lullen::game {

/// The class "level3".
class level3 : public Scene {
public:
    level3();
    /// The mother has woken to the monitor (her frame 30): offers the next item.
    void startfun();
    /// Her answer to item 1 or 2 has ended.
    void tweenfun1() override;
    /// Her answer to item 3 has ended.
    void tweenfun() override;

    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void watchMonitor();
    void monitorClear();
    Item& item(int n) { return *items_[n - 1]; }

    int nxtVar_ = 1;
    std::array<std::unique_ptr<Item>, 3> items_;
    RubGesture moves_;  // pointer moves over the monitor
    Zoom zoom_;
};

}  // namespace lullen::game
