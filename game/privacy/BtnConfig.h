// The settings button: a gear that snaps to its screen corner and opens a small menu with the
// privacy button and, once the popup script shows it, the consent button.
#pragma once

#include "engine/display/MovieClip.h"

namespace lullen::game {

/// The settings button inside its holder `BtnConfigMc`; children `menu` and the gear `btnConfig`.
class BtnConfig : public engine::MovieClip {
public:
    /// The screen quarter the button stands in: 1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left.
    static int quadrantOf(engine::Point stagePoint, double stageWidth, double stageHeight);

    /// The quarter found when the button was put on the screen (1 before).
    int quadrant() const { return quadrant_; }
    /// A press on the gear: the menu shows or hides.
    void toggleMenu();

protected:
    void onAddedToStage() override;

private:
    void setUp();
    // Whether the clip this button was placed on left the frame it was placed on, or the button left the stage.
    bool anchorLeft() const;
    void watchAnchor();

    int quadrant_ = 1;
    bool setUp_ = false;
    std::weak_ptr<engine::DisplayObject> anchor_;
    int anchorFrame_ = 1;
};

}  // namespace lullen::game
