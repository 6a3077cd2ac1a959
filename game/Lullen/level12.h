#pragma once
// Level 12: cutting. The player picks up the knife, which then follows the pointer, and cuts the
// cheese with press-and-hold strokes: 17 accepted strokes take it from whole to all slices, a stroke
// too short shows the try-again caption. The cheese then slides away and the scene hands over to
// level 4 (through the host's advert break).
#include "game/Lullen/PointerFollow.h"
#include "game/Lullen/Scene.h"
#include "game/Lullen/Strokes.h"

namespace lullen::game {

/// The class "level12".
class level12 : public Scene {
public:
    level12();
    std::optional<double> stateValue(const std::string& name) const override;
    std::vector<const engine::DisplayObject*> inHand() const override;

protected:
    void onConstruct() override;

private:
    Strokes::Setup cutting();
    void offerKnife();
    void grab();
    void arm();
    /// The knife at the cut the arrow marks, for the press under way.
    void knifeToCut();
    void cut();
    void afterStroke();
    void slideOut();

    Strokes strokes_;
    PointerFollow knife_;
    engine::Handle knifePress_;
    bool finished_ = false;
};

}  // namespace lullen::game
