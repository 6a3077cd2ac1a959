/*
 * Runs the game's document as a timeline of frame scripts: frame 1 sets up the services and the
 * preloader, frame 2 wires the menu, and frame 3 builds the level that lev_ names. Frame 4
 * forwards to the game page. Level changes happen behind a curtain, except at level 4, which takes
 * the player out through an advert break. Around adverts and promotion clicks the code mutes the
 * sound and raises flags that LeaveUi reads, so that an expected trip out of the app does not
 * bring up the resume panel.
 */
#include "game/shell/Mainclass.h"

#include <cmath>
#include <cstdio>

#include "engine/display/PathLookup.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/ads/AdMobAsV3.h"
#include "game/ads/ChartboostAs.h"
#include "game/ads/RateBoxExample.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/localization/McComboBox.h"
#include "game/localization/SqliteLanguageStore.h"
#include "game/orbicast/OrbiCast.h"
#include "game/privacy/BootUp.h"
#include "game/privacy/ConsentLanguage.h"
#include "game/run/GameContext.h"
#include "game/shell/LeaveUi.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr Point kCurtainDown{662, 354};
constexpr double kCurtainUpY = -993.75;
constexpr Point kBurstAt{632, 368};
constexpr Point kBurstParked{-624, 626};
// removefun() does nothing once lev_ is above this: 16 is still built, 17 is ignored.
constexpr int kHighestLevel = 16;
// The more-games button's place on the menu, as the document places it.
constexpr Point kMoreOnMenu{104, 62};
}  // namespace

Mainclass::Mainclass(GameContext& ctx) : ctx_(ctx) {
    platform::MixerConfig mc;
    auto* rt = &ctx_.runtime;
    // With a manual clock the mixer takes its time from the runtime, so sound and game advance
    // together.
    if (rt->clock().isManual()) mc.clockMs = [rt] { return rt->clock().nowMs(); };
    // Opening the output takes milliseconds (much more when a driver probes for devices); the first frame
    // does not wait for it, and the sounds asked for before it start once it opens.
    mc.openLater = true;
    sound_ = std::make_unique<SoundManager>(
        mc, std::vector<std::filesystem::path>{ctx_.assetsDir / "sounds", ctx_.soundsDir},
        [this] { return currentFrame() == 1; });
    // If the first frame is already out, waiting for its event could leave the output closed, so
    // it is opened at once.
    if (rt->firstFrameShown())
        sound_->openOutput();
    else
        rt->lifecycle().addEventListener(
            events::FirstFrameShown, [this](Event&) { sound_->openOutput(); }, scope(), ListenOptions{.once = true});
    addFrameScript(1, [this] { boot(); });
    addFrameScript(2, [this] { menu(); });
    addFrameScript(3, [this] { gamePage(); });
    addFrameScript(4, [this] { gotoAndStop("gamepage"); });
}

// LeaveUi holds a plain reference to this document and calls it from its lifecycle listeners, so
// it must not go on listening after this object is gone.
Mainclass::~Mainclass() {
    // The dialog may be on the stage, which outlives the document: it leaves while the document still answers.
    if (leaveui_) leaveui_->dispose();
}

template <class T>
std::shared_ptr<T> Mainclass::partOf(const std::string& path) const {
    return findByPath<T>(*this, path);
}

// These accessors return a bare pointer taken from a temporary shared_ptr. It is good only while
// something else, such as the display tree, owns the clip, so look it up again rather than store
// it. A part that is not found gives null.
MovieClip* Mainclass::dis_screen() { return partOf("dis_screen").get(); }
MovieClip* Mainclass::dis_screen1() { return partOf("dis_screen1").get(); }
MovieClip* Mainclass::cont_mc() { return partOf("cont_mc").get(); }
DisplayObject* Mainclass::moreGamesButton() { return partOf<DisplayObject>("more_btn").get(); }

// Does nothing before boot() has made LOC_ or when the field is null, so callers can pass a
// lookup's result unchecked.
void Mainclass::locText(const std::shared_ptr<TextField>& field, const std::string& key, int maxLine, bool setY,
                        const std::string& toCase) {
    if (LOC_ && field) LOC_->locText(field, key, maxLine, setY, toCase);
}

// --- boot and preloader ------------------------------------------------------------------------

void Mainclass::boot() {
    // Prepared to run more than once: services sit behind null checks and are made a single time,
    // while the preloader's timers, counters and flags start afresh on each run.
    stop();
    auto& rt = ctx_.runtime;
    gate_ = BootUp::init(ctx_);
    // The gate may already be a child from an earlier run and is then left where it is.
    if (gate_ && gate_->parent() != this) addChild(gate_);
    if (!LOC_) {
        LocalizationEnvironment env;
        env.store = std::make_shared<SqliteLanguageStore>(ctx_.store);
        env.makePicker = McComboBox::maker(ctx_.runtime.library());
        env.deviceLanguage = ctx_.device.languageCode;
        env.assetsRoot = ctx_.assetsDir;
        LOC_ = std::make_unique<LocalizationGAMETITLE>(env);
        // The grown-ups' screens (consent popups, privacy page) are asked for in the language shown.
        setConsentLanguageSource([this] {
            // An empty string stands for "no current language".
            const LocLanguage* lang = LOC_ ? LOC_->currentLanguage() : nullptr;
            return lang ? lang->iconLabel : std::string();
        });
    }
    const Options& s = ctx_.options;
    if (!adMob_) {
        adMob_ = std::make_unique<AdMobAsV3>(ctx_, s.admobAndroidBanner, s.admobAndroidInterstitial, "", "", 1280, 768,
                                             false, false, true);
    } else if (adMob_->isSupported()) {
        // On a later run the manager is kept and just its current advert is dropped.
        adMob_->destroyAd();
    }
    OrbiCast::init(ctx_, s.gameKey);
    // The promotion client's events, each logged and then handled, ahead of other listeners.
    auto onPromo = [this](const char* type, void (Mainclass::*handle)()) {
        OrbiCast::DISPACHER().addEventListener(
            type,
            [this, handle](Event& e) {
                platform::logPrintf(" +[EVENT]:%s\n", e.type().c_str());
                (this->*handle)();
            },
            scope(), ListenOptions{false, 10});
    };
    // A banner click and a more-games click share one handler, since both announce that the player
    // is about to leave the app.
    onPromo(OrbiCast::MOREAPPS_CLICKED, &Mainclass::orbMoreAppsClicked);
    onPromo(OrbiCast::BANNER_CLICKED, &Mainclass::orbMoreAppsClicked);
    onPromo(OrbiCast::MOREAPPS_DISMISSED, &Mainclass::orbMoreAppsDismissed);
    OrbiCastOutClick_ = false;
    // The rating box exists only where adverts are supported, and the menu's visit count is reset
    // along with its creation. Code that uses rateBox_ has to allow for null.
    if (adMob_->isSupported() && !rateBox_) {
        countPlay_ = 0;
        if (ctx_.device.manufacturer.find("Android") != std::string::npos) {
            platform::logPrintf("[rating] android enabled\n");
            rateBox_ = std::make_unique<RateBoxExample>(ctx_);
        } else {
            rateBox_ = std::make_unique<RateBoxExample>(ctx_, "");
            rateBox_->enableInlineStoreView();
        }
    }
    chartBoostInterstitial_ = false;
    if (!chartboostCl_) {
        chartboostCl_ = std::make_unique<ChartboostAs>(ctx_, s.chartboostAppId, s.chartboostSignature,
                                                       "_IOS_APP_ID_HERE", "_IOS_SIG_ID_HERE", *this);
        chartboostCl_->addEventListener(
            ChartboostAs::INIT_READY,
            [this](Event&) {
                platform::logPrintf("chartboost ready\n");
                chartBoost_ = chartboostCl_->getChartboostInstance();
            },
            scope(), ListenOptions{.once = true});
    }
    // The preloader.
    preloaderTick_.cancel();
    // A timer left from an earlier run would add to the new count or start the game too soon.
    intervalWaitLoadGame_.cancel();
    timerPreloader_.cancel();
    frameLoaded_ = 0;
    totalFrameToLoad_ = 0;
    percentage_ = 0;
    // These seconds are measured twice: by timerPreloader_ from now on, and by the bar in frames
    // counted once the consent gate has settled. doLoadGame() needs both to be over, so a long
    // stay in the consent popups does not shorten the bar.
    delaycount_ = 5;
    if (auto t = partOf<TextField>("bar_content.Loader_txt")) t->setText("");
    if (auto b = partOf<DisplayObject>("bar_content.loadbar.bar")) b->setScaleX(0);
    interstitialSkip_ = 0;
    // While this is set, LeaveUi::deactivated() neither mutes the game nor raises the resume
    // panel.
    preloaderActive_ = true;
    preloaderTick_ = rt.timers().everyFrame([this] { progressing(); }, scope(), [this] { return bootSettled(); });
    timerPreloader_ = rt.timers().after(
        delaycount_ * 1000.0, [this] { startGamePreloader(); }, scope());
    if (!leaveui_) leaveui_ = LeaveUi::create(rt, *this);
    locText(partOf<TextField>("bar_content.loading"), "IDS_TR_LOADING", 1, true, "caseUp");
    locText(partOf<TextField>("bar_content.wait"), "IDS_TR_PLEASE_WAIT", 1, true, "caseNo");
    if (auto bar = partOf("bar_content")) bar->gotoAndStop(2);
    if (ctx_.options.startLevel > 0) startOnLevel(ctx_.options.startLevel);
}

void Mainclass::startOnLevel(int n) {
    // Straight to a level (for testing): the services exist, the preloader and the menu are skipped. The
    // level waits on the boot frame, under the consent popups, until the gate has settled, so that the
    // settings button, the adverts and the promotion client are set up from the decision as in play.
    preloaderTick_.cancel();
    timerPreloader_.cancel();
    preloaderActive_ = false;
    // Set as startGamePreloader() would set it, because the timer that calls that method has just
    // been cancelled.
    interstitialSkip_ = 1;
    lev_ = n;
    // The wait reuses the preloader's handle, so another boot() cancels it too.
    preloaderTick_ = ctx_.runtime.timers().everyFrame(
        [this] {
            if (currentFrame() != 1 || !BootUp::instance().isInit()) return;
            preloaderTick_.cancel();
            OrbiCast::initByEvent();  // as the preloader's first tick starts it
            gotoAndStop("gamepage");
        },
        scope(), [this] { return bootSettled(); });
}

// The same conditions that progressing() checks first, in a form that does not throw. A failure
// counts as settled, which leaves it to progressing() to meet the exception and log it.
bool Mainclass::bootSettled() const {
    try {
        return currentFrame() == 1 && BootUp::instance().isInit();
    } catch (const std::exception&) {
        return true;  // the tick reports what failed
    }
}

// End of the minimum delay: from here a trip to the background brings up the resume panel again,
// and doLoadGame() may go ahead.
void Mainclass::startGamePreloader() {
    preloaderActive_ = false;
    interstitialSkip_ = 1;
}

void Mainclass::progressing() {
    if (currentFrame() != 1) return;
    try {
        // Frames spent waiting for the consent gate are not counted, so the bar stays at 0 until
        // then.
        if (!BootUp::instance().isInit()) return;
        OrbiCast::initByEvent();
        // At 30 frames a second and 5 seconds the total is 150. Frame 75 gives 0.5 and shows 50%;
        // frame 149 gives 0.993 and is floored to 99%, so 100 is reached only on the full count.
        totalFrameToLoad_ = stage() ? stage()->frameRate() * delaycount_ : 30.0 * delaycount_;
        ++frameLoaded_;
        percentage_ = frameLoaded_ / totalFrameToLoad_;
        int whole = static_cast<int>(std::floor(percentage_ * 100));
        if (auto t = partOf<TextField>("bar_content.Loader_txt")) t->setText(std::to_string(whole) + "%");
        if (auto b = partOf<DisplayObject>("bar_content.loadbar.bar")) b->setScaleX(percentage_);
        if (whole >= 100) {
            preloaderTick_.cancel();
            // The full bar does not start the game itself; it hands over to a check repeated once
            // a second.
            intervalWaitLoadGame_ = ctx_.runtime.timers().every(
                1000, [this] { doLoadGame(); }, scope());
        }
    } catch (const std::exception& e) {
        // A failing tick is tried again on the next frame.
        platform::logPrintf("[preloader] tick failed: %s\n", e.what());
    }
}

void Mainclass::doLoadGame() {
    // When one of these holds, the interval keeps running and asks again a second later, so the
    // menu does not start behind the resume panel or in the background. Otherwise play() lets the
    // timeline run on to frame 2.
    if (!interstitialSkip_ || leaveui_->resumeOn() || leaveui_->backgroundMode()) return;
    preloaderActive_ = false;
    intervalWaitLoadGame_.cancel();
    play();
}

// --- menu ----------------------------------------------------------------------------------------

void Mainclass::menu() {
    stop();
    ctx_.runtime.timers().nextFrame([this] { initC(); }, scope());
    if (adMob_->isSupported() && rateBox_) {
        // The conditions are tested before this visit is added to the event counter, so the
        // present visit does not count towards them.
        if (rateBox_->areRatingConditionsMet() && !rateBox_->didRateCurrentVersion()) rateBox_->showRatingDialog();
        rateBox_->incrementEventCounter();
    }
    ++countPlay_;
    // The button comes here from wherever the last game page put it, and answers on the first visit too.
    if (auto more = partOf("more_btn")) {
        more->setPosition(kMoreOnMenu.x, kMoreOnMenu.y);
        more->setVisible(true);
    }
    attachMoreButton();
    // On the first visit countPlay_ is 1 and the button is hidden; from the second on it shows
    // unless this version has been rated. Without a rating box its visibility is left alone.
    if (rateBox_)
        if (auto r = partOf<DisplayObject>("rateus_btn"))
            r->setVisible(countPlay_ > 1 && !rateBox_->didRateCurrentVersion());
}

void Mainclass::initC() {
    if (auto play = partOf("play_btn")) {
        // The menu can be entered again, and without this cancel an old listener on the same
        // button would make one press start the game twice.
        playPress_.cancel();
        play->setButtonMode(true);
        playPress_ = play->addEventListener(
            events::MouseDown, [this](Event&) { playfun(); }, scope());
    }
    attachSoundButtons();
    sound_->menuStartMusic();
}

void Mainclass::attachMoreButton() {
    auto more = partOf("more_btn");
    // Both the menu and the game page call this. A listener that is still active is kept, so one
    // click does not open the window twice.
    if (!more || moreClick_.active()) return;
    more->setButtonMode(true);
    moreClick_ = more->addEventListener(
        events::Click, [this](Event& e) { btnLinkHandler(e); }, scope());
}

// Called for the menu and for each level built, so the old listeners go before new ones are added.
// Two listeners on one button would handle a single press twice and could undo the toggle.
void Mainclass::attachSoundButtons() {
    sound_->setMusicButton(partOf("mute_mc"));
    sound_->setSoundButton(partOf("sound_mc"));
    if (auto m = partOf("mute_mc")) {
        musicPress_.cancel();
        m->setButtonMode(true);
        musicPress_ = m->addEventListener(
            events::MouseDown, [this](Event&) { sound_->pressMusicButton(); }, scope());
    }
    if (auto s = partOf("sound_mc")) {
        soundPress_.cancel();
        s->setButtonMode(true);
        soundPress_ = s->addEventListener(
            events::MouseDown, [this](Event&) { sound_->pressSoundButton(); }, scope());
    }
}

// Without adverts level 1 starts at once. With them the start waits for playHd(), and
// preloaderActive_ keeps the resume panel from coming up while the advert holds the foreground.
void Mainclass::playfun() {
    if (adMob_->isSupported()) {
        activateSound(false);
        preloaderActive_ = true;
        adWaitDismissed_ = adMob_->addEventListener(
            AdMobAsV3::SCREEN_DISMISSED, [this](Event&) { playHd(); }, scope());
        adWaitFailed_ = adMob_->addEventListener(
            AdMobAsV3::FAILED_LOAD, [this](Event&) { playHd(); }, scope());
        // Asked for after both listeners are in place, so even an answer given during this call is
        // heard.
        adMob_->showInterstitialAd(true);
        return;
    }
    lev_ = 1;
    gotoAndStop("gamepage");
}

void Mainclass::playHd() {
    // The first of the two events wins; the other one finds nobody listening.
    adWaitDismissed_.cancel();
    adWaitFailed_.cancel();
    preloaderActive_ = false;
    activateSound(true);
    lev_ = 1;
    gotoAndStop("gamepage");
}

// --- game page and levels ------------------------------------------------------------------------

void Mainclass::gamePage() {
    if (auto b = partOf<DisplayObject>("blast_mc")) b->setVisible(false);
    initFun();
}

// Builds the page for the current lev_. Callers dispose of the previous level first, because
// bgClip_ is simply overwritten here.
void Mainclass::initFun() {
    if (auto d = dis_screen()) d->setVisible(false);
    if (auto d = dis_screen1()) d->setVisible(false);
    if (auto more = partOf("more_btn")) {
        // The button is hidden up to level 5. Level 6 puts it at 809, 66 and level 8 at 334, 66,
        // while level 7 and those from 9 on use 94, 57.
        Point at = lev_ == 6 ? Point{809, 66} : lev_ == 8 ? Point{334, 66} : Point{94, 57};
        more->setPosition(at.x, at.y);
        more->setVisible(lev_ >= 6);
    }
    attachMoreButton();
    bgClip_ = createLevel(lev_);
    if (bgClip_)
        if (auto c = cont_mc()) c->addChild(bgClip_);
    attachSoundButtons();
    sound_->gamePageSetup();
}

std::shared_ptr<MovieClip> Mainclass::createLevel(int n) {
    // Levels are the classes "Lullen.level" + number; the library knows them by their short name.
    std::string qualified = "Lullen.level" + std::to_string(n);
    // For n = 3 the qualified name is "Lullen.level3" and the part after the dot, "level3", is
    // looked up. An unknown class is logged and gives null, which leaves the page without a level.
    std::string className = qualified.substr(qualified.find('.') + 1);
    auto& lib = ctx_.runtime.library();
    if (!lib.hasClass(className)) {
        platform::logPrintf("[host] no level class \"%s\"\n", qualified.c_str());
        return nullptr;
    }
    auto level = lib.create(className);
    if (level) level->setName("level");
    return level;
}

// Time is in seconds here, unlike the timers' milliseconds. Without a curtain `done` is called
// straight away, so a level change that hangs on it still takes place.
void Mainclass::curtainTo(double y, double seconds, std::function<void()> done) {
    auto curtain = partOf<DisplayObject>("screen_mc");
    if (!curtain) {
        if (done) done();
        return;
    }
    ctx_.runtime.tweens().to(curtain, seconds, {{TweenProp::X, kCurtainDown.x}, {TweenProp::Y, y}}, std::move(done),
                             Ease::EaseOut, scope());
}

// Replaces the running level with the one lev_ names; lev_ is not advanced here, so it must
// already hold the new number. Level 4 goes through loadfun() and its advert instead of the
// curtain.
void Mainclass::removefun() {
    if (lev_ > kHighestLevel) return;
    if (lev_ == 4) {
        loadfun();
        return;
    }
    // The swap waits until the curtain is down, so the player does not see the page being rebuilt.
    // The curtain takes 0.5 s to fall, rests 0.5 s after the swap and rises in 1 s.
    curtainTo(kCurtainDown.y, 0.5, [this] {
        if (bgClip_) {
            bgClip_->dispose();
            bgClip_.reset();
        }
        initFun();
        ctx_.runtime.timers().after(
            500, [this] { curtainTo(kCurtainUpY, 1.0, nullptr); }, scope());
    });
}

void Mainclass::loadfun() {
    // The old level is taken down before the advert, so it does not go on running underneath.
    if (bgClip_) {
        bgClip_->dispose();
        bgClip_.reset();
    }
    if (adMob_->isSupported()) {
        activateSound(false);
        preloaderActive_ = true;
        adMob_->setVisibility(false);
        // As in playfun(), the listeners come before the request, and whichever answer arrives
        // first continues in adLoadClose().
        adWaitDismissed_ = adMob_->addEventListener(
            AdMobAsV3::SCREEN_DISMISSED, [this](Event&) { adLoadClose(); }, scope());
        adWaitFailed_ = adMob_->addEventListener(
            AdMobAsV3::FAILED_LOAD, [this](Event&) { adLoadClose(); }, scope());
        adMob_->showInterstitialAd(true);
        return;
    }
    gotoAndStop("levelup1");
}

void Mainclass::adLoadClose() {
    adWaitDismissed_.cancel();
    adWaitFailed_.cancel();
    gotoAndStop("levelup1");
    preloaderActive_ = false;
    adMob_->setVisibility(true);
    // An answer that comes as the player returns finds the resume panel up; its tap brings the sound back.
    if (!leaveui_->resumeOn()) activateSound(true);
}

// The same fall and rise as in removefun(), but the level behind the curtain is left as it is.
void Mainclass::screenFun() {
    curtainTo(kCurtainDown.y, 0.5, [this] {
        ctx_.runtime.timers().after(
            500, [this] { curtainTo(kCurtainUpY, 1.0, nullptr); }, scope());
    });
}

void Mainclass::blastFun() {
    auto blast = partOf("blast_mc");
    // Frame 1 is the idle state. A burst that is already playing is not restarted, and
    // stopblastFun() has to bring the clip back to frame 1 before the next one can start.
    if (!blast || blast->currentFrame() != 1) return;
    playSound("starmc");
    blast->setVisible(true);
    blast->setPosition(kBurstAt.x, kBurstAt.y);
    raiseToTop(blast.get());
    blast->gotoAndPlay(2);
}

void Mainclass::stopblastFun() {
    auto blast = partOf("blast_mc");
    if (!blast) return;
    // Parked at a negative x rather than hidden; blastFun() sets the position again for the next
    // burst.
    blast->setPosition(kBurstParked.x, kBurstParked.y);
    blast->gotoAndStop(1);
}

void Mainclass::overFun(Event& e) {
    // The target is the object the listener was added to, not a part inside it, so the whole
    // button glows. A target that is not a display object is ignored.
    if (auto* o = dynamic_cast<DisplayObject*>(e.currentTarget())) {
        GlowFilter glow;
        glow.color = 0xFFFFFF;
        glow.alpha = 1;
        glow.blurX = glow.blurY = 5;
        glow.strength = 4;
        glow.quality = 4;
        o->setFilters({glow});
    }
}

void Mainclass::outFun(Event& e) {
    // Clears the whole filter list, so a filter the object had before overFun() does not come
    // back.
    if (auto* o = dynamic_cast<DisplayObject*>(e.currentTarget())) o->setFilters({});
}

void Mainclass::goToStartPage() {
    // The start page has no level container: the level goes with it. It is disposed now, but kept in
    // memory until the next frame, since the call comes from one of its own buttons.
    if (bgClip_) {
        bgClip_->dispose();
        // Moving the pointer into the empty callback empties bgClip_ at once and leaves the
        // callback holding the level until it has run on the next frame.
        ctx_.runtime.timers().nextFrame([gone = std::move(bgClip_)] {}, scope());
    }
    gotoAndStop("startpage");
}

void Mainclass::btnLinkHandler(Event& e) {
    e.stopImmediatePropagation();
    // The ad banner comes back when the more-games window is dismissed, in orbMoreAppsDismissed().
    adMob_->setVisibility(false);
    OrbiCast::showMoreGamesApp(this);
}

// --- promotion events ---------------------------------------------------------------------------

void Mainclass::orbMoreAppsClicked() {
    OrbiCastOutClick_ = true;
    activateSound(false);
    // Announces the coming trip to the background: LeaveUi::deactivated() skips the resume panel
    // once and clears the flag.
    chartBoostInterstitial_ = true;
    // A second click before the app is left replaces the earlier wait, so one return is handled
    // once.
    activateWait_.cancel();
    activateWait_ = ctx_.runtime.lifecycle().addEventListener(
        events::Activate, [this](Event&) { orbicastOnActivate(); }, scope());
}

void Mainclass::orbicastOnActivate() {
    activateWait_.cancel();
    if (OrbiCastOutClick_) {
        // With the resume panel up the sound stays off, and the player's tap turns it on through
        // LeaveUi::resume().
        if (!leaveui_->resumeOn()) activateSound(true);
        OrbiCastOutClick_ = false;
    }
}

void Mainclass::orbMoreAppsDismissed() {
    // The flag lets either the app's return or this dismissal settle the click, whichever comes
    // first. If the return came first, the sound is not touched again here, while the ad banner is
    // restored in both cases.
    if (OrbiCastOutClick_) {
        activateSound(true);
        OrbiCastOutClick_ = false;
    }
    adMob_->setVisibility(true);
}

// Reads the document's state by name, with whole numbers given as double. An unknown name yields
// nullopt, which differs from the empty ScenarioValue that "bgClip" gives when there is no level.
std::optional<ScenarioValue> Mainclass::field(const std::string& name) {
    if (name == "lev") return double(lev_);
    if (name == "countPlay") return double(countPlay_);
    if (name == "preloaderActive") return preloaderActive_;
    if (name == "chartBoostInterstitial") return chartBoostInterstitial_;
    if (name == "OrbiCastOutClick") return OrbiCastOutClick_;
    if (name == "wtVar") return sound_->wtVar;
    if (name == "sou") return sound_->sou;
    if (name == "muteVar") return sound_->muteVar;
    if (name == "mcv") return sound_->mcv;
    if (name == "percentage") return percentage_;
    if (name == "frameLoaded") return double(frameLoaded_);
    if (name == "interstitialSkip") return double(interstitialSkip_);
    if (name == "delaycount") return double(delaycount_);
    if (name == "bgClip")
        return bgClip_ ? ScenarioValue{bgClip_->definition() ? bgClip_->definition()->className : "?"}
                       : ScenarioValue{};
    if (name == "consentInit") return BootUp::instance().isInit();
    // Before boot() has made the dialog, its three entries read as false.
    if (name == "resumeOn") return leaveui_ && leaveui_->resumeOn();
    if (name == "backgroundMode") return leaveui_ && leaveui_->backgroundMode();
    if (name == "leaveuiShown") return leaveui_ && leaveui_->parent() && leaveui_->visible();
    return std::nullopt;
}

}  // namespace lullen::game
