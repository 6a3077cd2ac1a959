/*
 * Drives the consent flow of a run. init places the controller's clip, then either parses the kept
 * settings of a stored agreement or requests the popup script, while a frame handler limits the
 * wait. Whichever script wins goes through the controller's parse, and scriptInPlace_ then makes a
 * late popup answer count for nothing. Later frames compare the current language with the script's
 * and fetch the popups again. The EU bar runs apart from this, with its own request and agreement
 * file. Consent values live in the controller, so before init they read as unset and writes are
 * dropped.
 */
#include "game/privacy/PrivacyPolicy.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/ConsentLanguage.h"
#include "game/privacy/ConsentStores.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/EuZoneAnswer.h"
#include "game/privacy/PrivacyBottomBar.h"
#include "game/privacy/PrivacyPage.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/HttpClient.h"

namespace lullen::game {

// Only the first call in a run uses `ctx`; later calls return the registered manager and ignore
// theirs. The constructor is private, hence the plain `new` instead of make_shared.
PrivacyPolicy& PrivacyPolicy::INS(GameContext& ctx) {
    auto& run = RunRegistry::current();
    if (auto* manager = run.find<PrivacyPolicy>()) return *manager;
    return run.adopt(std::shared_ptr<PrivacyPolicy>(new PrivacyPolicy(ctx)));
}

PrivacyPolicy* PrivacyPolicy::existing() { return RunRegistry::current().find<PrivacyPolicy>(); }

// The page keeps working on the files made here, so files_ has to be declared before page_:
// members are built in declaration order, whatever the order of this list.
PrivacyPolicy::PrivacyPolicy(GameContext& ctx)
    : ctx_(ctx),
      platform_(ctx.device),
      store_(std::make_unique<KeyValueConsentStore>(ctx.store)),
      files_(std::make_unique<FolderPrivacyFiles>(ctx.folders.storage())),
      page_(std::make_unique<PrivacyPage>(ctx, *files_)) {
    auto& lib = ctx_.runtime.library();
    // A library without this clip leaves bar_ null, so each use of the bar checks for it first.
    if (lib.find("McPrivacyBottomBar"))
        bar_ = std::make_unique<PrivacyBottomBar>(
            lib.create("McPrivacyBottomBar"),
            PrivacyBottomBar::Actions{[this](const std::string& address) { learnMore(address); },
                                      [this] {
                                          saveAgree();
                                          hideBar();
                                      }});
}

// Requests and the frame handler are cancelled first, because their callbacks use the members
// taken down below. The controller was built on a reference to the display, so it goes before it.
PrivacyPolicy::~PrivacyPolicy() {
    requests_.cancelAll();
    scope_.cancelAll();
    if (ctrl_ && display_) {
        if (auto* parent = display_->controllerClip()->parent()) parent->removeChild(display_->controllerClip().get());
    }
    ctrl_.reset();
    display_.reset();
}

// May be called again: the controller and display are kept, while clip placement, scale and frame
// handler are set anew. `root` is kept as a bare pointer and has to stay alive as long as the
// manager may use it.
void PrivacyPolicy::init(engine::DisplayObjectContainer& root, int stgW, int stgH) {
    root_ = &root;
    if (!ctrl_) {
        display_ = std::make_unique<ConsentDisplay>(ctx_.runtime.library(), ctx_.device.screen, ctx_.registry);
        // DEBUG_POPUP_ALWAYS_ASK_AGE is read only here, so it has to be set before the first init;
        // popupSize and the trace flag are taken over at every init.
        ctrl_ = std::make_unique<CtrlEU>(*display_, *store_, consentDebugLog(), DEBUG_POPUP_ALWAYS_ASK_AGE != 1);
        display_->attach(*ctrl_);
        display_->privacyPageHandler = [this] { page_->show(*display_->controllerClip()); };
        // Looks the member up at call time, so allFormsClosedFun may be set or replaced after
        // init.
        ctrl_->allFormsClosedFun = [this] {
            if (allFormsClosedFun) allFormsClosedFun();
        };
    }
    ctrl_->popupSize = popupSize;
    ctrl_->traceAllValues = DEBUG_TRACE_ALLPARM_EVERYFORM == 1;
    const auto& clip = display_->controllerClip();
    root.addChild(clip);
    // The scale follows the height alone. A stage of 2048 x 1536 gives scale 2, centre (1024, 768)
    // and aspect 1.33; a height of 0 gives aspect 1 instead of a division by zero.
    const double scale = stgH / 768.0;
    clip->setScaleX(scale);
    clip->setScaleY(scale);
    clip->setPosition(stgW / 2.0, stgH / 2.0);
    ctrl_->aspectStageWH = stgH != 0 ? static_cast<double>(stgW) / stgH : 1;

    // Drops the handler of an earlier init; with two of them the wait would be counted twice per
    // frame.
    scope_.cancelAll();
    ctx_.runtime.timers().everyFrame([this] { onFrame(); }, scope_, [this] { return frameWanted(); });

    // A stored agreement needs no request: the kept settings are parsed and the language they were
    // fetched in is restored, so that languageToFollow can notice a change since then.
    if (toText(getGlobalValue("int_agree")) == "1") {
        consentDebug("[ccccccccccccccccccccc LOADPOPUPSETTINGS]:");
        scriptInPlace_ = true;
        // Without a kept script the controller's own would unset the stored decision: the values stay as the
        // parent left them and the gate closes on them.
        if (store_->get(kStoreEntryScript)) {
            const std::string script = ctrl_->defaultSettingsData;
            ctrl_->parse(script);
        }
        scriptLanguage_ = store_->get(kStoreEntryScriptLanguage).value_or("");
        setConsentButtonScale(getGlobalValue("int_btn_consent"));
        return;
    }
    requestedLanguage_ = consentLanguageCode();
    const std::string url = popupScriptAddress(requestedLanguage_);
    frames_ = 0;
    // Keeps frameWanted true, so that onFrame counts the frames of the wait even with no popup
    // open.
    waiting_ = true;
    popupRequest_ = ctx_.http.get(
        url, [this](const platform::HttpResult& r) { onPopupAnswer(r); }, requests_);
}

std::string PrivacyPolicy::popupScriptAddress(const std::string& languageCode) const {
    return withLanguageParameter(ctx_.options.consentBase + "consent.php?" +
                                     "&application_id=" + platform_.applicationID + "&os=" + platform_.platformOS,
                                 languageCode);
}

// After a language change the popups of the script in place are asked for again in the new language, so
// the next popup shown (the settings popup) speaks it; the values and the open popup stay as they are.
std::string PrivacyPolicy::languageToFollow() const {
    // Empty means nothing to fetch: a fetch is under way, there is no controller, or debug data
    // stands in for the server. With a script in "en" and the game switched to "de" this gives
    // "de" until followLanguage notes it as asked; a failed fetch is then not repeated while "de"
    // stays.
    if (following_ || !ctrl_ || DEBUG_POPUPS_DATA) return {};
    std::string code = consentLanguageCode();
    if (code == scriptLanguage_ || code == followedLanguage_) return {};
    return code;
}

bool PrivacyPolicy::frameWanted() const {
    // The popups' per-frame scripts run while one is open; the answer's wait counts frames.
    return (ctrl_ && ctrl_->hasFrameScripts()) || waiting_ || (scriptInPlace_ && !languageToFollow().empty());
}

void PrivacyPolicy::followLanguage() {
    const std::string code = languageToFollow();
    if (code.empty()) return;
    // Noted before the answer is known, so that a failure does not lead to a new request on the
    // next frame.
    followedLanguage_ = code;
    following_ = true;
    ctx_.http.get(
        popupScriptAddress(code),
        [this, code](const platform::HttpResult& r) {
            following_ = false;
            if (!r.ok) {
                consentDebug("[PrivacyPolicy] the popups in language " + code +
                             " could not be fetched: " + r.describe());
                return;
            }
            // The script's language changes, in memory and in the store, only once the new popups
            // were accepted; otherwise the old ones stay with their old language.
            if (!ctrl_ || !ctrl_->replacePopups(r.body)) return;
            scriptLanguage_ = code;
            store_->set(kStoreEntryScriptLanguage, code);
        },
        requests_);
}

void PrivacyPolicy::onFrame() {
    if (ctrl_) ctrl_->enterFrame();
    if (!waiting_) {
        if (scriptInPlace_) followLanguage();
        return;
    }
    // A successful answer leaves waiting_ set; it is cleared here on the next frame, and language
    // following starts on the frame after.
    if (scriptInPlace_) {
        waiting_ = false;
        return;
    }
    // Counting starts at 0 and the test is "greater than", so with a limit of 150 the wait ends on
    // the 151st frame.
    if (++frames_ > POPUP_REQUST_DELAY) {
        // No answer in time: an answer that comes later is never seen.
        popupRequest_.close();
        waiting_ = false;
        loadDefaultGlobVar();
    }
}

void PrivacyPolicy::onPopupAnswer(const platform::HttpResult& r) {
    if (!r.ok) {
        // An error status or an answer that was cut off holds no script: the server counts as unreachable.
        consentDebug("\t!!!!\tERROR [PrivacyPolice] loadPopupData: " + popupRequest_.text() + " (" + r.describe() +
                     ")");
        popupRequest_.close();
        // A script is already in use, so a failed answer must not put the defaults over it.
        if (scriptInPlace_) return;
        loadDefaultGlobVar();
        waiting_ = false;
        // The defaults may have settled int_agree; only if it is still unset is a report sent, and
        // `false` sends it without the check whether one is due.
        if (isUnset(getGlobalValue("int_agree"))) makeCallbackToServer(false);
        return;
    }
    if (scriptInPlace_) return;
    // A body of exactly 65536 bytes still passes. Debug data is exempt because the body is then
    // not parsed at all.
    if (!DEBUG_POPUPS_DATA && r.body.size() > kMaxPopupScriptBytes) {
        // Far beyond any real script (they hold a few kilobytes): reading it would hold the game for
        // seconds, so it counts as no answer.
        consentDebug("\t!!!!\tERROR [PrivacyPolice] loadPopupData: the script has " + std::to_string(r.body.size()) +
                     " bytes, more than the " + std::to_string(kMaxPopupScriptBytes) + " a script may have");
        popupRequest_.close();
        loadDefaultGlobVar();
        waiting_ = false;
        if (isUnset(getGlobalValue("int_agree"))) makeCallbackToServer(false);
        return;
    }
    if (severStringLoaded) severStringLoaded();
    // Read before the parse, which may itself set int_agree.
    const bool toBeAsked = isUnset(getGlobalValue("int_agree"));
    putScriptInPlace(DEBUG_POPUPS_DATA ? *DEBUG_POPUPS_DATA : r.body);
    scriptLanguage_ = requestedLanguage_;
    if (toBeAsked) store_->set(kStoreEntryScriptLanguage, scriptLanguage_);
    popupRequest_.close();
}

// Parses the script and makes sure that an undecided user ends up with an open popup or an ended
// flow. If int_agree was already set, the outcome is not acted on.
void PrivacyPolicy::putScriptInPlace(const std::string& script) {
    scriptInPlace_ = true;
    const bool toBeAsked = isUnset(getGlobalValue("int_agree"));
    const ConsentParseOutcome outcome = ctrl_->parse(script);
    // A script that asks nothing and doesn't end the flow would hold the game on its boot screen for good:
    // the flow ends as "game" would, with what the script set; the defaults fill only what it left unset.
    if (toBeAsked && !outcome.popupOpened && !outcome.flowEnded && !outcome.preambleFailed) {
        consentDebug("[PrivacyPolicy] the popup script opened no popup and did not end the flow: ending it");
        // Filled in before the flow ends, so that whoever is told of the end finds the missing
        // values in place.
        fillUnsetFromDefaults();
        ctrl_->gotoPopup("game");
    } else if (toBeAsked && !outcome.popupOpened && !outcome.flowEnded) {
        consentDebug("[PrivacyPolicy] the popup script failed before it asked anything: using the defaults");
        loadDefaultGlobVar();
    }
}

void PrivacyPolicy::fillUnsetFromDefaults() {
    for (const auto& [name, value] : kConsentDefaultValues)
        if (isUnset(getGlobalValue(name))) setGlobalValue(name, ConsentValue{value});
}

// Works once per manager; later calls return at once. Setting scriptInPlace_ also shuts out a
// popup answer that arrives afterwards.
void PrivacyPolicy::loadDefaultGlobVar() {
    if (defaultsApplied_ || !ctrl_) return;
    defaultsApplied_ = true;
    scriptInPlace_ = true;
    scriptLanguage_ = requestedLanguage_;  // asked in this language already: a language change asks again
    consentDebug("[PrivacyPolicy] loadDefaultGlobVar()");
    ctrl_->parse(kConsentDefaultsScript);
    setConsentButtonScale(getGlobalValue("int_agree"));
}

// Sets only the horizontal scale: an unset value, or one that converts to NaN or infinity, gives
// 0, which leaves the button without width.
void PrivacyPolicy::setConsentButtonScale(const ConsentValue& v) {
    if (!display_) return;
    const double scale = isUnset(v) ? 0 : toNumber(v);
    display_->mainButton(true)->setScaleX(std::isfinite(scale) ? scale : 0);
}

ConsentValue PrivacyPolicy::getGlobalValue(std::string_view name) const {
    return ctrl_ ? ctrl_->getVal(name) : ConsentValue{Unset{}};
}

void PrivacyPolicy::setGlobalValue(std::string_view name, const ConsentValue& value) {
    if (ctrl_) ctrl_->setVal(name, value);
}

// The controller builds the address and may return none, in which case nothing is sent. Only a
// successful answer is passed back to it as answered.
void PrivacyPolicy::makeCallbackToServer(bool checkCallBackVar) {
    if (!ctrl_) return;
    const auto url = ctrl_->callbackAddress(ctx_.options.consentBase, checkCallBackVar);
    if (!url) return;
    ctx_.http.get(
        *url,
        [this](const platform::HttpResult& r) {
            if (!ctrl_) return;
            // Only an answer the server gave in full counts: an error status means the report was not taken.
            if (r.ok)
                ctrl_->callbackAnswered();
            else
                consentDebug("[PrivacyPolicy] report not taken: " + r.describe());
        },
        requests_);
}

void PrivacyPolicy::EUzone(engine::MovieClip& root, int barHeight) {
    root_ = &root;
    show_EUbar = true;
    page_->stopRetriesOffFrame(root);
    // A height of 0 keeps the last one: after a call with 200, a call without a height still uses
    // 200.
    if (barHeight != 0) barHeight_ = barHeight;
    const std::string url = ctx_.options.consentBase + "cookie.privacy.php";
    ctx_.http.get(
        url,
        [this, url](const platform::HttpResult& r) {
            if (!r.ok) {
                consentDebug("[errorPrivacyEUzone]:GET " + url + " (" + r.describe() + ")");
                return;
            }
            // The agreement is read when the answer arrives, so one saved while the request was
            // out still counts. A DEBUG other than 0 overrides both the agreement and the zone,
            // but not an unreadable answer.
            const auto agreed = readCountedTextFile(*files_, kAgreeFile);
            if (agreed && toInteger(ConsentValue{*agreed}) != 0 && DEBUG == 0) return;
            const auto answer = readEuZoneAnswer(r.body);
            if (!answer) return;
            if (!answer->inZone && DEBUG == 0) return;
            // hideBar may have cleared show_EUbar since the request was sent.
            if (!show_EUbar || !root_ || !bar_) return;
            ++euBarShows_;
            bar_->show(*root_, barHeight_, answer->message, answer->learnMore, answer->learnMoreLink,
                       answer->okayButton.empty() ? "Okay" : answer->okayButton);
        },
        requests_);
}

void PrivacyPolicy::show(engine::DisplayObject& dsp) { page_->show(dsp); }
void PrivacyPolicy::hide() { page_->hide(); }
void PrivacyPolicy::disposeScrolling() { page_->disposeScrolling(); }
void PrivacyPolicy::disposeLoading() { page_->disposeLoading(); }

// Clearing the flag also keeps an EU zone answer still on its way from bringing the bar back.
void PrivacyPolicy::hideBar() {
    show_EUbar = false;
    if (bar_) bar_->hide();
}

// The page opens first and whatever the address is; the address matters only for the notice sent
// after it.
void PrivacyPolicy::learnMore(const std::string& address) {
    if (root_) page_->show(*root_);
    // The notice is sent only to web addresses; its answer is not used.
    if (!platform::isOpenableUrl(address)) {
        consentDebug("[errorLEAR_MORE_CLICK]: not a web address");
        return;
    }
    ctx_.http.get(
        address,
        [address](const platform::HttpResult& r) {
            consentDebug(r.ok ? "[LEAR_MORE_CLICK]:" + address
                              : "[errorLEAR_MORE_CLICK]:GET " + address + " (" + r.describe() + ")");
        },
        requests_);
}

// EUzone reads this file back as an integer, and any value but 0 keeps the bar away.
void PrivacyPolicy::saveAgree() { writeCountedTextFile(*files_, kAgreeFile, "1"); }

// The returned pointer carries no ownership; don't keep it beyond the life of the manager.
engine::MovieClip* PrivacyPolicy::btnMainPrivacy() const {
    return display_ ? display_->mainButton(false).get() : nullptr;
}

engine::MovieClip* PrivacyPolicy::btnMainConsent() const {
    return display_ ? display_->mainButton(true).get() : nullptr;
}

}  // namespace lullen::game
