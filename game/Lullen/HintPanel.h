#pragma once
// Showing the host's hint panels: a panel put on a frame, with its demonstration `pl` restarted.
namespace lullen::engine {
class MovieClip;
}

namespace lullen::game {

/// Shows the panel on `frame` and plays its demonstration `pl` from frame 2.
void showHint(engine::MovieClip* panel, int frame);
/// Hides the panel.
void hideHint(engine::MovieClip* panel);

}  // namespace lullen::game
