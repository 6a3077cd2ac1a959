// The browser build's HttpClient against the local services, run in a page: sends every case at once,
// ticks a game clock from the animation frame, and writes each case's outcome as JSON into #result for
// the driver (run.mjs) to judge. The services' addresses come from the page's query (?services=PORT&...).
#include <emscripten.h>

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/net/HttpClient.h"

using namespace lullen::platform;

namespace {

// The game clock stands still for this many frames, then moves a tenth of a second a frame: the time-out
// must wait for game time, however long the page has run.
constexpr int kStillFrames = 60;
constexpr std::int64_t kFrameMs = 100;
constexpr std::int64_t kTotalTimeoutMs = 2000;

struct Check {
    std::int64_t now = 0;
    int frames = 0;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<HttpClient> smallClient;
    nlohmann::json results = nlohmann::json::object();
    std::size_t expected = 0;
    int closedCalls = 0;
    bool timeoutPendingWhileStill = false;
    HttpRequest timeoutRequest;
};

// The value of `name` in the page's query ("?services=4711&page=..."); the values are port numbers.
std::string queryValue(const std::string& name) {
    const std::string query = emscripten_run_script_string("location.search");
    const std::string key = name + "=";
    for (std::size_t at = query.find(key); at != std::string::npos; at = query.find(key, at + 1)) {
        if (at > 0 && query[at - 1] != '?' && query[at - 1] != '&') continue;
        const std::size_t from = at + key.size();
        return query.substr(from, query.find('&', from) - from);
    }
    return {};
}

void record(Check& c, const std::string& name, const HttpResult& r) {
    c.results[name] = {{"ok", r.ok},          {"status", r.status},     {"error", errorKindName(r.error)},
                       {"text", r.errorText}, {"bytes", r.body.size()}, {"head", r.body.substr(0, 200)},
                       {"at", c.now}};
}

void frame(void* data) {
    auto& c = *static_cast<Check*>(data);
    if (++c.frames > kStillFrames) c.now += kFrameMs;
    if (c.frames == kStillFrames) c.timeoutPendingWhileStill = c.timeoutRequest.pending();
    c.client->poll();
    c.smallClient->poll();
    if (c.results.size() < c.expected) {
        // What has come so far, for the driver to show when the check does not finish.
        if (c.frames % 30 == 0) {
            const std::string so = c.results.dump();
            EM_ASM({ document.getElementById('progress').textContent = UTF8ToString($0); }, so.c_str());
        }
        return;
    }
    c.results["closedCalls"] = c.closedCalls;
    c.results["timeoutPendingWhileStill"] = c.timeoutPendingWhileStill;
    c.results["inFlight"] = c.client->inFlight() + c.smallClient->inFlight();
    const std::string text = c.results.dump();
    EM_ASM({ document.getElementById('result').textContent = UTF8ToString($0); }, text.c_str());
    emscripten_cancel_main_loop();
}

}  // namespace

int main() {
    auto* c = new Check;  // lives as long as the page
    const std::string services = "http://127.0.0.1:" + queryValue("services") + "/";
    const std::string page = "http://127.0.0.1:" + queryValue("page") + "/";
    const std::string closed = "http://127.0.0.1:" + queryValue("closed") + "/";
    HttpClientOptions options;
    options.totalTimeoutMs = kTotalTimeoutMs;
    c->client = std::make_unique<HttpClient>([c] { return c->now; }, options);
    HttpClientOptions small = options;
    small.maxAnswerBytes = 1000;
    c->smallClient = std::make_unique<HttpClient>([c] { return c->now; }, small);

    auto ask = [c](HttpClient& client, const std::string& name, const std::string& url) {
        ++c->expected;
        return client.get(url, [c, name](const HttpResult& r) { record(*c, name, r); });
    };
    ask(*c->client, "get", services + "consent/consent.php?&application_id=com.lullen.game&os=WEB");
    ++c->expected;
    c->client->post(services + "promo/index.php?r=sendData/click", {{"game", "lullen"}, {"words", "two words & more"}},
                    [c](const HttpResult& r) { record(*c, "post", r); });
    ++c->expected;
    c->client->post(services + "promo/index.php?r=sendData/moved", {{"lost", "1"}},
                    [c](const HttpResult& r) { record(*c, "redirectedPost", r); });
    ask(*c->client, "redirectedGet", services + "consent/cookie.privacy.php");
    c->timeoutRequest = ask(*c->client, "timeout", services + "promo/index.php?r=campaign/view&key=k");
    ask(*c->client, "status", services + "ads2/start?app=a");
    ask(*c->client, "oversize", services + "ads/banner?unit=u");
    ask(*c->client, "oversizeUnannounced", page + "chunked?bytes=5000000");
    ask(*c->client, "unannounced", page + "chunked?bytes=300000");
    ask(*c->smallClient, "overSmallLimit", services + "site/privacy.mobile.html");
    ask(*c->client, "unreachable", closed + "consent/consent.php");
    ask(*c->client, "badAddress", "file:///etc/passwd");
    c->client->get(services + "site/privacy.mobile.html", [c](const HttpResult&) { ++c->closedCalls; }).close();
    emscripten_set_main_loop_arg(frame, c, 0, 0);
    return 0;
}
