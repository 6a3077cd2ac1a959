#pragma once
// Draws a local ad network's creatives over the stage, as an SDK's own view lies over the app: the house
// advert ("advert", full screen) and the banner strip ("banner"), both kept above everything else.
#include <functional>
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"
#include "platform/ads/AdNetwork.h"

namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

/// The presenter of one network.
class StageAdPresenter final : public platform::AdPresenter {
public:
    /// The priority of the keys' listeners of a full-screen advert: ahead of the game's own (the promotion
    /// window's and the leave dialog's), since the advert lies over the game as another app would.
    static constexpr int kAdvertKeyPriority = 200;
    /// Sent on the stage once a full-screen advert of any network lies over the game.
    static constexpr const char* FULL_SCREEN_SHOWN = "fullScreenAdvertShown";

    /// `screenHeightPx` converts banner pixels into stage units.
    StageAdPresenter(engine::Runtime& rt, int screenHeightPx);
    ~StageAdPresenter() override;

    void showFullScreen(const platform::AdCreative& creative, FullScreenHooks hooks) override;
    void closeFullScreen() override;
    void showBanner(const platform::AdCreative& creative, bool top, std::function<void()> clicked) override;
    bool setBannerShown(bool shown) override;
    void removeBanner() override;

    /// The advert on the screen, or null.
    engine::MovieClip* fullScreen() const { return advert_.get(); }
    engine::MovieClip* banner() const { return banner_.get(); }

private:
    void paintTile(engine::MovieClip& clip, const platform::AdCreative& creative);
    // Whether the advert (or, without one, the banner) is on the stage with something above it.
    bool needsRaising() const;
    void keepOnTop();
    void keyOverAdvert(engine::Event& e, const std::function<void()>& close);
    engine::Runtime& rt_;
    int screenHeightPx_;
    std::shared_ptr<engine::MovieClip> advert_, banner_;
    engine::Scope scope_, advertScope_, bannerScope_;
};

}  // namespace lullen::game
