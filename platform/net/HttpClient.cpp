// The desktop build's client on libcurl; the browser build has HttpClientFetch.cpp instead.
#ifndef __EMSCRIPTEN__
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <unordered_set>

#include "platform/net/HttpClientCore.h"
#include "platform/net/HttpClientHooks.h"

namespace lullen::platform {

using detail::failure;
using detail::hasWebScheme;
using detail::HttpTransfer;
using detail::PeerLink;
using detail::startsNoCase;
using detail::TransferPtr;

namespace {

// call_once makes the first client in the process set libcurl up and lets concurrent constructors
// wait for it; curl's global setup has to be done before a handle is created.
void initCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// curl calls this for each piece of the answer while transferStep() runs. The check comes before
// the append, so body never grows past limit: with a limit of 100 and 90 bytes held, a piece of 10
// is taken and a piece of 11 ends the transfer. The tooLarge flag lets resultOf() tell this abort
// from other write errors.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<HttpTransfer*>(user);
    std::size_t n = size * count;
    if (transfer->body.size() + n > transfer->limit) {
        transfer->tooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, n);
    return n;
}

// Runs once the connection (including any TLS handshake) stands, before the request goes out.
int onConnected(void* user, char*, char*, int, int localPort) {
    // The two fields serve different readers: connected ends the connect time-out in
    // applyTimeouts(), and localPort lets settle() match the transfer with the ports the peer says
    // it is holding.
    auto* transfer = static_cast<HttpTransfer*>(user);
    transfer->connected = true;
    transfer->localPort = localPort;
    return CURL_PREREQFUNC_OK;
}

// Codes without a case count as Connection, among them a redirect to a protocol that start() does
// not allow. The write error raised by onBody() does not get this far, since resultOf() checks
// tooLarge first.
HttpErrorKind kindOf(CURLcode code) {
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return HttpErrorKind::Timeout;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpErrorKind::TooLarge;
        case CURLE_URL_MALFORMAT:
            return HttpErrorKind::BadAddress;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED:
            return HttpErrorKind::Tls;
        default:
            return HttpErrorKind::Connection;
    }
}

}  // namespace

// A transfer sits in active for as long as curl works on its handle, and finish() puts it into
// ready with the handle gone. Requests that fail in start() go straight to ready. The lists hold
// shared pointers because curl keeps raw pointers into each transfer, so a transfer must be
// detached before active lets go of it.
struct HttpClient::Impl {
    GameMillis now;
    const HttpClientOptions& options;
    CURLM* multi = nullptr;
    std::vector<TransferPtr> active;  // in the multi handle, result not yet known
    std::vector<TransferPtr> ready;   // result known, waiting for delivery by poll()
    std::shared_ptr<PeerLink> peer;
    std::uint64_t nextSeq = 1;

    Impl(GameMillis clock, const HttpClientOptions& opts) : now(std::move(clock)), options(opts) {
        initCurlOnce();
        multi = curl_multi_init();
    }

    // Easy handles have to leave the multi handle before it is cleaned up. Transfers in ready were
    // detached by finish() already, and their callbacks are dropped unrun.
    ~Impl() {
        for (auto& t : active) detach(*t);
        if (multi) curl_multi_cleanup(multi);
    }

    std::vector<int> heldPorts() {
        if (!peer || !peer->heldPorts) return {};
        auto check = peer->heldPorts;  // the peer may detach itself while it answers
        return check();
    }

    // Taking the handle out of the multi handle must come before freeing it. Clearing easy makes a
    // second call do nothing, so finish() can be used on transfers that never got a handle.
    void detach(HttpTransfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }

    // Callers take the transfer out of active themselves; this only adds it to ready. Anything
    // still needed from the curl handle must be read before the call, because the handle is freed
    // first.
    void finish(const TransferPtr& t, HttpResult result) {
        detach(*t);
        t->result = std::move(result);
        t->finished = true;
        ready.push_back(t);
    }

    // Builds and registers the curl handle; on any failure the request finishes with an error that the
    // next poll delivers, so a callback never runs inside get()/post().
    void start(const TransferPtr& t) {
        // The number is given before anything can fail, so a request refused here still takes its
        // place in send order when poll() delivers.
        t->seq = nextSeq++;
        t->startedAt = now();
        t->limit = options.maxAnswerBytes;
        if (!hasWebScheme(t->request.url)) {
            finish(t, failure(HttpErrorKind::BadAddress, "only http and https addresses are allowed"));
            return;
        }
        CURL* e = curl_easy_init();
        if (!e || !multi) {
            if (e) curl_easy_cleanup(e);
            finish(t, failure(HttpErrorKind::Connection, "could not create a transfer"));
            return;
        }
        t->easy = e;
        curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
        // transferStep() uses this pointer to get from a finished curl handle back to its
        // transfer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Keeps curl from using signals for its time-outs, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // A redirect never leads from https down to plain http.
        const bool secure = startsNoCase(t->request.url, "https://");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!options.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, options.userAgent.c_str());
        // These two limits run on real time, while applyTimeouts() works on game time. With the
        // default options game time gives up after 10 s or 30 s and curl after 120 s, so curl's
        // limit matters mainly when the game clock stands still or runs slowly.
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.realSafetyTimeoutMs));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(options.realSafetyTimeoutMs));
        // Stops an answer whose announced length is already too big before its body is read;
        // onBody() catches those that announce no length.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxAnswerBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_PREREQFUNCTION, onConnected);
        curl_easy_setopt(e, CURLOPT_PREREQDATA, t.get());
        if (t->request.method == HttpMethod::Post) {
            t->postData = encodeForm(t->request.form);
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // curl keeps this pointer instead of copying the fields, so the encoded form lives in
            // the transfer and must not change until the handle is detached.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postData.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->postData.size()));
            // A redirected form stays a POST with its fields; turned into a GET it would be lost but look taken.
            curl_easy_setopt(e, CURLOPT_POSTREDIR, static_cast<long>(CURL_REDIR_POST_ALL));
        }
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            // The handle never joined the multi handle and is already freed, so easy is cleared to
            // keep detach() inside finish() from removing and freeing it again.
            t->easy = nullptr;
            finish(t, failure(HttpErrorKind::Connection, "could not start the transfer"));
            return;
        }
        active.push_back(t);
    }

    // Must run while t.easy is still valid, as the status comes from the handle. A 404 keeps its
    // body but gets the error Status and the text "HTTP status 404"; 399 and below count as ok. On
    // a failed transfer the status is whatever had arrived, or 0 if no response did.
    HttpResult resultOf(HttpTransfer& t, CURLcode code) {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK) {
            HttpResult r;
            r.status = static_cast<int>(status);
            r.body = std::move(t.body);
            if (status >= 400) {
                r.error = HttpErrorKind::Status;
                r.errorText = "HTTP status " + std::to_string(status);
            } else {
                r.ok = true;
            }
            return r;
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            HttpResult r = failure(HttpErrorKind::TooLarge,
                                   "answer longer than " + std::to_string(options.maxAnswerBytes) + " bytes");
            r.status = static_cast<int>(status);
            return r;
        }
        std::string text = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        HttpResult r = failure(kindOf(code), text);
        r.status = static_cast<int>(status);
        return r;
    }

    // Closed transfers stay in active until this runs, at the start of poll() and of each round of
    // settle(). Closed ones in ready need no handle freed and are skipped on delivery.
    void dropClosed() {
        auto closedOne = [&](const TransferPtr& t) {
            if (!t->closed) return false;
            detach(*t);
            return true;
        };
        active.erase(std::remove_if(active.begin(), active.end(), closedOne), active.end());
    }

    // Runs curl and moves every finished transfer from `active` to `ready`.
    void transferStep() {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            HttpTransfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = std::find_if(active.begin(), active.end(), [&](const TransferPtr& t) { return t.get() == raw; });
            if (it == active.end()) continue;
            // The copy keeps the transfer alive when its entry in active is erased on the next
            // line.
            TransferPtr t = *it;
            active.erase(it);
            // Both the result code and resultOf() are evaluated before finish() removes the
            // handle; afterwards msg would no longer be valid.
            finish(t, resultOf(*t, msg->data.result));
        }
    }

    // With the default options, a transfer without a connection ends at 10000 ms as "no connection
    // after 10000 ms", while one that connected at 9000 ms may go on until 30000 ms and then ends
    // as "no answer". A limit of 0 or less is switched off.
    void applyTimeouts() {
        std::int64_t at = now();
        // Collected first because finishing a transfer erases it from active, which would upset
        // the loop over that list.
        std::vector<TransferPtr> expired;
        for (auto& t : active) {
            std::int64_t elapsed = at - t->startedAt;
            bool connectOut = !t->connected && options.connectTimeoutMs > 0 && elapsed >= options.connectTimeoutMs;
            bool totalOut = options.totalTimeoutMs > 0 && elapsed >= options.totalTimeoutMs;
            if (connectOut || totalOut) expired.push_back(t);
        }
        for (auto& t : expired) {
            active.erase(std::find(active.begin(), active.end(), t));
            std::int64_t elapsed = at - t->startedAt;
            finish(t, failure(HttpErrorKind::Timeout, std::string(t->connected ? "no answer" : "no connection") +
                                                          " after " + std::to_string(elapsed) + " ms"));
        }
    }

    void deliver() { detail::deliverInSendOrder(ready); }
};

// Impl keeps a reference to options_, which is declared after impl_ and so constructed later. Impl
// is therefore created in the body, once options_ holds its values.
HttpClient::HttpClient(GameMillis now, HttpClientOptions options) : options_(std::move(options)) {
    impl_ = std::make_unique<Impl>(std::move(now), options_);
}

HttpClient::~HttpClient() = default;

HttpRequest HttpClient::send(const HttpRequestDescription& request, HttpCallback done) {
    auto t = std::make_shared<HttpTransfer>();
    t->request = request;
    t->callback = std::move(done);
    impl_->start(t);
    return HttpRequest(t);
}

// The order matters: closed transfers go before curl does any work for them, and curl runs before
// the time-outs, so an answer completed in this tick wins over a limit reached in the same tick.
// Callbacks come last, when the lists are no longer being walked.
void HttpClient::poll() {
    impl_->dropClosed();
    impl_->heldPorts();  // lets a local peer release answers due by game time
    impl_->transferStep();
    impl_->applyTimeouts();
    impl_->deliver();
}

// A client has one peer at a time, so the earlier link is cancelled before it is replaced. Client
// and owner share the new link, which lets the owner's scope cancel it while the client still
// points at it.
void HttpClientHooks::attachPeer(HttpClient& client, HeldPorts heldLocalPorts, Scope& owner) {
    auto link = std::make_shared<PeerLink>();
    link->heldPorts = std::move(heldLocalPorts);
    if (client.impl_->peer) client.impl_->peer->cancel();
    client.impl_->peer = link;
    owner.own(link);
}

// Drives curl in real time until each active transfer is finished or held by the peer, and then
// returns true. It returns false when the bound runs out or a transfer has used up its own budget.
// No callbacks run and no game-time limits apply here; results wait in ready for poll().
bool HttpClientHooks::settle(HttpClient& client, std::chrono::milliseconds bound) {
    auto& impl = client.impl_;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + bound;
    auto last = Clock::now();
    for (;;) {
        impl->dropClosed();
        impl->transferStep();
        const std::vector<int> held = impl->heldPorts();
        std::unordered_set<int> heldSet(held.begin(), held.end());
        // A transfer counts as waited on while it is neither held by the peer nor out of its own budget:
        // an unreachable remote address costs at most one bound of real time over its whole life.
        std::vector<HttpTransfer*> waiting;
        bool gaveUp = false;
        for (auto& t : impl->active) {
            bool isHeld = t->connected && heldSet.count(t->localPort) > 0;
            if (isHeld) continue;
            // settleSpent carries over between calls. With a bound of 200 ms, a transfer that was
            // waited on for 200 ms earlier is not waited on again, and the call returns false as
            // soon as nothing else is pending.
            if (t->settleSpent < bound) {
                waiting.push_back(t.get());
            } else {
                gaveUp = true;
            }
        }
        if (waiting.empty()) return !gaveUp;
        if (Clock::now() >= deadline) return false;
        // Sleeps for at most 2 ms, less if a socket becomes active, so that the peer's held ports
        // are asked for again soon.
        curl_multi_poll(impl->multi, nullptr, 0, 2, nullptr);
        auto at = Clock::now();
        for (auto* t : waiting) t->settleSpent += at - last;
        last = at;
    }
}

std::size_t HttpClient::inFlight() const { return detail::countInFlight(impl_->active, impl_->ready); }

}  // namespace lullen::platform

#endif  // __EMSCRIPTEN__
