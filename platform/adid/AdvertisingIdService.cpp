/*
 * Makes, stores and hands out the install's identifier. request() only queues a callback; poll()
 * later runs the queue, calling identifier(), which reads the database and creates an id on first
 * use. Without calls to poll(), no request is answered.
 */
#include "platform/adid/AdvertisingIdService.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace lullen::platform {

AdvertisingIdService::AdvertisingIdService(KeyValueDatabase& database, AdvertisingIdOptions options)
    : db_(database), options_(options) {}

void AdvertisingIdService::request(std::function<void(const AdvertisingIdAnswer&)> done) {
    if (!isSupported() || !done) return;
    pending_.push_back(std::move(done));
}

// Each callback leaves the queue before it runs, so it may call request() itself; the new entry is
// answered within this same call.
void AdvertisingIdService::poll() {
    while (!pending_.empty()) {
        auto done = std::move(pending_.front());
        pending_.pop_front();
        done(AdvertisingIdAnswer{identifier(), options_.limitAdTracking});
    }
}

std::string AdvertisingIdService::identifier() {
    // A stored value that is missing, not a string or empty is replaced by a new identifier.
    if (auto stored = db_.get(kStoreName, kIdentifierKey); stored && stored->is_string()) {
        auto text = stored->get<std::string>();
        if (!text.empty()) return text;
    }
    std::string id = randomUuid();
    db_.set(kStoreName, kIdentifierKey, id);
    return id;
}

std::string randomUuid() {
    std::random_device rd;
    std::uint8_t b[16];
    for (auto& x : b) x = static_cast<std::uint8_t>(rd() & 0xFF);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
    char out[37];
    std::snprintf(out, sizeof out, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return out;
}

std::string identifierFingerprint(std::string_view identifier) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : identifier) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    // Zero padding to 16 digits ensures that the first 8 are the hash's upper 32 bits, even when
    // it is small.
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return std::string(out, 8);
}

}  // namespace lullen::platform
