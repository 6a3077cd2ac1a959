// A stand-in for the publisher's device extension: it says it works, names its version and implementation,
// gives a device identifier that stays the same for this install (kept in the key-value database), and reports
// package removals once a listener for them was added.
#pragma once

#include <string>

#include "platform/extension/NativeExtension.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::platform {

/// The stand-in's answers to the named calls.
class PromoExtensionStandIn final : public NativeExtensionContext {
public:
    /// The identifier the extension opens under.
    static constexpr const char* kId = "com.orbicast.Plugin";
    /// The stand-in's version and implementation texts.
    static constexpr const char* kVersion = "1.0.119";
    static constexpr const char* kImplementation = "lullen-desktop";
    /// Store and key that keep the device identifier.
    static constexpr const char* kStoreName = "promoExtension";
    static constexpr const char* kDeviceIdKey = "deviceUniqueId";

    /// A stand-in over `database` (which must outlive it).
    explicit PromoExtensionStandIn(KeyValueDatabase& database) : db_(database) {}

    Outcome<nlohmann::json> call(const std::string& name, const nlohmann::json& argument) override;
    /// Reports that a package was removed (sent only after "addEventListener" for removals).
    void reportPackageRemoved(const std::string& packageName);
    /// Whether a listener for removals was added.
    bool listensForRemovals() const { return listensForRemovals_; }

private:
    std::string deviceId();

    KeyValueDatabase& db_;
    bool listensForRemovals_ = false;
};

}  // namespace lullen::platform
