#pragma once
// The document: the app's four screens (boot and preloader, menu, game page, the re-entry frame after
// the advert break), the services it owns, the level it hosts, and the host operations levels call.
#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/scenario/ScenarioValue.h"
#include "game/ads/ChartboostAs.h"
#include "game/host/LevelHost.h"
#include "game/shell/LeaveUi.h"
#include "game/shell/SoundManager.h"

namespace lullen::game {

struct GameContext;
class AdMobAsV3;
class RateBoxExample;
class LocalizationGAMETITLE;

/// The class "Mainclass".
class Mainclass : public engine::MovieClip, public LevelHost, public ChartboostHost, public LeaveUiDocument {
public:
    explicit Mainclass(GameContext& ctx);
    // Defined in the .cpp because some services are only forward-declared here, and destroying a
    // `unique_ptr` needs the complete type.
    ~Mainclass() override;

    // --- host state
    int lev() const override { return lev_; }
    void setLev(int n) override { lev_ = n; }
    int countPlay() const { return countPlay_; }
    bool preloaderActive() const override { return preloaderActive_; }
    bool chartBoostInterstitial() const override { return chartBoostInterstitial_; }
    void setChartBoostInterstitial(bool on) override { chartBoostInterstitial_ = on; }
    bool OrbiCastOutClick() const { return OrbiCastOutClick_; }
    double percentage() const { return percentage_; }
    int frameLoaded() const { return frameLoaded_; }
    int interstitialSkip() const { return interstitialSkip_; }
    SoundManager& sound() { return *sound_; }
    LocalizationGAMETITLE& LOC() { return *LOC_; }
    /// The leave dialog (null before the boot has made it).
    LeaveUi* leaveui() { return leaveui_.get(); }
    /// A host field by name, for scenarios (nullopt when there is no such field).
    std::optional<engine::ScenarioValue> field(const std::string& name);

    // --- host operations
    void removefun() override;
    void screenFun() override;
    void blastFun() override;
    void stopblastFun() override;
    void overFun(engine::Event& e) override;
    void outFun(engine::Event& e) override;
    engine::MovieClip* bgClip() override { return bgClip_.get(); }
    engine::MovieClip* dis_screen() override;
    engine::MovieClip* dis_screen1() override;
    engine::MovieClip* cont_mc() override;
    void setDocumentButtonMode(bool on) override { setButtonMode(on); }
    void playSound(const std::string& id) override { sound_->playSound(id); }
    void stopSound() override { sound_->stopSound(); }
    void playSound1(const std::string& id) override { sound_->playSound1(id); }
    void stopSound1() override { sound_->stopSound1(); }
    void playSound3(const std::string& id) override { sound_->playSound3(id); }
    void stopSound3() override { sound_->stopSound3(); }
    void playSound4(const std::string& id) override { sound_->playSound4(id); }
    void stopSound4() override { sound_->stopSound4(); }
    void playSound5(const std::string& id) override { sound_->playSound5(id); }
    void stopSound5() override { sound_->stopSound5(); }
    void commonSnd(const std::string& id) override { sound_->commonSnd(id); }
    void stopCommon() override { sound_->stopCommon(); }
    bool wtVar() const override { return sound_->wtVar; }
    void setWtVar(bool v) override { sound_->wtVar = v; }
    void locText(const std::shared_ptr<engine::TextField>& field, const std::string& key, int maxLine, bool setY,
                 const std::string& toCase) override;
    /// Game sound off or back on.
    void activateSound(bool on) override { sound_->activateSound(on); }
    /// The services the boot made (null before the boot); the second network's wrapper even before it is ready.
    AdMobAsV3* adMob() const { return adMob_.get(); }
    ChartboostAs* chartboostCl() const { return chartboostCl_.get(); }
    /// The more-games button's click.
    void btnLinkHandler(engine::Event& e) override;
    // --- the final screen's services
    void goToStartPage() override;
    engine::DisplayObject* moreGamesButton() override;
    AdMobAsV3* adManager() override { return adMob_.get(); }
    ChartboostAs* chartBoost() override { return chartBoost_ ? chartboostCl_.get() : nullptr; }
    RateBoxExample* rateBox() override { return rateBox_.get(); }
    LocalizationGAMETITLE* localization() override { return LOC_.get(); }

private:
    void boot();
    void startOnLevel(int n);
    void menu();
    void initC();
    void playfun();
    void playHd();
    void gamePage();
    void initFun();
    void loadfun();
    void adLoadClose();
    void progressing();
    // Whether the boot frame's ticks have work: on the boot frame, with the consent gate settled.
    bool bootSettled() const;
    void startGamePreloader();
    void doLoadGame();
    void orbMoreAppsClicked();
    void orbMoreAppsDismissed();
    void orbicastOnActivate();
    void attachSoundButtons();
    void attachMoreButton();
    std::shared_ptr<engine::MovieClip> createLevel(int n);
    void curtainTo(double y, double seconds, std::function<void()> done);
    template <class T = engine::MovieClip>
    std::shared_ptr<T> partOf(const std::string& path) const;

    // Held by reference, so the context must outlive the document.
    GameContext& ctx_;
    std::unique_ptr<SoundManager> sound_;
    // The level on show or, once a level has called `setLev`, the one to show next.
    int lev_ = 1;
    // Shared with the display tree; empty during the advert break and when the library has no
    // class for `lev_`.
    std::shared_ptr<engine::MovieClip> bgClip_;
    int countPlay_ = 0;
    // Starts true and drops five seconds into the boot; raised again while an interstitial is
    // awaited or shown, after the play button or before level 4.
    bool preloaderActive_ = true;
    bool chartBoostInterstitial_ = false;
    // True from a promotion click until the next activation or dismissal, whichever comes first.
    bool OrbiCastOutClick_ = false;

    std::shared_ptr<engine::DisplayObject> gate_;
    std::unique_ptr<AdMobAsV3> adMob_;
    std::unique_ptr<RateBoxExample> rateBox_;
    std::unique_ptr<ChartboostAs> chartboostCl_;
    // Not owned: it comes from the wrapper in `chartboostCl_`, and being set doubles as the ready
    // mark.
    platform::InterstitialCache* chartBoost_ = nullptr;
    std::shared_ptr<LeaveUi> leaveui_;
    std::unique_ptr<LocalizationGAMETITLE> LOC_;

    // preloader
    int delaycount_ = 5;
    int frameLoaded_ = 0;
    double totalFrameToLoad_ = 0;
    // A fraction despite its name: 0.5 is written as 50% and is also the bar's x scale.
    double percentage_ = 0;
    // Becomes 1 when the minimum wait is over; `doLoadGame` does not go on while it is 0.
    int interstitialSkip_ = 0;
    engine::Handle timerPreloader_, intervalWaitLoadGame_, preloaderTick_;

    // The two advert waits work as a pair: whichever event comes first cancels both.
    engine::Handle playPress_, musicPress_, soundPress_, moreClick_, adWaitDismissed_, adWaitFailed_, activateWait_;
    bool menuSetUp_ = false;
};

}  // namespace lullen::game
