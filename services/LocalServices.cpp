/*
 * Serves the game's consent, promotion and advert addresses from an HTTP server on the loopback
 * interface, with faults that can be set per route. start() loads the texts and the catalogue
 * before it listens. Each GET or POST then runs through handle() on a server thread, which names
 * the route, records the request, waits out a delay and gives either a fault or the normal
 * answer(). Delayed answers depend on the game's thread calling heldClientPorts(), and stop()
 * frees them before it joins the server's thread.
 */
#include "services/LocalServices.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/files/FileAccess.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpClientHooks.h"
#include "services/AdCatalog.h"
#include "services/AnswerHold.h"
#include "services/CrossOrigin.h"
#include "services/HostileAnswers.h"
#include "services/OfflineAddress.h"
#include "services/PromoCatalog.h"
#include "services/ServerPool.h"
#include "services/ServiceRoutes.h"
#include "services/SocketFaults.h"

namespace lullen::services {

// The type is complete only from here on, so code that creates or destroys a Server has to stand
// below this point.
struct LocalServices::Server {
    httplib::Server http;
};

namespace {

// A data file larger than any answer the game takes (its client cuts answers at 4 MB) serves no test; a
// device such as /dev/zero is refused rather than read until memory runs out.
constexpr std::size_t kMaxDataFileBytes = 16u << 20;
constexpr const char* kJson = "application/json";
constexpr const char* kText = "text/plain; charset=utf-8";
constexpr const char* kHtml = "text/html; charset=utf-8";

// On failure `out` keeps its old text and the reason goes to `error`, which may be null.
bool readText(const std::filesystem::path& path, std::string& out, std::string* error, const char* what) {
    auto read = platform::readRegularFile(path, kMaxDataFileBytes);
    if (!read.ok()) {
        if (error)
            *error = std::string("local services: cannot read the ") + what + " " + path.string() + ": " + read.error;
        return false;
    }
    out = std::move(*read.value);
    return true;
}

// Returns -1 for anything but a hex digit, which formDecode() uses to tell a real escape from a
// stray "%".
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes "a%20b+c" to "a b c"; a "%" without two hex digits after it, as in "100%" or "%zz",
// stays as it is.
std::string formDecode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits before decoding, so an encoded "&" or "=" stays inside its value. Order and duplicates
// are kept: "a=1&&b&c=x=y" gives a with "1", b with an empty value and c with "x=y".
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream s(body);
    std::string item;
    while (std::getline(s, item, '&')) {
        if (item.empty()) continue;
        auto eq = item.find('=');
        if (eq == std::string::npos) {
            out.emplace_back(formDecode(item), "");
        } else {
            out.emplace_back(formDecode(item.substr(0, eq)), formDecode(item.substr(eq + 1)));
        }
    }
    return out;
}

// The search goes on behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// The route name of a request path (and, for the promotion service, its "r" parameter).
// A "redirect" fault sends the client to the same address below this prefix, where the route answers as
// usual and without faults (so a redirect never loops).
constexpr const char* kMovedPrefix = "/moved";

// The "/" belongs to the test, so a path that merely starts with the same letters, such as
// "/movedx", does not count.
bool isMoved(const httplib::Request& req) { return req.path.rfind(std::string(kMovedPrefix) + "/", 0) == 0; }

// The request's path as the routes see it (without the redirect prefix).
std::string servedPath(const httplib::Request& req) {
    // "/moved/ads/banner" becomes "/ads/banner", so a redirected request finds the same route as
    // the first one.
    return isMoved(req) ? req.path.substr(std::string(kMovedPrefix).size()) : req.path;
}

// The name found here is the key for the fault table, the request log and the branches of
// answer(). "/ads/banner" gives "ads/banner"; a path that matches nothing is returned whole and
// ends in answer()'s 404.
std::string routeOf(const httplib::Request& req) {
    const std::string path = servedPath(req);
    if (path == "/consent/consent.php") return "consent.php";
    if (path == "/consent/cookie.privacy.php") return "cookie.privacy.php";
    if (path == "/site/privacy.mobile.html") return "privacy.mobile.html";
    if (path.rfind("/promo/images/uploads/", 0) == 0) return "images";
    if (path.rfind("/ads/", 0) == 0 || path.rfind("/ads2/", 0) == 0) return path.substr(1);
    if (path == "/promo/index.php") {
        // setFault() uses the same normalisation, so a fault and the requests it is meant for meet
        // under one name.
        if (auto route = normaliseRoute(req.get_param_value("r"))) return *route;
        return "index.php?r=" + req.get_param_value("r");
    }
    return path;
}

std::string garbageBytes(const std::string& seedText) {
    // Seeded from the request's target, so within one run the same request gets the same bytes
    // again.
    std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>{}(seedText)));
    std::string bytes(600, '\0');
    for (auto& b : bytes) b = static_cast<char>(rng() & 0xFF);
    bytes[0] = '\x7f';  // never the start of a status line
    return bytes;
}

}  // namespace

LocalServices::LocalServices(ServicesOptions options, std::function<std::int64_t()> gameNow)
    : options_(std::move(options)), gameNow_(std::move(gameNow)) {
    // Without a game clock, delays run in real milliseconds since construction, on a steady clock
    // that changes to the system time cannot move.
    if (!gameNow_) {
        auto origin = std::chrono::steady_clock::now();
        gameNow_ = [origin] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - origin)
                .count();
        };
    }
    // The request queries use the log without a null check, so one has to exist even before
    // start().
    log_ = std::make_unique<RequestLog>();
}

LocalServices::~LocalServices() {
    // The callback made in attach() captures this object, so its scope is cancelled before
    // anything is taken down.
    scope_.cancelAll();
    stop();
}

bool LocalServices::start(std::string* error) {
    if (running_) return true;
    // The table is built anew from the options, so faults set by hand before start() do not
    // survive it.
    faults_.clear();
    for (const auto& rf : options_.faults) {
        if (!setFault(rf.route, rf.fault)) {
            if (error) *error = "local services: unknown route '" + rf.route + "'";
            return false;
        }
    }
    log_ = std::make_unique<RequestLog>(options_.logFile);
    // Offline, the addresses still carry a port, but no server is made and no data file is read.
    if (options_.offline) {
        port_ = closedLoopbackPort();
        running_ = true;
        return true;
    }
    // All texts are in place before the server listens, so no request can meet a half-loaded
    // state.
    if (!readText(options_.popupScript, popupScript_.english, error, "popup script")) return false;
    if (!readText(options_.euZoneAnswer, euZone_, error, "EU-zone answer")) return false;
    if (!readText(options_.privacyPage, privacyPage_.english, error, "privacy page")) return false;
    popupScript_.byCode = readLanguageVariants(options_.popupScript);
    privacyPage_.byCode = readLanguageVariants(options_.privacyPage);
    auto catalog = std::make_unique<PromoCatalog>();
    std::string why;
    if (!catalog->load(options_.promoDir, why)) {
        if (error) *error = "local services: " + why;
        return false;
    }
    catalog_ = std::move(catalog);
    // Keeps a reference to the catalogue, so it has to be made anew whenever catalog_ is replaced.
    adCatalog_ = std::make_unique<AdCatalog>(*catalog_);
    crossOrigin_ = std::make_unique<CrossOriginPolicy>(options_.allowedOrigins);
    // A hold that was shut down refuses answers for good, so each start needs a fresh one.
    hold_ = std::make_unique<AnswerHold>(gameNow_);

    server_ = std::make_unique<Server>();
    auto& http = server_->http;
    // One request per connection: a client never reuses a connection that a fault broke, so it never
    // silently sends a request twice.
    http.set_keep_alive_max_count(1);
    http.set_payload_max_length(1u << 20);
    // A delayed answer keeps its server thread waiting; the game asks for more than a dozen icons at once.
    // The pool keeps a handful of threads and adds one whenever all are busy, so a held answer never
    // leaves a later request queued, neither answered nor known to be held.
    http.new_task_queue = [] { return new ServerPool(); };
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); };
    http.Get(".*", handler);
    http.Post(".*", handler);
    // A browser's preflight before a cross-origin request: answered here, neither recorded nor faulted,
    // since it is the browser's question, not one of the game's requests.
    http.Options(".*", [this](const httplib::Request& req, httplib::Response& res) {
        auto headers = crossOrigin_->preflightHeaders(req.get_header_value("Origin"),
                                                      req.get_header_value("Access-Control-Request-Method"));
        res.status = headers.empty() ? 403 : 204;
        // A refusal comes with an empty header list, so Vary is added by hand to keep caches from
        // reusing it for another origin.
        if (headers.empty()) res.set_header("Vary", "Origin");
        for (const auto& [name, value] : headers) res.set_header(name.c_str(), value);
    });
    // The system picks a free port. Binding here, before the thread starts, means the addresses
    // built from port_ are right when start() returns.
    port_ = http.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        if (error) *error = "local services: cannot listen on a loopback port";
        server_.reset();
        port_ = 0;
        return false;
    }
    thread_ = std::thread([this] { server_->http.listen_after_bind(); });
    // stop() only takes effect once the server loop runs, so wait for it here.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!http.is_running() && std::chrono::steady_clock::now() < limit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    running_ = true;
    return true;
}

void LocalServices::stop() {
    if (!running_) return;
    // Cleared first, so a second call, such as the destructor's after an explicit stop(), returns
    // at once.
    running_ = false;
    // Threads waiting in hold() are let go first; otherwise they could wait on for a sweep while
    // the join below waits for the server to finish.
    if (hold_) hold_->shutdown();
    if (server_) {
        server_->http.stop();
        // The thread's loop uses server_, so it must have ended before the server is destroyed.
        if (thread_.joinable()) thread_.join();
        server_.reset();
    }
}

// The bases below all build on this one and so follow port_; a restart may pick another port,
// which makes addresses taken earlier stale.
std::string LocalServices::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
std::string LocalServices::consentBase() const { return baseUrl() + "consent/"; }
std::string LocalServices::privacyPageUrl() const { return baseUrl() + "site/privacy.mobile.html"; }
std::string LocalServices::promoBase() const { return baseUrl() + "promo/"; }
std::string LocalServices::adsBase() const { return baseUrl() + "ads/"; }
std::string LocalServices::ads2Base() const { return baseUrl() + "ads2/"; }

// A route holds at most one delay and one other fault, and a new fault replaces the one of its own
// sort: delay, then status, then drop leaves delay and drop. handle() relies on this when it looks
// for a single answer fault.
bool LocalServices::setFault(const std::string& route, const Fault& fault) {
    auto name = normaliseRoute(route);
    if (!name) return false;
    std::lock_guard lock(faultMutex_);
    auto& list = faults_[*name];
    bool isDelay = fault.kind == FaultKind::Delay;
    std::erase_if(list, [&](const Fault& f) { return (f.kind == FaultKind::Delay) == isDelay; });
    list.push_back(fault);
    return true;
}

bool LocalServices::setFault(const std::string& routeEqualsKind, std::string& error) {
    RouteFault rf;
    if (!parseRouteFault(routeEqualsKind, rf, error)) return false;
    return setFault(rf.route, rf.fault);
}

// An empty name clears all routes; an unknown one changes nothing.
void LocalServices::clearFaults(const std::string& route) {
    std::lock_guard lock(faultMutex_);
    if (route.empty()) {
        faults_.clear();
    } else if (auto name = normaliseRoute(route)) {
        faults_.erase(*name);
    }
}

// Hands out a copy, so handle() can work through it without the lock while another thread changes
// the table. The name is looked up as given and must already be normalised.
std::vector<Fault> LocalServices::faultsOf(const std::string& route) const {
    std::lock_guard lock(faultMutex_);
    auto it = faults_.find(route);
    return it == faults_.end() ? std::vector<Fault>{} : it->second;
}

std::vector<RecordedRequest> LocalServices::requests() const { return log_->all(); }
std::vector<RecordedRequest> LocalServices::requestsContaining(const std::string& text) const {
    return log_->containing(text);
}
std::size_t LocalServices::countRequestsContaining(const std::string& text) const {
    return log_->countContaining(text);
}

// There is no hold before the first start or when only started offline, and then the count is 0.
std::size_t LocalServices::parkedCount() const { return hold_ ? hold_->count() : 0; }

// More than a query: each call sweeps, which stamps new answers and releases those now due. It
// reads the game clock, so it belongs on the game's thread, and without such calls a delayed
// answer does not come due.
std::vector<int> LocalServices::heldClientPorts() { return hold_ ? hold_->sweep() : std::vector<int>{}; }

void LocalServices::attach(platform::HttpClient& client) {
    platform::HttpClientHooks::attachPeer(
        client, [this] { return heldClientPorts(); }, scope_);
}

std::string LocalServices::fill(const std::string& text) const {
    std::string out = text;
    replaceAll(out, "{{CONSENT_BASE}}", consentBase());
    replaceAll(out, "{{PRIVACY_URL}}", privacyPageUrl());
    replaceAll(out, "{{PROMO_BASE}}", promoBase());
    replaceAll(out, "{{IMAGES_BASE}}", promoBase() + "images/uploads/");
    return out;
}

// May run on several server threads at once, so what it shares with other requests sits behind
// locks or is only read while the server runs.
void LocalServices::handle(const httplib::Request& req, httplib::Response& res) {
    // Done for each request, since the pool may run it on any of its threads.
    ignoreBrokenPipeOnThisThread();
    // Set first, so that every answer below (faults and redirects too) carries them.
    for (const auto& [name, value] : crossOrigin_->answerHeaders(req.get_header_value("Origin")))
        res.set_header(name.c_str(), value);
    const std::string route = routeOf(req);
    const std::vector<Fault> faults = isMoved(req) ? std::vector<Fault>{} : faultsOf(route);

    RecordedRequest record;
    record.method = req.method;
    // Rebuilt from our own port and the raw target, so the recorded address does not depend on the
    // host name the client used.
    record.address = "http://127.0.0.1:" + std::to_string(port_) + req.target;
    record.path = req.path;
    auto q = req.target.find('?');
    record.query = q == std::string::npos ? std::string() : req.target.substr(q + 1);
    if (req.method == "POST") {
        record.form = req.body;
        record.formFields = formFields(req.body);
    }
    record.route = route;
    for (const auto& f : faults) record.fault += (record.fault.empty() ? "" : ",") + faultText(f);
    // Recorded before any waiting or fault, so a request that is held or cut off still shows in
    // the log.
    log_->add(record);

    // Points into the local copy `faults`, which lives until the end of this call.
    const Fault* answerFault = nullptr;
    for (const auto& f : faults) {
        if (f.kind == FaultKind::Delay) {
            // The delay is served inside the loop and the other fault only after it, so the wait
            // comes first whatever their order in the list. When the hold fails, the connection is
            // cut instead of answered.
            if (!hold_->hold(req.remote_port, f.value)) {
                abortConnection(findConnectionSocket(req.local_port, req.remote_port));
                return;
            }
        } else {
            answerFault = &f;
        }
    }
    if (!answerFault) {
        answer(route, req, res);
        return;
    }
    switch (answerFault->kind) {
        case FaultKind::Status:
            res.status = static_cast<int>(answerFault->value);
            res.set_content("fault: status " + std::to_string(answerFault->value) + "\n", kText);
            return;
        case FaultKind::Oversize: {
            std::string filler;
            filler.reserve(options_.oversizeBytes);
            const std::string pattern = "{\"filler\":\"0123456789abcdef\"},";
            while (filler.size() < options_.oversizeBytes) filler += pattern;
            // The last repeat may overshoot, so the body is cut to the exact size, usually in the
            // middle of a pattern.
            filler.resize(options_.oversizeBytes);
            res.set_content(std::move(filler), kJson);
            return;
        }
        case FaultKind::Drop:
        case FaultKind::Garbage: {
            // The handler is given no socket, so the connection is looked up by its two port
            // numbers.
            int fd = findConnectionSocket(req.local_port, req.remote_port);
            if (fd < 0) {
                platform::LogStream() << "[services] cannot find the connection for a " << faultText(*answerFault)
                                      << " fault; answering 502";
                res.status = 502;
                return;
            }
            if (answerFault->kind == FaultKind::Drop) {
                abortConnection(fd);
            } else {
                sendRawAndClose(fd, garbageBytes(req.target));
            }
            return;
        }
        case FaultKind::Redirect:
            res.status = static_cast<int>(answerFault->value);
            // Keeps the query too: "/ads/banner?key=1" leads to "/moved/ads/banner?key=1". Without
            // a host, the client stays on this server.
            res.set_header("Location", kMovedPrefix + req.target);
            res.set_content("fault: " + faultText(*answerFault) + "\n", kText);
            return;
        case FaultKind::Huge:
            res.set_content(hugePicture(static_cast<int>(answerFault->value)), "image/png");
            return;
        case FaultKind::Long:
            res.set_content(longAnswer(route, static_cast<std::size_t>(answerFault->value)),
                            route == "consent.php" ? kText : kJson);
            return;
        case FaultKind::Nested:
            res.set_content(nestedJson(static_cast<std::size_t>(answerFault->value)), kJson);
            return;
        case FaultKind::Delay:
            // Not reached, since the loop above never takes a delay as the answer fault; the case
            // keeps the switch complete.
            break;
    }
}

std::string LocalServices::hugePicture(int side) {
    // Made once per size: twelve icons of one answer share it.
    std::lock_guard lock(hugeMutex_);
    // The lock is held while the picture is made, so a second request for the same size waits and
    // then copies it instead of compressing it again.
    auto it = hugePngs_.find(side);
    if (it == hugePngs_.end()) it = hugePngs_.emplace(side, hugePng(side)).first;
    return it->second;
}

void LocalServices::answer(const std::string& route, const httplib::Request& req, httplib::Response& res) {
    const std::string key = req.get_param_value("key");
    // A missing list is passed on as the text "null", which keeps it apart from a list that was
    // sent empty.
    const std::string installed = req.has_param("installed_games") ? req.get_param_value("installed_games") : "null";
    // An empty code makes forLanguage() fall back to the English text.
    const std::string lang = req.has_param("lang") ? req.get_param_value("lang") : "";
    if (route == "consent.php") {
        // The popup-script request names the application; a report carries only the consent values.
        if (req.has_param("application_id")) {
            res.set_content(fill(popupScript_.forLanguage(lang)), kText);
        } else {
            res.set_content("{\"success\":true}", kJson);
        }
    } else if (route == "cookie.privacy.php") {
        res.set_content(fill(euZone_), kJson);
    } else if (route == "privacy.mobile.html") {
        res.set_content(fill(privacyPage_.forLanguage(lang)), kHtml);
    } else if (route == "getAuth/index") {
        res.set_content(fill(catalog_->authAnswer(key, installed, promoBase() + "images/uploads/")), kJson);
    } else if (route == "campaign/viewMoreapps") {
        res.set_content(fill(catalog_->moreAppsAnswer(key, installed, promoBase() + "images/uploads/")), kJson);
    } else if (route == "campaign/view") {
        res.set_content(fill(catalog_->campaignAnswer(key, installed)), kJson);
    } else if (route.rfind("sendData/", 0) == 0) {
        // Reports are acknowledged whatever they contain; their form fields can be read back from
        // the request log.
        res.set_content("{\"success\":true}", kJson);
    } else if (AdCatalog::isAdRoute(route)) {
        res.set_content(adCatalog_->answer(route, promoBase() + "images/uploads/"), kJson);
    } else if (route == "images") {
        // Cut from the served path rather than the raw one, so a redirected picture request still
        // yields just the file name.
        const std::string name = servedPath(req).substr(std::string("/promo/images/uploads/").size());
        if (auto png = catalog_->image(name)) {
            res.set_content(*png, "image/png");
        } else {
            res.status = 404;
            res.set_content("no such image\n", kText);
        }
    } else {
        // Paths that routeOf() could not name end here, with a JSON body for clients that parse
        // the answer whatever its status.
        res.status = 404;
        res.set_content("{\"success\":false,\"error\":\"unknown route\"}", kJson);
    }
}

}  // namespace lullen::services
