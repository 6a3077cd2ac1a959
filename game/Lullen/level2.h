#pragma once
// Level 2: the check-up. Tap the mother, rub the first item over her until the meter is full, put
// the second and third on her, then move the pointer about for the fourth and fifth until her
// animation has stepped through; the monitor follows the fifth.
#include "game/Lullen/Scene.h"
#include "game/Lullen/StrokeRules.h"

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
    void offer(int n);
    void itemPress(int n);
    void itemRelease();
    void rubMove();
    void stepMove();
    void repeatfun1() override;
    engine::Handle countMoves(void (level2::*step)());
    std::shared_ptr<engine::MovieClip> item(int n) const;

    int nxtVar_ = 1;
    int str_ = 0;
    double posX_ = 0, posY_ = 0;
    std::shared_ptr<engine::MovieClip> dummy_;  // the dragged object
    RubCounter cutCnt_;
    engine::Handle tapListener_, releaseListener_, moveListener_;
};

}  // namespace lullen::game
