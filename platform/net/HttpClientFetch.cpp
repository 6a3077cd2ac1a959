// The browser build's client: each request runs on the page's fetch (HttpFetch.js); poll() asks the page
// how its requests stand, so answers are delivered only from poll(), on game time, as on the desktop.
#ifdef __EMSCRIPTEN__
#include <algorithm>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpClientCore.h"
#include "platform/net/HttpClientHooks.h"

extern "C" {
// Sizes cross to the page as double, which holds whole numbers exactly up to 2^53. The body goes
// as pointer and length, so its end is not searched for.
int lullen_fetch_start(int post, const char* url, const char* body, int bodyLength, double limit, double safetyMs);
int lullen_fetch_state(int id);
int lullen_fetch_outcome(int id);
int lullen_fetch_status(int id);
double lullen_fetch_body_size(int id);
void lullen_fetch_copy_body(int id, char* to);
void lullen_fetch_text(int id, char* to, int capacity);
void lullen_fetch_close(int id);
}

namespace lullen::platform {

using detail::failure;
using detail::hasWebScheme;
using detail::HttpTransfer;
using detail::PeerLink;
using detail::TransferPtr;

namespace {

// As HttpFetch.js names them.
constexpr int kFinished = 2;
constexpr int kOk = 0;
// Outcomes other than these three are reported as connection failures by resultOf().
constexpr int kTooLarge = 2;
constexpr int kTimeout = 3;

// The zeroed buffer reads as an empty string if the page writes nothing into it.
std::string fetchText(int id) {
    char text[512] = {};
    lullen_fetch_text(id, text, sizeof text);
    return text;
}

}  // namespace

// A transfer sits in `active` while its fetch runs and moves to `ready` once its result is known;
// a rejected address goes straight to `ready`. Callbacks run only from deliver(), so sending or
// settling never calls back into the game.
struct HttpClient::Impl {
    GameMillis now;
    // A reference to the client's own options, which have to stay in place as long as this object
    // lives.
    const HttpClientOptions& options;
    std::vector<TransferPtr> active;  // fetch running, result not yet known
    std::vector<TransferPtr> ready;   // result known, waiting for delivery by poll()
    std::shared_ptr<PeerLink> peer;
    std::uint64_t nextSeq = 1;

    Impl(GameMillis clock, const HttpClientOptions& opts) : now(std::move(clock)), options(opts) {}

    // Only running fetches need closing: finish() has already detached those in `ready`. Results
    // not delivered by now are dropped with the lists.
    ~Impl() {
        for (auto& t : active) detach(*t);
    }

    // Gives the peer its turn to release answers; the ports it returns are not used here. The
    // function is copied first because cancelling the link empties the stored one, which would
    // otherwise be destroyed while it runs.
    void heldPorts() {
        if (!peer || !peer->heldPorts) return;
        auto check = peer->heldPorts;  // the peer may detach itself while it answers
        check();
    }

    // Resetting the id to 0 makes a second call harmless, so a transfer can be detached on
    // closing, finishing or destruction without tracking which came first.
    void detach(HttpTransfer& t) {
        if (t.fetchId == 0) return;
        lullen_fetch_close(t.fetchId);
        t.fetchId = 0;
    }

    // Callers take the transfer out of `active` first. A result read from the page has to be
    // complete before this call, since detaching closes the fetch it comes from.
    void finish(const TransferPtr& t, HttpResult result) {
        detach(*t);
        t->result = std::move(result);
        t->finished = true;
        ready.push_back(t);
    }

    // The sequence number is taken before the address check, so a refused request also gets its
    // place in send order. Its failure waits in `ready` for the next poll() like any other result.
    void start(const TransferPtr& t) {
        t->seq = nextSeq++;
        t->startedAt = now();
        t->limit = options.maxAnswerBytes;
        if (!hasWebScheme(t->request.url)) {
            finish(t, failure(HttpErrorKind::BadAddress, "only http and https addresses are allowed"));
            return;
        }
        const bool post = t->request.method == HttpMethod::Post;
        if (post) t->postData = encodeForm(t->request.form);
        // The limit handed over here is in real time and is kept by the page; the game-time limit
        // is kept separately by applyTimeouts(). For a GET, postData stays empty and the length is
        // 0.
        t->fetchId = lullen_fetch_start(post ? 1 : 0, t->request.url.c_str(), t->postData.data(),
                                        static_cast<int>(t->postData.size()), static_cast<double>(t->limit),
                                        static_cast<double>(options.realSafetyTimeoutMs));
        active.push_back(t);
    }

    // Reads everything about a finished fetch, so the fetch must still be open. A complete answer
    // with status 404 gives a Status error with its body kept, while 304 gives ok, because only
    // 400 and above count as errors.
    HttpResult resultOf(int id) {
        const int status = lullen_fetch_status(id);
        const int outcome = lullen_fetch_outcome(id);
        if (outcome == kOk) {
            HttpResult r;
            r.status = status;
            // The body is sized first, so the page has room to write all of it.
            r.body.resize(static_cast<std::size_t>(lullen_fetch_body_size(id)));
            if (!r.body.empty()) lullen_fetch_copy_body(id, r.body.data());
            if (status >= 400) {
                r.error = HttpErrorKind::Status;
                r.errorText = "HTTP status " + std::to_string(status);
            } else {
                r.ok = true;
            }
            return r;
        }
        HttpResult r = failure(outcome == kTooLarge  ? HttpErrorKind::TooLarge
                               : outcome == kTimeout ? HttpErrorKind::Timeout
                                                     : HttpErrorKind::Connection,
                               fetchText(id));
        // Replaces the page's text with one that names the limit: with maxAnswerBytes at 1000 it
        // reads "answer longer than 1000 bytes".
        if (outcome == kTooLarge)
            r.errorText = "answer longer than " + std::to_string(options.maxAnswerBytes) + " bytes";
        r.status = status;
        return r;
    }

    // Only `active` is searched: a closed transfer in `ready` has no fetch left and is skipped at
    // delivery.
    void dropClosed() {
        auto closedOne = [&](const TransferPtr& t) {
            if (!t->closed) return false;
            detach(*t);
            return true;
        };
        active.erase(std::remove_if(active.begin(), active.end(), closedOne), active.end());
    }

    // Finished transfers are collected first, because erasing from `active` inside the loop over
    // it would invalidate the loop's iterators.
    void transferStep() {
        std::vector<TransferPtr> done;
        for (auto& t : active) {
            if (lullen_fetch_state(t->fetchId) == kFinished) done.push_back(t);
        }
        for (auto& t : done) {
            active.erase(std::find(active.begin(), active.end(), t));
            // resultOf() runs while the argument is being built, before finish() closes the fetch.
            finish(t, resultOf(t->fetchId));
        }
    }

    // A limit of 0 or less switches this off. With a limit of 10000, a request sent at 5000 is
    // still waiting at 14999 and expires at 15000. Paused game time does not count.
    void applyTimeouts() {
        if (options.totalTimeoutMs <= 0) return;
        std::int64_t at = now();
        std::vector<TransferPtr> expired;
        for (auto& t : active) {
            if (at - t->startedAt >= options.totalTimeoutMs) expired.push_back(t);
        }
        for (auto& t : expired) {
            active.erase(std::find(active.begin(), active.end(), t));
            finish(t, failure(HttpErrorKind::Timeout, "no answer after " + std::to_string(at - t->startedAt) + " ms"));
        }
    }

    void deliver() { detail::deliverInSendOrder(ready); }
};

// The options are stored before Impl is made, since Impl keeps a reference to them.
HttpClient::HttpClient(GameMillis now, HttpClientOptions options) : options_(std::move(options)) {
    impl_ = std::make_unique<Impl>(std::move(now), options_);
}

HttpClient::~HttpClient() = default;

// The client's lists and the returned handle share the transfer, so the request goes on when the
// caller drops the handle.
HttpRequest HttpClient::send(const HttpRequestDescription& request, HttpCallback done) {
    auto t = std::make_shared<HttpTransfer>();
    t->request = request;
    t->callback = std::move(done);
    impl_->start(t);
    return HttpRequest(t);
}

// The order matters: closed requests go first so no more work is spent on them, and arrived
// answers are taken before time-outs are checked, so an answer found in this poll wins over a
// limit that ran out by it. Delivery comes last and includes results found in this same call.
void HttpClient::poll() {
    impl_->dropClosed();
    impl_->heldPorts();
    impl_->transferStep();
    impl_->applyTimeouts();
    impl_->deliver();
}

// Owner and client share the link. Cancelling it empties the function, after which heldPorts()
// does nothing, so neither side needs to know whether the other still exists. An earlier peer is
// cancelled before it is replaced.
void HttpClientHooks::attachPeer(HttpClient& client, HeldPorts heldLocalPorts, Scope& owner) {
    auto link = std::make_shared<PeerLink>();
    link->heldPorts = std::move(heldLocalPorts);
    if (client.impl_->peer) client.impl_->peer->cancel();
    client.impl_->peer = link;
    owner.own(link);
}

// Ignores the bound and returns at once. Results that have arrived move to `ready` for the next
// poll(); time-outs are not applied here.
bool HttpClientHooks::settle(HttpClient& client, std::chrono::milliseconds) {
    // The page's fetches move on only between frames, when the game has returned to the browser: waiting
    // here would stop them. Settled means nothing is left running.
    client.impl_->dropClosed();
    client.impl_->transferStep();
    return client.impl_->active.empty();
}

std::size_t HttpClient::inFlight() const { return detail::countInFlight(impl_->active, impl_->ready); }

}  // namespace lullen::platform

#endif  // __EMSCRIPTEN__
