/*
 * Lets a scenario script start the game headless, steer it and check its state.
 * GameScenarioHost::start turns an `app` line into options and wraps the resulting GameApp in a
 * GameScenarioApp, which resolves the script's object paths, reads its values and takes its
 * pictures. The host itself handles the script's commands and conditions, passing the ones it does
 * not know back to its caller. Local services have to be up before the app, since start copies
 * their addresses into the options and attaches them to the app's HTTP client. Both classes share
 * current_, through which the services read the running game's clock.
 */
#include "launcher/GameScenarioHost.h"

#include <cstdlib>
#include <filesystem>

#include "game/Lullen/CornerCheck.h"
#include "game/Lullen/Scene.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/RateBoxExample.h"
#include "game/privacy/ConsentScenario.h"
#include "game/privacy/PolicyText.h"
#include "game/privacy/PrivacyPage.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/run/GameApp.h"
#include "game/run/Paths.h"
#include "game/run/Picture.h"
#include "game/shell/Mainclass.h"
#include "launcher/GateScenario.h"
#include "launcher/PromoScenario.h"
#include "launcher/WindowRest.h"
#include "platform/net/HttpClientHooks.h"
#include "services/ServiceRoutes.h"
#include "services/ServicesOptions.h"

namespace lullen::game {

// The lookups report in two ways: an empty result with an empty error means the path is not one of
// theirs, while a filled error means the path was recognised but cannot be answered now. Several
// steps test error after a helper call, so it has to be empty on entry.
class GameScenarioApp : public engine::ScenarioApp {
public:
    // `current` is the host's own pointer, held by reference: it is set here and cleared by the
    // destructor. The previous app therefore has to be destroyed before the next one is
    // constructed, or its destructor would null the pointer to the new app.
    GameScenarioApp(std::unique_ptr<GameApp> app, GameApp*& current) : app_(std::move(app)), current_(current) {
        current_ = app_.get();
        // A scenario's frame counts as shown when its tick ends, as a window shows it after the tick.
        auto* rt = &app_->runtime();
        app_->runtime().addPoller([rt] { rt->frameShown(); }, scope_);
    }
    // The body runs before app_ is destroyed, so the services' clock callback finds null rather
    // than a GameApp that is being torn down.
    ~GameScenarioApp() override { current_ = nullptr; }
    engine::Runtime& runtime() override { return app_->runtime(); }
    engine::DisplayObject* document() override { return app_->document(); }
    // Null when the app's document is some other clip than the game's, so each caller checks it
    // before use.
    Mainclass* main() { return dynamic_cast<Mainclass*>(app_->document()); }
    GameApp& gameApp() { return *app_; }
    // Turns the leading names of a path into an object and sets `used` to how many names that
    // took. The caller must pass at least one name, as names[0] is read at once.
    engine::DisplayObject* resolvePrefix(const std::vector<std::string>& names, std::size_t& used,
                                         std::string& error) override {
        if (names[0] == "popup") {
            if (names.size() < 2) {
                error = "popup (name an element: popup.NAME)";
                return nullptr;
            }
            // An element's link button is looked up as one name, "NAME.btn", so popup.NAME.btn
            // takes three names. For another third name the element is found first and then asked
            // for that part: if it has the part, three names are used, otherwise two, and the
            // third is left over for the caller.
            bool linkButton = names.size() >= 3 && names[2] == "btn";
            auto* o = popupElementObject(names[1] + (linkButton ? ".btn" : ""), error);
            if (o) used = linkButton ? 3 : 2;
            if (o && !linkButton && names.size() >= 3)
                if (auto* part = popupPart(*o, names[2])) {
                    used = 3;
                    return part;
                }
            return o;
        }
        if (names[0] == "privacy") {
            auto* page = privacyPageObject(error);
            if (page) used = 1;
            return page;
        }
        // Each helper may claim the path with an object or with an error, and either ends the
        // search. Only when both are empty does the next one get its turn.
        if (auto* o = promoObject(names, used, error); o || !error.empty()) return o;
        if (auto* o = gateObject(app_->context(), names, used, error); o || !error.empty()) return o;
        if (auto* shown = adsPrefix(names[0], error)) {
            used = 1;
            return shown;
        }
        // adsPrefix knew the name but nothing of that kind is on screen; its error must not be
        // replaced by the checks for a level below.
        if (!error.empty()) return nullptr;
        if (names[0] != "level") return nullptr;
        // The level's clip belongs to the document and is absent while no level is up, so the
        // pointer returned here is good only as long as that level stays.
        auto* m = main();
        if (!m || !m->bgClip()) {
            error = "level (no level is shown)";
            return nullptr;
        }
        used = 1;
        return m->bgClip();
    }
    engine::DisplayObject* spot(const std::string& path, double& atX, double& atY, std::string& error) override {
        // privacy.link.N: the first character of the privacy page's link N, where a finger taps it.
        if (path.rfind("privacy.link.", 0) != 0) return nullptr;
        auto* pp = PrivacyPolicy::existing();
        if (!pp) {
            error = "privacy (the privacy manager starts with the game's document)";
            return nullptr;
        }
        auto& text = pp->page().text();
        // The prefix is 13 characters long, so the number starts at offset 13. Links count from 0:
        // on a page with 3 links, privacy.link.2 is the last one and privacy.link.3 gives the
        // error.
        const std::size_t n = std::strtoul(path.c_str() + 13, nullptr, 10);
        if (n >= text.links().size()) {
            error = path + " (the page has " + std::to_string(text.links().size()) + " links)";
            return nullptr;
        }
        // Link bounds are in the text field's own coordinates; the point handed back is global, so
        // it stays right wherever the page has been moved or scaled.
        const engine::Point p = text.localToGlobal(text.linkBounds(text.links()[n]).center());
        atX = p.x;
        atY = p.y;
        return &text;
    }
    // Tries the value families one after the other by the path's first name. A path that belongs
    // to none of them ends as nullopt with no error at the host check.
    std::optional<engine::ScenarioValue> read(const std::string& path, std::string& error) override {
        if (path.rfind("consent.", 0) == 0) {
            auto v = readConsentValue(path.substr(8));
            if (!v) error = "privacy manager yet (consent values need it; it starts with the game's document)";
            return v;
        }
        if (path.rfind("store.", 0) == 0) return storeValue(path.substr(6), error);
        if (auto v = promoValue(path, error)) return v;
        if (auto v = gateValue(app_->context(), path, error); v || !error.empty()) return v;
        if (auto v = adsField(path, error)) return v;
        if (path.rfind("host.", 0) != 0) return std::nullopt;
        auto* m = main();
        if (!m) {
            error = "game document (host fields need it; this app shows another clip)";
            return std::nullopt;
        }
        auto v = m->field(path.substr(5));
        if (!v) error = "\"" + path.substr(5) + "\" is not a host field";
        // An unknown field yields an empty value together with the error, not nullopt, which would
        // say that the path belongs to somebody else.
        return v ? v : engine::ScenarioValue{};
    }
    std::optional<engine::ScenarioValue> objectProperty(engine::DisplayObject& o, const std::string& prop) override {
        // A scene's own state comes first; a property it does not know, or an object that is not a
        // scene, goes on to the popup elements.
        if (auto* scene = dynamic_cast<Scene*>(&o))
            if (auto v = scene->stateValue(prop)) return engine::ScenarioValue{*v};
        return popupElementProperty(o, prop);
    }
    // A stored value "STORE.KEY" as the key-value store holds it (absent reads as null).
    std::optional<engine::ScenarioValue> storeValue(const std::string& path, std::string& error) {
        // The first dot splits store from key, so keys may contain dots themselves: "a.b.c" is key
        // "b.c" in store "a". Both sides must be non-empty, which rules out ".k" and "s.".
        auto dot = path.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == path.size()) {
            error = "store paths are store.STORE.KEY";
            return engine::ScenarioValue{};
        }
        auto v = app_->context().store.get(path.substr(0, dot), path.substr(dot + 1));
        if (!v || v->is_null()) return engine::ScenarioValue{};
        if (v->is_boolean()) return engine::ScenarioValue{v->get<bool>()};
        if (v->is_number()) return engine::ScenarioValue{v->get<double>()};
        if (v->is_string()) return engine::ScenarioValue{v->get<std::string>()};
        // Arrays and objects have no scenario type of their own, so they are compared as their
        // JSON text.
        return engine::ScenarioValue{v->dump()};
    }
    // "advert" is the full-screen advert of either network, "rating" the rating dialog.
    engine::DisplayObject* adsPrefix(const std::string& name, std::string& error) {
        auto* m = main();
        if (name == "advert") {
            // The first network is asked first; the second one's advert is looked for only when
            // the first shows none.
            engine::DisplayObject* a = m && m->adMob() ? m->adMob()->shownAdvert() : nullptr;
            if (!a && m && m->chartboostCl()) a = m->chartboostCl()->shownAdvert();
            if (!a) error = "advert (no advert is shown)";
            return a;
        }
        if (name == "rating") {
            engine::DisplayObject* d = m && m->rateBox() ? m->rateBox()->shownDialog() : nullptr;
            if (!d) error = "rating (no rating dialog is shown)";
            return d;
        }
        return nullptr;
    }
    // ads.FIELD, chartboost.FIELD and ratebox.FIELD: the ad manager's, the second network's and the rating
    // prompt's state.
    std::optional<engine::ScenarioValue> adsField(const std::string& path, std::string& error) {
        auto dot = path.find('.');
        if (dot == std::string::npos) return std::nullopt;
        std::string owner = path.substr(0, dot), name = path.substr(dot + 1);
        // Paths of other owners must leave here without an error, because read still has to try
        // them as host fields.
        if (owner != "ads" && owner != "chartboost" && owner != "ratebox") return std::nullopt;
        auto* m = main();
        std::optional<engine::ScenarioValue> v;
        if (owner == "ads" && m && m->adMob()) v = m->adMob()->field(name);
        if (owner == "chartboost" && m && m->chartboostCl()) v = m->chartboostCl()->field(name);
        if (owner == "ratebox") {
            if (!m || !m->rateBox()) {
                error = "there is no rating prompt (adverts are unsupported in this run)";
                return engine::ScenarioValue{};
            }
            v = m->rateBox()->field(name);
        }
        if (!v) error = "\"" + name + "\" is not a field of " + owner;
        return v ? v : engine::ScenarioValue{};
    }
    void settle() override {
        // Answers the local services give at once arrive before the next tick.
        platform::HttpClientHooks::settle(app_->http());
        app_->http().poll();
    }
    bool snapshot(const std::string& path, std::string& error) override {
        // The picture is written before the corner check, so the file exists even when a clash
        // makes this return false. With no level up there is nothing to compare, and the writing
        // alone decides.
        if (!saveStagePicture(app_->runtime(), path, error)) return false;
        // Every picture of a scene is also a check that no corner button hides a playable part.
        error = cornersClash();
        if (!error.empty()) error = "it is written, but a corner button hides a playable part: " + error;
        return error.empty();
    }
    /// Every corner button over a playable part of the scene shown, or "" when there is none.
    std::string cornersClash() {
        auto* m = main();
        if (!m || !m->bgClip()) return {};
        std::string all;
        for (const auto& c : cornerClashes(*m, *m->bgClip())) all += (all.empty() ? "" : "; ") + describe(c);
        return all;
    }

private:
    std::unique_ptr<GameApp> app_;
    GameApp*& current_;
    // Declared after app_ and so destroyed before it: the poller registered under this scope holds
    // a bare pointer to the runtime inside app_.
    engine::Scope scope_;
};

GameScenarioHost::GameScenarioHost(Options base) : base_(std::move(base)) {}
GameScenarioHost::~GameScenarioHost() = default;

// Returns null with the reason in error when the options do not parse or the game's construction
// throws. Values from the `app` line win over the host's base options, which win over the defaults
// set here.
std::unique_ptr<engine::ScenarioApp> GameScenarioHost::start(const std::vector<std::string>& args,
                                                             const std::string& dataDir, std::string& error) {
    auto opt = parseOptions(args, error);
    if (!opt) return nullptr;
    // Flags of the command line hold unless the `app` line sets them itself.
    if (opt->assetsDir.empty()) opt->assetsDir = base_.assetsDir;
    if (opt->soundsDir.empty()) opt->soundsDir = base_.soundsDir;
    // Folders not named by the line go below the scenario's own dataDir, which keeps its stored
    // values and documents apart from those of a run with another dataDir.
    if (opt->dataDir.empty()) opt->dataDir = dataDir + "/data";
    if (opt->documentsDir.empty()) opt->documentsDir = dataDir + "/documents";
    if (opt->homeDir.empty()) opt->homeDir = dataDir + "/home";
    if (services_) {
        // While services run, the consent, privacy and advert addresses are replaced even if the
        // line gave its own; only the promotion address can be overridden.
        opt->consentBase = services_->consentBase();
        opt->privacyPageUrl = services_->privacyPageUrl();
        // An app line may point the promotion client elsewhere (an unreachable address plays offline).
        if (opt->promoBase == Options{}.promoBase) opt->promoBase = services_->promoBase();
        opt->adsBase = services_->adsBase();
        opt->ads2Base = services_->ads2Base();
    } else {
        // Without the local services the outside addresses are out of reach, and must fail at once: an
        // unresolvable name can take longer than the harness waits for a request under a loaded machine, and
        // the consent gate would then end on its time-out instead.
        const std::string unreachable = "http://127.0.0.1:9/";
        const Options defaults;
        // An address counts as set by the line only if it differs from the default, so one spelled
        // out but equal to the default is replaced as well.
        if (opt->consentBase == defaults.consentBase) opt->consentBase = unreachable;
        if (opt->privacyPageUrl == defaults.privacyPageUrl) opt->privacyPageUrl = unreachable + "privacy.mobile.html";
        if (opt->promoBase == defaults.promoBase) opt->promoBase = unreachable;
        if (opt->adsBase == defaults.adsBase) opt->adsBase = unreachable + "ads/";
        if (opt->ads2Base == defaults.ads2Base) opt->ads2Base = unreachable + "ads2/";
    }
    resolveAdsMode(*opt, services_ != nullptr);
    opt->headless = true;
    for (auto* d : {&opt->dataDir, &opt->documentsDir, &opt->homeDir}) std::filesystem::create_directories(*d);
    try {
        auto app = std::make_unique<GameApp>(*opt, std::make_unique<engine::ManualClock>());
        // The services are tied to this app's HTTP client, so each start has to attach them anew.
        if (services_) services_->attach(app->http());
        return std::make_unique<GameScenarioApp>(std::move(app), current_);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// Handles `fault` and `network`. It returns true on every path, since the word is known even when
// its use is wrong; failure is told by error alone.
bool GameScenarioHost::faultCommand(const std::vector<std::string>& w, std::string& error) {
    if (!services_) {
        error = "no local services run (start them with `services` before `app`)";
        return true;
    }
    if (w[0] == "network") {
        // Off: every route drops its connections. On: every fault is cleared, those set before `off` too.
        if (w.size() != 2 || (w[1] != "off" && w[1] != "on")) {
            error = "usage: network off|on";
        } else if (w[1] == "off") {
            for (const auto& route : services::fixedRouteNames())
                services_->setFault(route, {services::FaultKind::Drop});
        } else {
            services_->clearFaults();
        }
        return true;
    }
    // Tested before the loop, which would otherwise take "clear" for a ROUTE=KIND pair.
    if (w.size() == 2 && w[1] == "clear") {
        services_->clearFaults();
        return true;
    }
    if (w.size() < 2) error = "usage: fault ROUTE=KIND... | fault clear";
    // Stops at the first pair that fails. With three pairs of which the second is wrong, the first
    // stays in force and the third is never tried.
    for (std::size_t i = 1; i < w.size() && error.empty(); ++i) services_->setFault(w[i], error);
    return true;
}

// True means the word was handled here, successfully or not, and error tells which; false leaves
// the word to the caller. `w` must hold at least the command word.
bool GameScenarioHost::command(const std::vector<std::string>& w, const std::string& baseDir, engine::ScenarioApp* app,
                               std::string& error) {
    if (w[0] == "euzone") {
        // The EU-zone check a host may run: the bar shows with the consent server's answer.
        auto* pp = PrivacyPolicy::existing();
        auto* doc = app ? dynamic_cast<engine::MovieClip*>(app->document()) : nullptr;
        if (!pp || !doc) {
            error = "`euzone` needs the running game (after `app`)";
            return true;
        }
        // The number after `euzone` is optional and counts as 0 when left out.
        pp->EUzone(*doc, w.size() > 1 ? std::atoi(w[1].c_str()) : 0);
        return true;
    }
    // Null before `app`, as a dynamic_cast of null is null. Promotion commands are then skipped,
    // while window commands are still offered the line with a null game.
    auto* game = dynamic_cast<GameScenarioApp*>(app);
    if (game && promoCommand(w, game->gameApp(), error)) return true;
    if (windowCommand(w, game ? &game->gameApp() : nullptr, error)) return true;
    if (w[0] == "ads" || w[0] == "chartboost") return adsCommand(w, app, error);
    if (w[0] == "fault" || w[0] == "network") return faultCommand(w, error);
    if (w[0] != "services") return false;
    // A running app has already taken its addresses and its HTTP client's set-up from start, so
    // services begun now would never be reached by it.
    if (app) {
        error = "`services` comes before `app`";
        return true;
    }
    auto parsed = services::parseServicesArgs(std::vector<std::string>(w.begin() + 1, w.end()), baseDir,
                                              defaultServicesDataDir());
    if (!parsed.ok()) {
        error = parsed.error;
        return true;
    }
    // Ends an earlier set first. Without this the new services would be constructed while the old
    // ones were still alive, because the assignment below destroys the old set only afterwards.
    services_.reset();
    // The callback looks at current_ on each call instead of capturing an app, because no app
    // exists yet. The services' time is 0 until one starts, then that game's clock, and 0 again
    // once it is gone.
    services_ = std::make_unique<services::LocalServices>(
        parsed.options, [this] { return current_ ? current_->runtime().clock().nowMs() : std::int64_t{0}; });
    std::string why;
    if (!services_->start(&why)) {
        error = "the local services did not start: " + why;
        // Dropping the failed set makes services_ null again, so a later `app` gets the
        // unreachable addresses and service commands report that nothing runs.
        services_.reset();
    }
    return true;
}

// Has three outcomes: nullopt for a condition not known here, false with an error for one that
// cannot be checked, and a plain true or false for one that was.
std::optional<bool> GameScenarioHost::condition(const std::vector<std::string>& w, engine::ScenarioApp* app,
                                                std::string& error) {
    if (!w.empty() && w[0] == "sound") return soundCondition(w, app, error);
    auto* game = dynamic_cast<GameScenarioApp*>(app);
    if (auto r = linksCondition(game ? &game->gameApp().context() : nullptr, w, error)) return r;
    if (w.size() >= 2 && w[0] == "privacy" && w[1] == "contains") {
        // The privacy page's shown text (what a reader sees, without markup) holds the text.
        auto text = w.size() == 3 ? engine::parseLiteral(w[2]) : std::nullopt;
        if (!text || !std::holds_alternative<std::string>(*text)) {
            error = "usage: privacy contains \"TEXT\"";
            return false;
        }
        auto* pp = PrivacyPolicy::existing();
        // Before the privacy manager exists the page holds no text, so the condition is simply not
        // met and no error is set.
        return pp && pp->page().text().text().find(std::get<std::string>(*text)) != std::string::npos;
    }
    if (w.size() == 2 && w[0] == "corners" && w[1] == "clear") {
        if (!game) {
            error = "corner checks need the game";
            return false;
        }
        // The description of the clashes doubles as the reason for the failure; an empty one means
        // the condition holds.
        error = game->cornersClash();
        return error.empty();
    }
    if (w.empty() || w[0] != "requests") return std::nullopt;
    if (!services_) {
        error = "no local services run (start them with `services` before `app`)";
        return false;
    }
    // Fewer than three words leave `text` empty and end in the usage error, which is what makes
    // reading w[1] further down valid.
    auto text = w.size() >= 3 ? engine::parseLiteral(w[2]) : std::nullopt;
    if (!text || !std::holds_alternative<std::string>(*text)) {
        error = "usage: requests contains \"TEXT\" | requests count \"TEXT\" OP N";
        return false;
    }
    std::size_t n = services_->countRequestsContaining(std::get<std::string>(*text));
    if (w[1] == "contains" && w.size() == 3) return n > 0;
    if (w[1] == "count" && w.size() == 5) {
        auto want = engine::parseLiteral(w[4]);
        if (!want || !std::holds_alternative<double>(*want)) {
            error = "requests count needs a number";
            return false;
        }
        // The words are requests, count, TEXT, OP and N, so w[3] is the operator and w[4] the
        // number. The count is converted because number literals are held as double.
        return engine::compareValues(double(n), w[3], *want);
    }
    error = "usage: requests contains \"TEXT\" | requests count \"TEXT\" OP N";
    return false;
}

// Every form needs the sound's library name as a quoted literal in the third word; playing and
// silent take exactly three words, started takes five.
std::optional<bool> GameScenarioHost::soundCondition(const std::vector<std::string>& w, engine::ScenarioApp* app,
                                                     std::string& error) {
    const char* usage = "usage: sound playing \"NAME\" | sound silent \"NAME\" | sound started \"NAME\" OP N";
    auto* game = dynamic_cast<GameScenarioApp*>(app);
    Mainclass* m = game ? game->main() : nullptr;
    if (!m) {
        error = "sound checks need the game's document";
        return false;
    }
    auto name = w.size() >= 3 ? engine::parseLiteral(w[2]) : std::nullopt;
    if (!name || !std::holds_alternative<std::string>(*name)) {
        error = usage;
        return false;
    }
    // The mixer is asked, not the channels: a channel knows only its latest playback, while one it
    // has let go of may still be sounding. With the sound button on frame 2, SoundManager returns
    // before it reaches the mixer, so a game sound requested then does not play.
    const auto& mixer = m->sound().mixer();
    const std::string& n = std::get<std::string>(*name);
    if (w[1] == "playing" && w.size() == 3) return mixer.isPlaying(n);
    // The exact opposite of playing, so it holds for a sound that has ended as well as for one
    // that was never started.
    if (w[1] == "silent" && w.size() == 3) return !mixer.isPlaying(n);
    if (w[1] == "started" && w.size() == 5) {
        auto want = engine::parseLiteral(w[4]);
        if (!want || !std::holds_alternative<double>(*want)) {
            error = usage;
            return false;
        }
        return engine::compareValues(double(mixer.startedCount(n)), w[3], *want);
    }
    error = usage;
    return false;
}

}  // namespace lullen::game

namespace lullen::game {

// `ads showAdTop|showAdBottom|showRewardAd` and `chartboost show`: calls the game itself makes only in
// scenes that do not exist yet, or not at all.
bool GameScenarioHost::adsCommand(const std::vector<std::string>& w, engine::ScenarioApp* app, std::string& error) {
    auto* game = dynamic_cast<GameScenarioApp*>(app);
    Mainclass* m = game ? game->main() : nullptr;
    const char* usage = "usage: ads showAdTop | ads showAdBottom | ads showRewardAd | chartboost show";
    // Both problems share this exit: without a document the message asks for one, otherwise the
    // word count is wrong. As in faultCommand, the result is true throughout.
    if (!m || w.size() != 2) {
        error = m ? usage : "ad commands need the game's document";
        return true;
    }
    if (w[0] == "chartboost" && w[1] == "show") {
        // chartBoost() stays null until the document holds the network's interstitial cache, even
        // though the wrapper may already exist; chartboostCl() would return that wrapper too
        // early.
        auto* cb = m->chartBoost() ? m->chartBoost()->getChartboostInstance() : nullptr;
        if (!cb) {
            error = "the second network is not ready";
            return true;
        }
        // As the last scene does: the advert taking the screen is not the player leaving.
        m->setChartBoostInterstitial(true);
        cb->showInterstitial(platform::InterstitialCache::kDefaultLocation);
        return true;
    }
    // Null until the boot has made the ad manager. Each branch tests for that, so a command given
    // too soon ends in the usage error without a call on null.
    auto* ads = m->adMob();
    if (w[0] == "ads" && ads && w[1] == "showAdTop")
        ads->showAdTop();
    else if (w[0] == "ads" && ads && w[1] == "showAdBottom")
        ads->showAdBottom();
    else if (w[0] == "ads" && ads && w[1] == "showRewardAd")
        ads->showRewardAd();
    else
        error = usage;
    return true;
}

}  // namespace lullen::game
