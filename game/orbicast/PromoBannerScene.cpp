/*
 * Starts the promotion client with the run's game key, then after 1500 ms calls show() on the
 * child named "banner" if it is an Orbicast.
 */
#include "game/orbicast/PromoBannerScene.h"

#include "engine/runtime/Runtime.h"
#include "game/orbicast/OrbiCast.h"
#include "game/orbicast/OrbicastClip.h"
#include "game/run/GameContext.h"

namespace lullen::game {

void PromoBannerScene::onConstruct() {
    OrbiCast::init(ctx_, ctx_.options.gameKey);
    OrbiCast::initByEvent();
    ctx_.runtime.timers().after(
        RESHOW_MS,
        [this] {
            if (auto banner = std::dynamic_pointer_cast<Orbicast>(getChildByName("banner"))) banner->show();
        },
        scope());
}

}  // namespace lullen::game
