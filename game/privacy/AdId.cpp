/*
 * Fetches the advertising identifier and tells listeners when the answer is in. State and
 * dispatcher sit in the run's registry rather than in the object, so listeners can be added before
 * init(). The constructor requests the identifier and a poller carries the wait; without support
 * it reports an empty result at once.
 */
#include "game/privacy/AdId.h"

#include <stdexcept>

#include "engine/runtime/Runtime.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/InitOnlyConstruction.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

namespace {
// The run's identifier state, an entry of the run's registry.
struct AdIdClassState {
    std::unique_ptr<AdId> owner;
    AdId* current = nullptr;  // set while the constructor runs, so listeners of an immediate answer can reach it
    InitOnlyConstruction construction;
    bool supported = false;
    std::unique_ptr<engine::EventDispatcher> dispatcher = std::make_unique<engine::EventDispatcher>();
};
AdIdClassState& state() { return RunRegistry::current().get<AdIdClassState>(); }
}  // namespace

AdId& AdId::init(GameContext& ctx) {
    auto& s = state();
    if (s.current) return *s.current;
    try {
        // The constructor sets current itself, so instance() already works during construction,
        // before owner is filled.
        s.owner = s.construction.during([&] { return std::make_unique<AdId>(Token{}, ctx); });
    } catch (...) {
        // The destructor doesn't run for an object whose constructor threw, so current would be
        // left pointing at freed memory.
        s.current = nullptr;
        throw;
    }
    return *s.owner;
}

AdId& AdId::instance() {
    if (!state().current) throw std::logic_error("Call init method first");
    return *state().current;
}

bool AdId::isSupported() { return state().supported; }

engine::Handle AdId::addEventListener(const std::string& type, engine::Listener fn) {
    return state().dispatcher->addEventListener(type, std::move(fn));
}

bool AdId::dispatchEvent(engine::Event& e) { return state().dispatcher->dispatchEvent(e); }

bool AdId::hasEventListener(const std::string& type) { return state().dispatcher->hasEventListener(type); }

AdId::AdId(Token, GameContext& ctx) {
    auto& s = state();
    s.construction.enter(s.current != nullptr);
    s.current = this;
    consentDebug("AdId called Constructor");
    service_ = std::make_unique<platform::AdvertisingIdService>(
        ctx.store, platform::AdvertisingIdOptions{ctx.options.adIdUnsupported, ctx.options.limitAdTracking});
    s.supported = service_->isSupported();
    if (s.supported) {
        consentDebug("IDFA supported, version " + service_->version());
        service_->request([this](const platform::AdvertisingIdAnswer& a) { received(a); });
        platform::AdvertisingIdService* svc = service_.get();
        // The poller holds the bare service pointer, so it must stop before service_ is destroyed;
        // it is tied to scope_, which the destructor cancels first.
        ctx.runtime.addPoller([svc] { svc->poll(); }, scope_, [svc] { return svc->hasPending(); });
    } else {
        consentDebug("IDFA not supported");
        id_.reset();
        trackingEnabled_ = false;
        // This goes out before init() returns, so only listeners added earlier hear it.
        engine::Event e(IDFA_RECEIVED);
        dispatchEvent(e);
    }
}

AdId::~AdId() {
    scope_.cancelAll();
    auto* s = RunRegistry::current().find<AdIdClassState>();
    if (s && s->current == this) s->current = nullptr;
}

// Stands in for the identifier in the debug text, which therefore doesn't show the value; an empty
// identifier counts as none.
std::string AdId::presence() const { return id_ && !id_->empty() ? "present" : "none"; }

void AdId::received(const platform::AdvertisingIdAnswer& a) {
    id_ = a.identifier;
    trackingEnabled_ = a.limitAdTracking;
    consentDebug(std::string("identifier: ") + presence());
    consentDebug(std::string("limit ad tracking: ") + (trackingEnabled_ ? "true" : "false"));
    // Sent last, so that listeners find the new values in place.
    engine::Event e(IDFA_RECEIVED);
    dispatchEvent(e);
}

}  // namespace lullen::game
