#pragma once
// The loading overlay the ad manager shows before an interstitial: its texts come from the game's
// shared string set.
#include "engine/display/MovieClip.h"

namespace lullen::game {

/// The class "Loading" (texts `loading` and `wait`, the bar `progress_bar.bar`).
class Loading : public engine::MovieClip {
public:
    Loading();
};

}  // namespace lullen::game
