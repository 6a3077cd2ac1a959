#pragma once
// The rate-us button (menu and last scene): it shows itself unless the game has been rated, hides itself
// when the player rates, and opens the rating dialog when clicked.
#include "engine/display/MovieClip.h"

namespace lullen::game {

/// The class "RateUsBtn".
class RateUsBtn : public engine::MovieClip {
public:
    RateUsBtn();
    /// The click: logs the rating state and asks the controller for its dialog.
    void displayRating();

protected:
    void onAddedToStage() override;

private:
    bool added_ = false;
};

}  // namespace lullen::game
