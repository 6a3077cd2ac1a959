#pragma once
// The simulated platform SDKs of one run, made from the run's settings: an ad network with its presenter
// on the stage; store pages go out through the run's one opener (behind the grown-ups' check).
#include <memory>
#include <string>

#include "game/ads/StageAdPresenter.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/device/UrlOpener.h"

namespace lullen::game {

struct GameContext;

/// One network's SDK and what it draws with.
struct AdNetworkStack {
    std::unique_ptr<StageAdPresenter> presenter;
    std::unique_ptr<platform::LocalAdNetwork> network;
};

/// Whether the run uses the simulated SDKs (`--ads local`).
bool localAdsEnabled(const GameContext& ctx);

/// A network on the address family `baseUrl`; unsupported unless the run uses the simulated SDKs. The device
/// identifier it may send is the advertising identifier's fingerprint, once the consent gate knows it.
AdNetworkStack makeAdNetworkStack(GameContext& ctx, const std::string& baseUrl);

}  // namespace lullen::game
