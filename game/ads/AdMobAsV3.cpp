#include "game/ads/AdMobAsV3.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"

namespace lullen::game {

AdMobAsV3::AdMobAsV3(engine::Runtime& rt, std::string, std::string, std::string, std::string, double, double, bool,
                     bool, bool)
    : rt_(rt) {
    std::fprintf(stderr, "[AdMob] adverts are not supported on this device\n");
}

void AdMobAsV3::showInterstitialAd(bool) {
    rt_.timers().nextFrame([this] { dispatch(FAILED_LOAD); }, scope_);
}

}  // namespace lullen::game
