#pragma once
// The host operations that levels and their clips call on the document: the hand-over, the curtain,
// the star burst, the hover glow, the hint panels, the sounds, the captions' localized texts, and the
// services the final screen uses (start page, more-games, adverts, rating).
#include <memory>
#include <string>

#include "engine/core/Event.h"

namespace lullen::engine {
class DisplayObject;
class MovieClip;
class TextField;
}  // namespace lullen::engine

namespace lullen::game {

class AdMobAsV3;
class ChartboostAs;
class LocalizationGAMETITLE;
class RateBoxExample;

/// What a level (or a clip inside it) may ask of the document.
class LevelHost {
public:
    virtual ~LevelHost() = default;

    /// The number of the level to show next (a level sets it right before it schedules `removefun`).
    virtual int lev() const = 0;
    virtual void setLev(int n) = 0;
    /// Hand-over: replace the current level by level `lev`.
    virtual void removefun() = 0;
    /// One curtain pass without a level change.
    virtual void screenFun() = 0;
    /// Star burst with its sound, unless a burst is running.
    virtual void blastFun() = 0;
    /// Ends the star burst (the burst clip's last frame calls it).
    virtual void stopblastFun() = 0;
    /// Hover glow on the event's current target, and its removal.
    virtual void overFun(engine::Event& e) = 0;
    virtual void outFun(engine::Event& e) = 0;

    /// The current level, or null.
    virtual engine::MovieClip* bgClip() = 0;
    /// The action hint panel and the gesture hint panel (each with a demonstration child `pl`).
    virtual engine::MovieClip* dis_screen() = 0;
    virtual engine::MovieClip* dis_screen1() = 0;
    /// The level container.
    virtual engine::MovieClip* cont_mc() = 0;
    /// Shows the hand pointer over the whole document.
    virtual void setDocumentButtonMode(bool on) = 0;

    // --- sounds (played by library name)
    virtual void playSound(const std::string& id) = 0;
    virtual void stopSound() = 0;
    virtual void playSound1(const std::string& id) = 0;
    virtual void stopSound1() = 0;
    virtual void playSound3(const std::string& id) = 0;
    virtual void stopSound3() = 0;
    virtual void playSound4(const std::string& id) = 0;
    virtual void stopSound4() = 0;
    virtual void playSound5(const std::string& id) = 0;
    virtual void stopSound5() = 0;
    virtual void commonSnd(const std::string& id) = 0;
    virtual void stopCommon() = 0;
    virtual bool wtVar() const = 0;
    virtual void setWtVar(bool v) = 0;

    /// Writes a translated text fitted into its field and registers the field for language changes.
    virtual void locText(const std::shared_ptr<engine::TextField>& field, const std::string& key, int maxLine,
                         bool setY, const std::string& toCase) = 0;

    // --- the final screen's services. A host without one answers null (and the scene goes without it).
    /// Sends the document to its frame labelled "startpage".
    virtual void goToStartPage() {}
    /// The host's own more-games button.
    virtual engine::DisplayObject* moreGamesButton() { return nullptr; }
    /// Opens the more-games window (the click of a more-games button).
    virtual void btnLinkHandler(engine::Event&) {}
    /// The ad manager.
    virtual AdMobAsV3* adManager() { return nullptr; }
    /// The second ad network, once it has reported that it is ready; null until then.
    virtual ChartboostAs* chartBoost() { return nullptr; }
    /// Set while an advert of the second network takes the foreground, so the leave dialog stays shut.
    virtual bool chartBoostInterstitial() const { return false; }
    virtual void setChartBoostInterstitial(bool) {}
    /// The rating prompt.
    virtual RateBoxExample* rateBox() { return nullptr; }
    /// The document's localization manager, which holds the language picker; null before it exists.
    virtual LocalizationGAMETITLE* localization() { return nullptr; }
};

/// The host of the tree an object is in (its root document), or null when it has none.
LevelHost* hostOf(engine::DisplayObject& o);

}  // namespace lullen::game
