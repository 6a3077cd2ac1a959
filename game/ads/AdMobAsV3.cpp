#include "game/ads/AdMobAsV3.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "platform/log/Log.h"

namespace lullen::game {

AdMobAsV3::AdMobAsV3(engine::Runtime& rt, std::string, std::string, std::string, std::string, double, double, bool,
                     bool, bool)
    : rt_(rt) {
    platform::logPrintf("[AdMob] adverts are not supported on this device\n");
}

void AdMobAsV3::showInterstitialAd(bool) {
    rt_.timers().nextFrame([this] { dispatch(FAILED_LOAD); }, scope_);
}

}  // namespace lullen::game
