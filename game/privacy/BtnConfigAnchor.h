// The settings anchor: a clip placed on the host's screens wherever the settings button is to appear.
#pragma once

#include "engine/display/MovieClip.h"

namespace lullen::game {

/// On its first frame it asks the boot gate for a settings button inside itself.
class BtnConfigAnchor : public engine::MovieClip {
public:
    BtnConfigAnchor();
};

}  // namespace lullen::game
