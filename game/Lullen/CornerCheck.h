#pragma once
// The host's corner buttons (the settings gear, the music and sound buttons, the more-games button)
// sit above the scene: a playable part under one of them cannot be pressed there. This finds such
// clashes on the screen as it is now.
#include <string>
#include <vector>

#include "engine/display/Geometry.h"

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

/// One corner button over one playable part of the scene.
struct CornerClash {
    std::string button;                     ///< the corner button's path
    std::string part;                       ///< the scene part's path
    engine::Rect buttonBounds, partBounds;  ///< both on the stage
};

/// The corner buttons of `document` that are shown, by path, with their bounds on the stage.
std::vector<std::pair<std::string, engine::Rect>> cornerButtons(const engine::DisplayObject& document);

/// Every shown part of `scene` that takes presses (an offered item, a panel's button, a hotspot) or
/// takes drops (a hit area named `hit`, `hit1`, `bowlhit`, `sonhit`, `place1`), by path, with its
/// bounds on the stage. Covers of the whole scene (input shields) and what the pointer carries are
/// left out.
std::vector<std::pair<std::string, engine::Rect>> playableParts(const engine::DisplayObject& scene);

/// The clashes between the corner buttons of `document` and the playable parts of `scene`.
std::vector<CornerClash> cornerClashes(const engine::DisplayObject& document, const engine::DisplayObject& scene);

/// One line naming a clash, for a failed check.
std::string describe(const CornerClash& clash);

}  // namespace lullen::game
