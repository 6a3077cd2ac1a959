/*
 * Answers named calls from constants and the key-value database, and turns package removals into
 * status messages. Removals are ignored until addEventListener was called; later ones wait in the
 * base class's queue for its poll(). Unknown names, bad arguments and calls after disposal give a
 * failure.
 */
#include "platform/extension/PromoExtensionStandIn.h"

#include "platform/adid/AdvertisingIdService.h"

namespace lullen::platform {

namespace {
constexpr const char* kPackageRemoved = "packagemanager:packageremoved";
}

Outcome<nlohmann::json> PromoExtensionStandIn::call(const std::string& name, const nlohmann::json& argument) {
    if (disposed()) return Outcome<nlohmann::json>::failure("the extension was disposed");
    if (name == "isSupported") return Outcome<nlohmann::json>::success(true);
    if (name == "version") return Outcome<nlohmann::json>::success(kVersion);
    if (name == "implementation") return Outcome<nlohmann::json>::success(kImplementation);
    if (name == "deviceUniqueId") {
        // The type is tested first because get<std::string>() throws on JSON that is not a string.
        if (!argument.is_string() || argument.get<std::string>() != "vendor")
            return Outcome<nlohmann::json>::failure("deviceUniqueId: unknown kind of identifier");
        return Outcome<nlohmann::json>::success(deviceId());
    }
    if (name == "addEventListener") {
        if (!argument.is_string() || argument.get<std::string>() != kPackageRemoved)
            return Outcome<nlohmann::json>::failure("addEventListener: unknown event type");
        listensForRemovals_ = true;
        return Outcome<nlohmann::json>::success(nullptr);
    }
    return Outcome<nlohmann::json>::failure("unknown call \"" + name + "\"");
}

void PromoExtensionStandIn::reportPackageRemoved(const std::string& packageName) {
    if (!listensForRemovals_) return;
    // The text is an object such as {"packageName":"a.b"}. dump() throws on invalid UTF-8, so the
    // name must be valid.
    sendStatus(kPackageRemoved, nlohmann::json{{"packageName", packageName}}.dump());
}

std::string PromoExtensionStandIn::deviceId() {
    // A stored value that is not a string counts as absent and is overwritten below.
    if (auto stored = db_.get(kStoreName, kDeviceIdKey); stored && stored->is_string())
        return stored->get<std::string>();
    std::string id = randomUuid();
    db_.set(kStoreName, kDeviceIdKey, id);
    return id;
}

}  // namespace lullen::platform
