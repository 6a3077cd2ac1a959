/*
 * Assembles one run's simulated ad network: the presenter is made first because the network is
 * given a reference to it, and the returned stack owns both. Holding the presenter by pointer
 * keeps its address unchanged when the stack is moved.
 */
#include "game/ads/AdPlatform.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "game/parentgate/RunLinks.h"
#include "game/privacy/BootUp.h"
#include "game/run/GameContext.h"
#include "platform/adid/AdvertisingIdService.h"
#include "platform/log/Log.h"

namespace lullen::game {

bool localAdsEnabled(const GameContext& ctx) { return ctx.options.ads == "local"; }

AdNetworkStack makeAdNetworkStack(GameContext& ctx, const std::string& baseUrl) {
    AdNetworkStack s;
    s.presenter = std::make_unique<StageAdPresenter>(ctx.runtime, ctx.device.screen.heightPx);
    platform::LocalAdNetworkOptions o;
    o.supported = localAdsEnabled(ctx);
    o.baseUrl = baseUrl;
    o.screenWidthPx = ctx.device.screen.widthPx;
    // Looks the identifier up on each call, not while the stack is built; an absent or empty one
    // yields an empty string instead of a fingerprint.
    o.deviceIdentifier = [] {
        const auto& id = BootUp::instance().advertiserId();
        return id && !id->empty() ? platform::identifierFingerprint(*id) : std::string();
    };
    s.network = std::make_unique<platform::LocalAdNetwork>(ctx.http, *s.presenter, runUrlOpener(ctx), std::move(o));
    return s;
}

}  // namespace lullen::game
