#pragma once
// The bridge to the publisher's device extension "com.orbicast.Plugin": the device identifier, the extension's
// version texts and the package-removed reports. One bridge per run, reached through service().
#include <memory>
#include <string>

#include "engine/core/EventDispatcher.h"

namespace lullen::platform {
class NativeExtensions;
class NativeExtensionContext;
}  // namespace lullen::platform

namespace lullen::game::extension {

/// The bridge's own version.
struct Version {
    static constexpr const char* VERSION = "1.0.119";
};

/// A removed package, as the extension reported it.
class PackageManagerEvent : public engine::Event {
public:
    static constexpr const char* PACKAGE_REMOVED = "packagemanager:packageremoved";

    PackageManagerEvent(std::string type, std::string packageName)
        : engine::Event(std::move(type)), packageName(std::move(packageName)) {}
    /// A copy with all its values.
    PackageManagerEvent clone() const { return PackageManagerEvent(type(), packageName); }

    std::string packageName;
};

/// The device bridge.
class Orbicast : public engine::EventDispatcher {
    struct Token {};

public:
    static constexpr const char* EXT_CONTEXT_ID = "com.orbicast.Plugin";
    static constexpr const char* VERSION = Version::VERSION;
    static constexpr const char* VERSION_DEFAULT = "0";
    static constexpr const char* IMPLEMENTATION_DEFAULT = "unknown";
    static constexpr const char* VENDOR = "vendor";
    /// The type of the error events (their text is the extension's message).
    static constexpr const char* ERROR = "error";

    /// Gives the run's extensions to the bridge (GameApp does this before anything asks for the bridge).
    static void usePlatform(platform::NativeExtensions* extensions);
    /// The bridge, made on first use; throws std::runtime_error("The native extension context could not be
    /// created") when the extension can't be opened.
    static Orbicast& service();
    /// Makes the bridge (the key is not used).
    static void init(const std::string& key = "");
    /// The native call "isSupported"; its failure reaches the caller as std::runtime_error.
    static bool isSupported();

    /// Direct construction throws std::logic_error("The singleton has already been created. Use
    /// Orbicast.service to access the functionality"); only service() passes the token.
    Orbicast();
    Orbicast(Token, std::shared_ptr<platform::NativeExtensionContext> context);
    ~Orbicast() override;

    std::string version() const { return VERSION; }
    /// The native "version", or "0" when the call fails.
    std::string nativeVersion();
    /// The native "implementation", or "unknown" when the call fails.
    std::string implementation();
    /// The native "deviceUniqueId" for a kind of id; its failure reaches the caller as std::runtime_error.
    std::string uniqueId(const std::string& type = VENDOR);
    /// Subscribes; package-removed subscriptions also ask the extension to report removals.
    engine::Handle addEventListener(const std::string& type, engine::Listener fn, engine::Scope& owner);
    /// Stops listening to the extension, releases it and forgets the bridge.
    void dispose();

private:
    void onStatus(const std::string& code, const std::string& text);

    std::shared_ptr<platform::NativeExtensionContext> context_;
};

}  // namespace lullen::game::extension
