/*
 * Sets up a rating service with its stage dialog, feeds it launches and events, and turns its "did
 * rate" callback into an event for listeners. The constructor stops early where the service is
 * unsupported; the calls that act on the service then do nothing, because they test the flag set
 * at the constructor's end. Texts are resolved at construction and again before each requested
 * showing. The configured controller is reachable through a slot in the run's registry, which the
 * destructor empties.
 */
#include "game/ads/RateBoxExample.h"
#include "game/parentgate/RunLinks.h"

#include <cstdio>

#include "engine/runtime/Runtime.h"
#include "game/ads/AdPlatform.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/TextCase.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {

// The match is exact and case-sensitive: "google" selects Google Play, while "Google" or an empty
// setting falls through to Unknown.
platform::InstallSource installSourceOf(const std::string& store) {
    if (store == "google") return platform::InstallSource::GooglePlay;
    if (store == "amazon") return platform::InstallSource::Amazon;
    if (store == "appstore") return platform::InstallSource::AppStore;
    return platform::InstallSource::Unknown;
}

}  // namespace

namespace {
// The run's configured controller, an entry of the run's registry; cleared when the controller goes.
struct RateBoxInstance {
    RateBoxExample* controller = nullptr;
};
}  // namespace

// Returns the slot itself by reference, so the constructor can register the controller by
// assigning through it.
RateBoxExample*& RateBoxExample::ins() { return RunRegistry::current().get<RateBoxInstance>().controller; }

RateBoxExample::RateBoxExample(GameContext& ctx, std::optional<std::string> appId, std::string titleLabel,
                               std::string messageCustom, std::string labelRateNow, std::string askMeLater,
                               std::string neverAskAgain, int numberBeforeRating, int numberTimeAfterTriggerEvent,
                               int numberDayBeforeRating, int numberDayBeforeRatingAskAgain)
    : dialog_(std::make_unique<StageRatingDialog>(ctx.runtime)),
      fallbacks_{std::move(titleLabel), std::move(messageCustom), std::move(labelRateNow), std::move(askMeLater),
                 std::move(neverAskAgain)} {
    platform::LocalRatingOptions o;
    o.supported = localAdsEnabled(ctx);
    o.installSource = installSourceOf(ctx.options.installStore);
    o.storePageUrl = ctx.options.storePageUrl;
    o.defaultAppId = ctx.device.applicationId;
    service_ = std::make_unique<platform::LocalRatingService>(ctx.store, *dialog_, runUrlOpener(ctx), o);
    // Leaving here keeps the flag false and the slot untouched, yet the service object exists, so
    // field() can still read its counters.
    if (!service_->isSupported()) {
        log("RateBox is not supported on this platform (not android or ios!)");
        return;
    }
    // Every store registers the id with one of the service's two implementations; here both are the same.
    service_->setAppId(appId.value_or(""));
    service_->setAutoPrompt(false);
    // With the default of 2, construction reports the first launch and a later activation the
    // second.
    service_->setLaunchesUntilPrompt(numberBeforeRating);
    service_->setDaysUntilPrompt(numberDayBeforeRating);
    service_->setDaysBeforeReminding(numberDayBeforeRatingAskAgain);
    service_->setSignificantEventsUntilPrompt(numberTimeAfterTriggerEvent);
    readTexts();
    // The callbacks capture this object, which owns the service holding them; only a rating is
    // passed on as an event, the other outcomes are just logged.
    platform::RatingListener l;
    l.userDidRate = [this] {
        log("User did rate!");
        dispatch(DID_RATE);
    };
    l.userDeclined = [this] { log("user declined to rate."); };
    l.userNeverRate = [this] { log("user will never rate!"); };
    l.dialogDisplayed = [this] { log("Prompt is showing"); };
    service_->setListener(std::move(l));
    // The app's start is its first activation; every later one counts as a launch too.
    service_->appLaunched();
    ctx.runtime.lifecycle().addEventListener(
        events::Activate, [this](Event&) { service_->appLaunched(); }, scope_);
    // Set last, so the guarded methods act only on a fully set up service. A second configured
    // controller takes over the slot from the first.
    configured_ = true;
    ins() = this;
}

RateBoxExample::~RateBoxExample() {
    // Clears the slot only if it still points here; a newer controller that has replaced this one
    // stays registered.
    auto* slot = RunRegistry::current().find<RateBoxInstance>();
    if (slot && slot->controller == this) slot->controller = nullptr;
}

void RateBoxExample::readTexts() {
    // Texts from the game's shared string set, read again before every showing so that a language picked
    // since reaches the dialog; an empty translation takes the fallback; the first letter is raised and
    // the rest left as it is.
    auto& loc = LocalizationGAMETITLE::INS();
    // A missing key and an empty translation are treated alike: without a text for IDS_TR_NOT_NOW,
    // the default fallback "Not Now" is used.
    auto text = [&loc](const char* key, const std::string& fallback) {
        auto t = loc.getTxt(key);
        std::string s = t && !t->empty() ? *t : fallback;
        return raiseFirstLetters(s, false, loc.caseLocale());
    };
    // The indices follow the order in which the constructor fills the fallbacks: title, message,
    // rate, later, never. Changing one order means changing the other.
    Title = text("IDS_TR_RATE_US", fallbacks_[0]);
    Message = text("IDS_TR_RATE_AND_COMMENT", fallbacks_[1]);
    LabelRate = text("IDS_TR_RATE_NOW", fallbacks_[2]);
    AskMeLater = text("IDS_TR_NOT_NOW", fallbacks_[3]);
    NeverAskAgain = text("IDS_TR_DO_NOT_ASK_AGAIN", fallbacks_[4]);
    service_->setTexts({Title, Message, LabelRate, AskMeLater, NeverAskAgain});
}

void RateBoxExample::log(const std::string& message) const { platform::logPrintf("[RateBox] %s\n", message.c_str()); }

void RateBoxExample::setAutoPrompt(bool on) {
    if (configured_) service_->setAutoPrompt(on);
}

// The flag is tested first, so an unsupported platform answers false without asking the service.
bool RateBoxExample::areRatingConditionsMet() const { return configured_ && service_->areConditionsMet(); }

void RateBoxExample::incrementEventCounter() {
    if (!configured_) return;
    service_->incrementSignificantEvents();
    log("incremented event count.");
}

void RateBoxExample::showRatingDialog() {
    if (!configured_) return;
    log("Showing dialog...");
    // Must come before the showing, since the service displays the texts last handed to it.
    readTexts();
    service_->showRatingDialog();  // the local service has no in-app review sheet
}

void RateBoxExample::ratingToStore() {
    if (configured_) service_->openStorePage();
}

void RateBoxExample::resetRateBox() {
    if (!configured_) return;
    service_->resetCounters();
    log("Reset.");
}

// Counters are returned as doubles. Names are matched exactly, and an unknown one gives nullopt,
// which differs from a known field that is false or zero.
std::optional<ScenarioValue> RateBoxExample::field(const std::string& name) const {
    if (name == "configured") return configured_;
    if (name == "launches") return double(service_->launches());
    if (name == "events") return double(service_->events());
    if (name == "neverAsk") return service_->neverAsk();
    if (name == "conditionsMet") return areRatingConditionsMet();
    if (name == "Title") return Title;
    if (name == "Message") return Message;
    if (name == "LabelRate") return LabelRate;
    if (name == "AskMeLater") return AskMeLater;
    if (name == "NeverAskAgain") return NeverAskAgain;
    return std::nullopt;
}

}  // namespace lullen::game
