/*
 * Raises a hint panel above its siblings and looks `pl` up only after the frame jump, so the
 * demonstration on the new frame restarts.
 */
#include "game/Lullen/HintPanel.h"

#include "engine/display/MovieClip.h"

namespace lullen::game {

void showHint(engine::MovieClip* panel, int frame) {
    if (!panel) return;
    panel->setVisible(true);
    if (auto* p = panel->parent()) p->raiseToTop(panel);
    panel->gotoAndStop(frame);
    if (auto pl = panel->child<engine::MovieClip>("pl")) pl->gotoAndPlay(2);
}

void hideHint(engine::MovieClip* panel) {
    if (panel) panel->setVisible(false);
}

}  // namespace lullen::game
