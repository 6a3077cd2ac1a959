/*
 * Carries the boot gate from the advertising identifier to the consent decision. The constructor
 * listens for the identifier and then asks for it; the answer is noted, and on a later frame, once
 * the gate has a parent, the privacy manager is configured and started. Either a stored agreement
 * or the manager's forms-closed callback then leads to allFormsClosed(), which settles the
 * interest flag, asks for the server report and dispatches CONSENT_ACQUIRE. The gate itself sits
 * in the run's registry, so init() must come before instance().
 */
#include "game/privacy/BootUp.h"

#include <stdexcept>

#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "game/privacy/AdId.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/InitOnlyConstruction.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

namespace {

// The run's gate, an entry of the run's registry.
struct GateClassState {
    std::shared_ptr<BootUp> gate;
    InitOnlyConstruction construction;
    ~GateClassState() {
        if (gate) gate->scope().cancelAll();  // nothing the gate started outlives its run
    }
};
GateClassState& gateState() { return RunRegistry::current().get<GateClassState>(); }

constexpr const char* kLoggedValues[] = {"int_iba",         "int_age",           "str_country",        "int_agree",
                                         "int_coppa",       "int_coppa_eu",      "int_parental_check", "int_callback",
                                         "int_btn_consent", "str_content_rating"};

}  // namespace

struct BootUp::Impl {
    BootUp& gate;
    GameContext& ctx;
    bool isInit = false;
    // Holds true until the first closing derives it from int_iba, so the answer means something
    // only once the gate has closed.
    bool isIBA = true;
    bool firstClosing = true;
    bool trackingLimited = false;
    bool managerStarted = false;
    std::optional<std::string> advertiserId;
    engine::Handle idfaHandle;
    Impl(BootUp& g, GameContext& c) : gate(g), ctx(c) {}

    PrivacyPolicy& manager() { return PrivacyPolicy::INS(ctx); }

    // Null when the gate has no parent, the parent has no such child, or the child is not a movie
    // clip; callers test for it.
    engine::MovieClip* barContent() {
        auto* host = gate.parent();
        return host ? dynamic_cast<engine::MovieClip*>(host->getChildByName("bar_content").get()) : nullptr;
    }

    // Names only: the table holds the child's age and country, which never go into a log.
    void logValues() {
        consentDebug("==================================================");
        for (const char* name : kLoggedValues)
            consentDebug(std::string(name) + (isUnset(manager().getGlobalValue(name)) ? ": unset" : ": set"));
    }

    // The frame after the identifier arrived: configure and start the manager.
    void startManager() {
        auto* host = gate.parent();
        if (!host) {
            // Not in the host's tree yet: try again on the next frame.
            ctx.runtime.timers().nextFrame([this] { startManager(); }, gate.scope());
            return;
        }
        // Checked after the parent test, so a frame spent waiting for the host does not count as
        // the start, while a repeated identifier event cannot start the manager twice.
        if (managerStarted) return;
        managerStarted = true;
        PrivacyPolicy& pp = manager();
        pp.severStringLoaded = [this] { serverStringLoaded(); };
        pp.allFormsClosedFun = [this] { allFormsClosed(); };
        pp.btnConfigMagnetCorner = true;
        pp.popupSize = 1.19;
        pp.btnConfigSize = 0.75;
        pp.btnConfigBorder = -12;
        pp.init(*host, static_cast<int>(STAGE_WIDTH), static_cast<int>(STAGE_HEIGHT));
        pp.show_EUbar = false;
        const ConsentValue agree = pp.getGlobalValue("int_agree");
        consentDebug("\t\t\t[int_agree]:" + toText(agree));
        // Only the presence of int_agree counts here, not what it says: a stored answer closes the
        // gate at once, and an unset one leaves it waiting for allFormsClosedFun.
        if (!isUnset(agree)) allFormsClosed();
        logValues();
    }

    void serverStringLoaded() {
        consentDebug(" -------[SEVER_STRING_LOADED]:!!!!");
        if (auto* bar = barContent()) bar->setVisible(false);
    }

    // The gate closes: the flag is derived, a due report goes out and everybody is told.
    void allFormsClosed() {
        PrivacyPolicy& pp = manager();
        // Once closed, the gate closes again only at the end of a popup flow (the consent button's popups):
        // a stored script that reaches "game" and the stored agreement close it once at start, not twice.
        if (!firstClosing && !(pp.controller() && pp.controller()->popupsOpen())) return;
        // Undoes serverStringLoaded(), which hid the bar; later closings leave the bar as the game
        // has it.
        if (firstClosing) {
            firstClosing = false;
            if (auto* bar = barContent()) {
                bar->setVisible(true);
                bar->gotoAndStop(1);
            }
        }
        consentDebug("checking value of iba before check : " + toText(pp.getGlobalValue("int_iba")));
        // Must precede the reading of int_iba below: with a stored 1 and limited tracking the
        // value becomes 0, its text is not "1", and isIBA ends up false.
        if (trackingLimited) {
            consentDebug("force int_iba to 0 values because trackingEnable is false in BootUp");
            pp.setGlobalValue("int_iba", std::int32_t{0});
        }
        isIBA = toText(pp.getGlobalValue("int_iba")) == "1";
        pp.makeCallbackToServer(true);
        gate.dispatch(CONSENT_ACQUIRE);
        // Set after the dispatch, so a listener running inside the first CONSENT_ACQUIRE still
        // reads isInit() as false, though isIBA() is already settled.
        isInit = true;
        consentDebug(" +++[CONSENT_ACQUIRE]:!!!!");
        logValues();
    }
};

std::shared_ptr<BootUp> BootUp::init(GameContext& ctx) {
    auto& s = gateState();
    // The registry entry is filled only when the constructor has returned, so instance() still
    // throws for code that runs during construction.
    if (!s.gate) s.gate = s.construction.during([&] { return std::make_shared<BootUp>(Token{}, ctx); });
    return s.gate;
}

BootUp& BootUp::instance() {
    if (!gateState().gate) throw std::logic_error("Call init method first");
    return *gateState().gate;
}

BootUp::BootUp(Token, GameContext& ctx) {
    gateState().construction.enter(gateState().gate != nullptr);
    impl_ = std::make_unique<Impl>(*this, ctx);
    setName("BootUp");
    setRuntime(&ctx.runtime);
    // Joined before AdId::init() below, so an answer that arrives during that call is not missed.
    impl_->idfaHandle = AdId::addEventListener(AdId::IDFA_RECEIVED, [this](engine::Event&) {
        const AdId& adId = AdId::instance();
        consentDebug("[BootUp] identifier: " + adId.presence() +
                     " limit ad tracking: " + (adId.trackingEnabled() ? "true" : "false"));
        impl_->advertiserId = adId.id();
        impl_->trackingLimited = adId.trackingEnabled();
        // By the next frame the host has added the gate to its tree.
        impl_->ctx.runtime.timers().nextFrame([this] { impl_->startManager(); }, scope());
    });
    AdId::init(ctx);
}

BootUp::~BootUp() {
    // This listener sits on the class-wide dispatcher and was not tied to the gate's scope, so it
    // has to be cancelled by hand; its callback uses the gate and impl_.
    if (impl_) impl_->idfaHandle.cancel();
}

bool BootUp::isInit() const { return impl_->isInit; }
bool BootUp::isIBA() const { return impl_->isIBA; }
const std::optional<std::string>& BootUp::advertiserId() const { return impl_->advertiserId; }

// False while there is no manager or the value is unset, so false does not prove that the question
// was answered. isCoppaEU() works the same way on its own value.
bool BootUp::isCoppa() const {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) return false;
    const ConsentValue v = pp->getGlobalValue("int_coppa");
    return !isUnset(v) && toInteger(v) != 0;
}

bool BootUp::isCoppaEU() const {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) return false;
    const ConsentValue v = pp->getGlobalValue("int_coppa_eu");
    return !isUnset(v) && toInteger(v) != 0;
}

std::string BootUp::getContentRating() const {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) return {};
    const ConsentValue v = pp->getGlobalValue("str_content_rating");
    return isUnset(v) ? std::string() : toText(v);
}

// The new clip's parent is `btnT`, which BtnConfig then treats as its anchor: when `btnT` changes
// frame, the button removes its holder again.
void BootUp::addConfigBtn(engine::MovieClip& btnT) {
    auto& lib = impl_->ctx.runtime.library();
    if (!lib.find("BtnConfigMc") && !lib.hasClass("BtnConfigMc")) {
        consentDebug("[BootUp] the settings button is not available yet");
        return;
    }
    if (auto btn = lib.create("BtnConfigMc")) {
        btn->setName("BtnConfigMc");
        btnT.addChild(btn);
    }
}

}  // namespace lullen::game
