/*
 * Runs the promotion client: start-up, authorization, the more-games window, the banner and the
 * reports. The methods are static and share one OrbiCastState from the current run's registry.
 * init stores the context and settings, and initWithData then starts the client once and
 * authorizes. The answer delivers the master id, banners and game list that later calls use.
 * authState and listState gate the requests: 0 allows one, -1 means one is awaited, and 1 means an
 * answer came.
 */
#include "game/orbicast/OrbiCast.h"
#include "platform/log/Log.h"

#include <cstdio>

#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "game/orbicast/OrbiCastState.h"
#include "game/orbicast/PromoRequests.h"
#include "game/orbicast/extension/OrbicastExtension.h"
#include "game/parentgate/RunLinks.h"
#include "game/privacy/BootUp.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/text/BoundedJson.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
// These two limits say how long a request without an answer holds back the next one of its kind.
constexpr double kAuthResetMs = 6000;
constexpr double kListResetMs = 1500;
constexpr int kKeyPriority = 100;

// The quiet log: messages that the client writes for itself and nobody reads.
void quiet(const std::string&) {}

// Whether an answer arrived in full; network errors go to the quiet log.
bool arrived(const platform::HttpResult& r) {
    if (!r.ok) quiet(r.describe());
    return r.ok;
}

// The gate's choice of device id, when the game has the gate: the advertising id only with interest-based
// advertising allowed.
std::optional<std::optional<std::string>> gateDeviceId() {
    try {
        BootUp& gate = BootUp::instance();
        // The result has two levels. An empty outer value means there is no gate and authorize may
        // look elsewhere; a present but empty inner value means the gate exists and allows no id.
        if (!gate.isIBA()) return std::optional<std::string>{};
        return gate.advertiserId();
    } catch (const std::logic_error&) {
        return std::nullopt;  // no gate in this run
    }
}
}  // namespace

OrbiCastState& OrbiCast::state() { return RunRegistry::current().get<OrbiCastState>(); }

EventDispatcher& OrbiCast::DISPACHER() { return *state().dispatcher; }

// Nothing is requested here; the values wait for initByEvent. The store and the base address have
// to be set before authorize, which loads the device id and builds its address from them. A
// repeated call keeps the existing banner.
void OrbiCast::init(GameContext& ctx, const std::string& key, int bannerVersion, int bannerAlign) {
    auto& s = state();
    s.ctx = &ctx;
    s.key = key;
    s.startVersion = bannerVersion;
    s.startAlign = bannerAlign;
    Data::use(&ctx.store);
    Path::setBase(ctx.options.promoBase);
    if (!s.banner) s.banner = std::make_unique<PromoBanner>(ctx);
}

void OrbiCast::initByEvent() {
    auto& s = state();
    if (s.started) return;
    initWithData(s.key, s.startVersion, s.startAlign);
}

void OrbiCast::initWithData(const std::string& key, int bannerVersion, int bannerAlign) {
    auto& s = state();
    // Without an earlier init there is neither a context nor a banner to work with.
    if (!s.ctx) return;
    // The version, alignment and key are taken over on a repeated call too; only the steps after
    // the `started` test run once.
    s.banner->version = bannerVersion;
    s.banner->align = bannerAlign;
    s.key = key;
    if (s.started) {
        quiet("already initiated");
        return;
    }
    quiet(VERSION_LINE);
    s.started = true;
    auto& rt = s.ctx->runtime;
    MoreGamesApp::Client client{rt,
                                s.ctx->http,
                                s.ctx->folders,
                                *s.dispatcher,
                                [](bool on) { state().moreGamesEnable = on; },
                                s.ctx->options.promoBase.rfind("https://", 0) == 0};
    // The constructor reads the cached list and may switch moreGamesEnable on, so the window can
    // open before the service has answered.
    s.moreGames = std::make_unique<MoreGamesApp>(
        key,
        [](const GameInfo& g) {
            // The check belongs to the open window: closing the window ends it, and nothing is reported.
            auto* window = state().moreGames.get();
            // The ids are copied into the handler because `g` refers to a list entry that a new
            // service list may replace before the handler runs.
            leaveForStore(
                g.market_url, window ? &window->view().openScope() : nullptr,
                [campaign = g.campaign_id, game = g.id_game] {
                    auto& st = state();
                    st.dispatcher->dispatch(MOREAPPS_CLICKED);
                    sendReport(promo::moreAppsClick(Path::url(), campaign, game, st.masterId, deviceIdText()));
                });
        },
        std::move(client));
    // The window object must exist first, since the answer handler uses moreGames without a test.
    authorize();
    rt.lifecycle().addEventListener(
        events::NetworkChange,
        [](Event&) {
            if (state().key.empty()) return;
            // This does nothing while a request is pending, because authorize starts only from
            // state 0.
            authorize();
            debug("[NTWORK EVENT]:");
        },
        s.scope);
    try {
        // A failing extension is only noted, and the start goes on without it.
        extension::Orbicast::init();
    } catch (const std::exception& e) {
        quiet(std::string("ERROR::") + e.what());
    }
    // The authorization answer carries a game list as well, so a separate list request is held
    // back for the first 1500 ms.
    s.listState = -1;
    s.listTimer.cancel();
    s.listTimer = rt.timers().after(
        kListResetMs,
        [] {
            // A list that has arrived keeps state 1; otherwise the next showMoreGamesApp may ask
            // again.
            if (state().listState != 1) state().listState = 0;
        },
        s.scope);
    ListenOptions ahead{false, kKeyPriority};
    rt.lifecycle().addEventListener(
        events::Deactivate, [](Event&) { state().banner->paused = true; }, s.scope, ahead);
    rt.lifecycle().addEventListener(
        events::Activate, [](Event&) { state().banner->paused = false; }, s.scope, ahead);
    rt.stage().addEventListener(
        events::KeyDown,
        [](Event& e) {
            auto& k = static_cast<KeyboardEvent&>(e);
            auto* window = state().moreGames.get();
            // The window answers the back and menu keys while it is open; the back key's default action is
            // the leave dialog's, which sees the key ahead of this.
            if (k.key != DeviceKey::Back && k.key != DeviceKey::Menu) return;
            // hide() is true only when the window was open, so the key is consumed just when it
            // closed something and otherwise goes on to the other listeners.
            if (window && window->hide()) e.stopImmediatePropagation();
        },
        s.scope, ahead);
}

std::string OrbiCast::deviceIdText() {
    const auto& id = state().deviceId;
    return id ? *id : "null";
}

// The text "null" stands in until both an id and the installed-games record exist.
std::string OrbiCast::installedList() {
    auto& s = state();
    if (!s.deviceId || !s.installed) return "null";
    return s.installed->istalledGames();
}

void OrbiCast::authorize() {
    auto& s = state();
    if (s.authState != 0 || !s.ctx) return;
    s.authState = -1;
    s.authTimer.cancel();
    // Unlike the list timer, this one returns to 0 even after an answer, so a network change more
    // than 6 seconds later authorizes again.
    s.authTimer = s.ctx->runtime.timers().after(
        kAuthResetMs, [] { state().authState = 0; }, s.scope);
    auto stored = Data::load("UDID");
    // A stored null is no text, so a run after one without an id counts as an install again.
    bool install = !stored || !stored->is_string();
    auto fromGate = gateDeviceId();
    std::optional<std::string> id;
    // The gate's decision comes first, even when it is "no id" and an id is stored. Without a
    // gate, an install asks the extension and later runs reuse the stored id.
    if (fromGate) {
        id = *fromGate;
    } else if (install) {
        try {
            id = extension::Orbicast::service().uniqueId(extension::Orbicast::VENDOR);
        } catch (const std::exception& e) {
            quiet(std::string("ERROR::") + e.what());
        }
    } else {
        id = stored->get<std::string>();
    }
    std::optional<std::string> before;
    if (stored && stored->is_string()) before = stored->get<std::string>();
    // Saving null when the id is gone overwrites the old one, so an id the gate no longer allows
    // does not stay in the store.
    if (install || id != before) Data::save("UDID", id ? nlohmann::json(*id) : nlohmann::json(nullptr));
    s.deviceId = id;
    quiet("Orbicast DEVICE ID: " + deviceIdText());
    // The address is built before the installed-games record is created at the end of this method,
    // so a first authorization sends "null" for that list.
    std::string url = promo::authorization(Path::url(), s.key, install, deviceIdText(), installedList());
    s.ctx->http.get(
        url,
        [](const platform::HttpResult& r) {
            // After a network error the state stays -1 until the timer resets it, and then the
            // next network change can try again.
            if (!arrived(r)) return;
            auto& st = state();
            // Once the timer has reopened the gate, two requests can be under way; an answer that
            // finds state 1 is ignored.
            if (st.authState == 1) return;
            st.authState = 1;
            debug(" [++++++++ANSWER  FROM  SERVER]:getAuth: ");
            auto answer = authAnswerFromText(r.body);
            if (!answer) {
                debug("Error: the authorization answer is not a JSON object that can be read");
                return;
            }
            // The master id is taken before the success test, so an answer that refuses the key
            // can still set it.
            if (answer->master_id) st.masterId = *answer->master_id;
            if (!answer->success) {
                debug("Error: Cant't load the OrbiCast API. Put a correct game key.");
                return;
            }
            st.banner->setBackgrounds(answer->image_h, answer->image_v);
            if (answer->banners) st.banner->takeNext(*answer->banners);
            // The list came with this answer, so showMoreGamesApp will not request its own.
            st.listState = 1;
            if (!answer->moreapps.is_null()) st.moreGames->newGamesListFromServer(answer->moreapps);
            // A total of 0 or less turns the window off and closes it, even if cached entries had
            // enabled it.
            if (listTotal(answer->moreapps) <= 0) {
                st.moreGamesEnable = false;
                st.moreGames->hide();
            } else {
                st.moreGamesEnable = true;
                st.campaignList = campaignListOf(answer->moreapps);
            }
            // A 0 for the version or the alignment means the service has no preference, and the
            // game's own setting stays.
            if (answer->banner_version != 0) st.banner->version = answer->banner_version;
            if (answer->banner_align != 0) st.banner->align = answer->banner_align;
        },
        s.scope);
    // The record needs a device id and is created once; later authorizations reuse it.
    if (s.deviceId && !s.installed)
        s.installed = std::make_unique<StorageInstalledGames>(s.key, s.ctx->folders, s.ctx->store);
}

// Requesting a list and opening the window are independent steps. The window opens at once with
// the entries at hand, and a list that arrives later is merged in and redrawn.
void OrbiCast::showMoreGamesApp(DisplayObject* container) {
    auto& s = state();
    if (!s.started || !s.moreGames) return;
    if (s.listState == 0) {
        s.listState = -1;
        s.listTimer.cancel();
        s.listTimer = s.ctx->runtime.timers().after(
            kListResetMs,
            [] {
                if (state().listState != 1) state().listState = 0;
            },
            s.scope);
        std::string url = promo::moreApps(Path::url(), s.key, installedList());
        s.ctx->http.get(
            url,
            [](const platform::HttpResult& r) {
                if (!arrived(r)) return;
                auto& st = state();
                // The state is set before the body is checked, so an answer that cannot be used is
                // not requested again either.
                st.listState = 1;
                auto list = platform::parseJsonAnswer(r.body);
                if (!validMoreGamesList(list)) return;
                if (!list.contains("games") || list["games"].is_null()) {
                    debug("Error: OrbiCast.getMoreApps: " + r.body.substr(0, 200));
                    return;
                }
                st.campaignList = campaignListOf(list);
                st.moreGames->newGamesListFromServer(list);
            },
            s.scope);
    }
    // No impression is reported when the window stays closed.
    if (!s.moreGamesEnable) return;
    s.moreGames->show(container ? *container : static_cast<DisplayObject&>(s.ctx->runtime.stage()));
    sendReport(promo::moreAppsImpression(Path::url(), s.campaignList, s.masterId, deviceIdText()));
}

void OrbiCast::show(const std::string& type, double x, double y, double width, double height,
                    DisplayObjectContainer* container, double container_x, double container_y, double container_width,
                    double container_height, double thumb_size) {
    auto& s = state();
    // The banner exists from init on, so it can be shown before initWithData has run.
    if (!s.banner) return;
    s.banner->show({type, x, y, width, height, container_x, container_y, container_width, container_height, thumb_size},
                   container);
}

bool OrbiCast::hide() {
    auto& s = state();
    if (s.banner) s.banner->hide();
    return false;
}

void OrbiCast::iconLoadedUpdBanner(Frame1* icon) {
    if (state().banner) state().banner->iconArrived(icon);
}

bool OrbiCast::moreGamesEnable() { return state().moreGamesEnable; }
void OrbiCast::setMoreGamesEnable(bool on) { state().moreGamesEnable = on; }
const std::string& OrbiCast::testEventText() { return state().testEventText; }
bool OrbiCast::started() { return state().started; }
const std::string& OrbiCast::key() { return state().key; }
int OrbiCast::authState() { return state().authState; }
int OrbiCast::listState() { return state().listState; }
std::int64_t OrbiCast::masterId() { return state().masterId; }
const std::string& OrbiCast::campaignList() { return state().campaignList; }
// Until init has created the banner, the start setting is returned.
int OrbiCast::bannerVersion() { return state().banner ? state().banner->version : state().startVersion; }
int OrbiCast::bannerAlign() { return state().banner ? state().banner->align : state().startAlign; }
// Null until initWithData has run.
MoreGamesApp* OrbiCast::moreGames() { return state().moreGames.get(); }
DisplayObjectContainer* OrbiCast::bannerBase() { return state().banner ? state().banner->base() : nullptr; }
std::string OrbiCast::bannerGame() { return state().banner ? state().banner->currentGame() : ""; }
void OrbiCast::debug(const std::string& message) {
    auto& s = state();
    platform::logPrintf("[ORBICAST] %s\n", message.c_str());
    // The message is stored before the event goes out, so a listener can fetch it with
    // testEventText().
    s.testEventText = message;
    s.dispatcher->dispatch(EXTERNAL_LOG);
}

void OrbiCast::leaveForStore(const std::string& address, platform::Scope* owner, std::function<void()> passed) {
    auto& s = state();
    // storePageAddress gives an empty text for an address it does not accept; `passed` is then
    // dropped, and a refused tap sends no click report.
    std::string page = promo::storePageAddress(address);
    if (page.empty()) {
        debug("store address refused (not http, https or market:)");
        return;
    }
    if (!s.ctx) return;
    // `owner` ties the opening to a scope such as the open window's; it is null when there is no
    // window to tie it to.
    runUrlOpener(*s.ctx).openUrl(page, owner, std::move(passed));
}

// Reports are sent once: the body of the answer is ignored, and a network error goes to the quiet
// log without a retry.
void OrbiCast::sendReport(const std::string& url) {
    auto& s = state();
    if (!s.ctx) return;
    s.ctx->http.get(
        url, [](const platform::HttpResult& r) { arrived(r); }, s.scope);
}

}  // namespace lullen::game
