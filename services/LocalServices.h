#pragma once
// The local stand-in of the publisher's servers: consent server, privacy page and promotion service on
// one loopback port, with request records and faults per route.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/lifetime/Scope.h"
#include "services/LanguageVariants.h"
#include "services/RequestLog.h"
#include "services/ServiceFault.h"
#include "services/ServicesOptions.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace lullen::platform {
class HttpClient;
}

namespace lullen::services {

class AdCatalog;
class AnswerHold;
class CrossOriginPolicy;
class PromoCatalog;

/// An in-process HTTP server on 127.0.0.1 serving the data files of ServicesOptions. Answers are made on
/// the server's own threads; everything a game needs to call (addresses, records, faults, the held-port
/// check) is safe from the game's thread.
class LocalServices {
public:
    /// Prepares the services; `gameNow` (game milliseconds) times the "delay" faults and is only called
    /// from the game's thread, through heldClientPorts(). Without it a steady real clock is used.
    explicit LocalServices(ServicesOptions options, std::function<std::int64_t()> gameNow = {});
    /// Stops the server if it runs.
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    /// Loads the data files and starts listening on a free loopback port (offline: only picks a closed
    /// port). On failure returns false and, when `error` is given, says why.
    bool start(std::string* error = nullptr);

    /// Stops listening; held answers are dropped. The records stay readable.
    void stop();

    /// True between a successful start() and stop().
    bool running() const { return running_; }

    /// The port the addresses use (a closed one when offline), 0 before start().
    int port() const { return port_; }

    /// "http://127.0.0.1:PORT/"
    std::string baseUrl() const;
    /// The consent server's base address; "consent.php?" and "cookie.privacy.php" follow it.
    std::string consentBase() const;
    /// The full address of the privacy page "privacy.mobile.html".
    std::string privacyPageUrl() const;
    /// The promotion service's base address, ending in "/"; "index.php?r=" and "images/uploads/" follow it.
    std::string promoBase() const;
    /// The first ad network's address family, ending in "/"; "interstitial", "banner" and "rewarded" follow it.
    std::string adsBase() const;
    /// The second ad network's address family; "start" and "interstitial" follow it.
    std::string ads2Base() const;

    /// Sets a fault on a route (see normaliseRoute); a delay combines with one answer fault, a new fault
    /// of the same group replaces the old one. Returns false for an unknown route.
    bool setFault(const std::string& route, const Fault& fault);
    /// Parses and sets "ROUTE=KIND"; on failure returns false with the reason in `error`.
    bool setFault(const std::string& routeEqualsKind, std::string& error);
    /// Removes the faults of one route, or of every route when `route` is empty.
    void clearFaults(const std::string& route = {});

    /// Every request received so far, oldest first.
    std::vector<RecordedRequest> requests() const;
    /// The requests whose address or form holds `text`.
    std::vector<RecordedRequest> requestsContaining(const std::string& text) const;
    /// How many requests hold `text` in their address or form.
    std::size_t countRequestsContaining(const std::string& text) const;

    /// How many answers are being held by "delay" faults right now.
    std::size_t parkedCount() const;

    /// Game thread: releases held answers whose delay has passed on game time and returns the client-side
    /// ports of the connections still held. Suited to HttpClientHooks::attachPeer.
    std::vector<int> heldClientPorts();

    /// Connects `client` so that its settle() knows which requests are held here and its poll() releases
    /// delayed answers on game time. Safe in any destruction order: the link belongs to these services'
    /// scope, so once they are gone the client's check reports nothing held. Without an attached client (or calls of
    /// heldClientPorts()), delayed answers are never released.
    void attach(platform::HttpClient& client);

private:
    struct Server;

    void handle(const httplib::Request& request, httplib::Response& response);
    void answer(const std::string& route, const httplib::Request& request, httplib::Response& response);
    std::string fill(const std::string& text) const;
    std::vector<Fault> faultsOf(const std::string& route) const;
    std::string hugePicture(int side);

    ServicesOptions options_;
    std::function<std::int64_t()> gameNow_;
    bool running_ = false;
    int port_ = 0;
    std::unique_ptr<Server> server_;
    std::unique_ptr<AnswerHold> hold_;
    std::unique_ptr<PromoCatalog> catalog_;
    std::unique_ptr<AdCatalog> adCatalog_;
    std::unique_ptr<CrossOriginPolicy> crossOrigin_;
    std::unique_ptr<RequestLog> log_;
    std::thread thread_;
    LanguageVariants popupScript_, privacyPage_;
    std::string euZone_;
    mutable std::mutex faultMutex_;
    std::map<std::string, std::vector<Fault>> faults_;
    std::mutex hugeMutex_;
    std::map<int, std::string> hugePngs_;
    platform::Scope scope_;  // the links to attached clients; cancelled first on destruction
};

}  // namespace lullen::services
