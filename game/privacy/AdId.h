// The advertising identifier as the consent gate sees it: one instance per run, made by init(), with a
// class-wide event dispatcher that listeners may join before the instance exists.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "platform/adid/AdvertisingIdService.h"

namespace lullen::game {

struct GameContext;

/// The device's advertising identifier and limit-ad-tracking flag.
class AdId {
    struct Token {};

public:
    /// Sent on the class-wide dispatcher when the identifier is known (or known to be unavailable).
    static constexpr const char* IDFA_RECEIVED = "IDFA_RECEIVED";

    /// Creates the instance on the first call (asking the service for the identifier) and returns it.
    static AdId& init(GameContext& ctx);
    /// The instance; throws std::logic_error("Call init method first") before init().
    static AdId& instance();
    /// Whether the platform offers the identifier service (known once init() ran).
    static bool isSupported();

    /// The class-wide dispatcher's operations.
    static engine::Handle addEventListener(const std::string& type, engine::Listener fn);
    static void removeEventListener(const engine::Handle& handle) { handle.cancel(); }
    static bool dispatchEvent(engine::Event& e);
    static bool hasEventListener(const std::string& type);
    static bool willTrigger(const std::string& type) { return hasEventListener(type); }

    /// Only init() passes; anything else fails with "Instantiate with init() first".
    AdId(Token, GameContext& ctx);
    ~AdId();

    /// The identifier; none when the service is unsupported or hasn't answered.
    const std::optional<std::string>& id() const { return id_; }
    /// True when the user has limited ad tracking.
    bool trackingEnabled() const { return trackingEnabled_; }
    /// What the log says of the identifier: "present" or "none", never a value derived from it (the ad
    /// networks receive a fingerprint of it, so any such value in the log would link the log to the device).
    std::string presence() const;

private:
    void received(const platform::AdvertisingIdAnswer& answer);
    std::unique_ptr<platform::AdvertisingIdService> service_;
    std::optional<std::string> id_;
    bool trackingEnabled_ = false;
    engine::Scope scope_;
};

}  // namespace lullen::game
