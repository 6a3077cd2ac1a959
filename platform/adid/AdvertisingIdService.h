// A stand-in for the device's advertising-identifier service: a random identifier made once per install and
// kept in the key-value database, the user's limit-ad-tracking choice, and an "unsupported" mode.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "platform/storage/KeyValueDatabase.h"

namespace lullen::platform {

/// How the stand-in behaves (chosen by the game's command line).
struct AdvertisingIdOptions {
    bool unsupported = false;      ///< the platform has no identifier service
    bool limitAdTracking = false;  ///< the user has limited ad tracking
};

/// The answer to an identifier request.
struct AdvertisingIdAnswer {
    std::string identifier;        ///< the install's identifier (a random UUID text)
    bool limitAdTracking = false;  ///< the user's limit-ad-tracking choice
};

/// The service. Answers are delivered only from poll(), on the caller's thread.
class AdvertisingIdService {
public:
    /// Store and key that keep the identifier.
    static constexpr const char* kStoreName = "advertisingId";
    static constexpr const char* kIdentifierKey = "identifier";
    /// The service's version text.
    static constexpr const char* kVersion = "lullen-adid 1.0";

    /// A service over `database` (which must outlive it).
    AdvertisingIdService(KeyValueDatabase& database, AdvertisingIdOptions options);

    /// Whether the platform offers the service.
    bool isSupported() const { return !options_.unsupported; }
    /// The service's version text.
    std::string version() const { return kVersion; }
    /// Asks for the identifier; `done` runs from a later poll(). Ignored when unsupported.
    void request(std::function<void(const AdvertisingIdAnswer&)> done);
    /// Delivers the answers of earlier requests.
    void poll();
    /// Whether answers wait for the next poll().
    bool hasPending() const { return !pending_.empty(); }

    /// The install's identifier, made (and stored) on first use; the same text on every later call and run.
    std::string identifier();

private:
    KeyValueDatabase& db_;
    AdvertisingIdOptions options_;
    std::deque<std::function<void(const AdvertisingIdAnswer&)>> pending_;
};

/// A random version-4 UUID text ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx", lower-case hexadecimal).
std::string randomUuid();

/// A short fingerprint of an identifier for logs: the first 8 hexadecimal digits of its 64-bit FNV-1a hash.
/// The identifier itself never appears in logs.
std::string identifierFingerprint(std::string_view identifier);

}  // namespace lullen::platform
