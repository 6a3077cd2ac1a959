/*
 * Gives the run one shared bridge to the native extension, made on first use and kept in the run's
 * registry. Calls go out through the extension's context, and its status messages come back as
 * events for the bridge's listeners. The platform's extensions have to be set before the first
 * use, or creating the bridge throws.
 */
#include "game/orbicast/extension/OrbicastExtension.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "game/run/RunRegistry.h"
#include "platform/extension/NativeExtension.h"

namespace lullen::game::extension {

namespace {
// The run's bridge, an entry of the run's registry.
struct BridgeSlot {
    platform::NativeExtensions* extensions = nullptr;
    std::shared_ptr<Orbicast> instance;
    // Releases the native context of a bridge that is still in place when the run's entry goes.
    ~BridgeSlot() {
        if (instance) instance->dispose();
    }
};
BridgeSlot& slot() { return RunRegistry::current().get<BridgeSlot>(); }
}  // namespace

void Orbicast::usePlatform(platform::NativeExtensions* extensions) { slot().extensions = extensions; }

Orbicast& Orbicast::service() {
    auto& s = slot();
    if (!s.instance) {
        auto context = s.extensions ? s.extensions->open(EXT_CONTEXT_ID) : nullptr;
        // Thrown before anything is stored, so a later call tries again.
        if (!context) throw std::runtime_error("The native extension context could not be created");
        s.instance = std::make_shared<Orbicast>(Token{}, std::move(context));
    }
    return *s.instance;
}

// The argument is ignored; the call just creates the bridge early.
void Orbicast::init(const std::string&) { service(); }

bool Orbicast::isSupported() {
    auto answer = service().context_->call("isSupported", nullptr);
    if (!answer.ok()) throw std::runtime_error(answer.error);
    // A failed call throws, but an answer that is not a boolean counts as unsupported.
    return answer.value->is_boolean() && answer.value->get<bool>();
}

Orbicast::Orbicast() {
    throw std::logic_error("The singleton has already been created. Use Orbicast.service to access the functionality");
}

Orbicast::Orbicast(Token, std::shared_ptr<platform::NativeExtensionContext> context) : context_(std::move(context)) {
    context_->setStatusListener([this](const std::string& code, const std::string& text) { onStatus(code, text); });
}

Orbicast::~Orbicast() = default;

// Failure or a non-text answer gives the default, whereas uniqueId() throws in both cases.
std::string Orbicast::nativeVersion() {
    auto answer = context_->call("version", nullptr);
    return answer.ok() && answer.value->is_string() ? answer.value->get<std::string>() : VERSION_DEFAULT;
}

std::string Orbicast::implementation() {
    auto answer = context_->call("implementation", nullptr);
    return answer.ok() && answer.value->is_string() ? answer.value->get<std::string>() : IMPLEMENTATION_DEFAULT;
}

std::string Orbicast::uniqueId(const std::string& type) {
    auto answer = context_->call("deviceUniqueId", type);
    if (!answer.ok()) throw std::runtime_error(answer.error);
    if (!answer.value->is_string()) throw std::runtime_error("deviceUniqueId: the extension gave no text");
    return answer.value->get<std::string>();
}

engine::Handle Orbicast::addEventListener(const std::string& type, engine::Listener fn, engine::Scope& owner) {
    // Only package removal is also announced to the native side; other types are registered here
    // alone.
    if (type == PackageManagerEvent::PACKAGE_REMOVED) context_->call("addEventListener", type);  // failure ignored
    return EventDispatcher::addEventListener(type, std::move(fn), owner);
}

void Orbicast::dispose() {
    context_->dispose();
    auto* s = RunRegistry::current().find<BridgeSlot>();
    // The slot is emptied only if it holds this very bridge, so a newer one is left in place.
    // After that, service() opens a new context.
    if (!s || s->instance.get() != this) return;
    auto keep = std::move(s->instance);  // this bridge lives until the call returns
}

void Orbicast::onStatus(const std::string& code, const std::string& text) {
    if (code == "extension:error") {
        engine::TextEvent e(ERROR, text, false);
        dispatchEvent(e);
        return;
    }
    if (code == PackageManagerEvent::PACKAGE_REMOVED) {
        // Parsing runs without exceptions: malformed text gives a discarded value, which is not an
        // object, so the message is dropped by the next test.
        auto parsed = nlohmann::json::parse(text, nullptr, false);
        if (!parsed.is_object() || !parsed.contains("packageName") || !parsed["packageName"].is_string()) return;
        PackageManagerEvent e(PackageManagerEvent::PACKAGE_REMOVED, parsed["packageName"].get<std::string>());
        dispatchEvent(e);
    }
    // Other messages are not for this bridge.
}

}  // namespace lullen::game::extension
