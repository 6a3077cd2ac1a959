#pragma once
// The promotion banner inside OrbiCast: the current and next campaign sets with their icons, the backgrounds,
// the version-2 carousel and the version-1 strip of three icons.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "game/orbicast/CampaignSet.h"
#include "game/orbicast/Frame1.h"

namespace lullen::game {

struct GameContext;

/// The banner's parameters as show() was given them.
struct BannerParameters {
    std::string type;
    double x = 0, y = 0, width = 0, height = 0;
    double cont_x = 0, cont_y = 0, cont_width = 0, cont_height = 0, thumb_size = 0;
};

/// The banner state and its builds.
class PromoBanner {
public:
    static constexpr double CLIP_WIDTH = 290, CLIP_HEIGHT = 240;  ///< McOrbicastBanner's design size
    static constexpr double STEP_SECONDS = 5;
    static constexpr double ICON_SIZE_V2 = 140;

    explicit PromoBanner(GameContext& ctx) : ctx_(ctx) {}
    ~PromoBanner();

    void show(const BannerParameters& p, engine::DisplayObjectContainer* container);
    void hide();
    void iconArrived(Frame1* icon);
    /// Takes a campaign set as the next data and starts loading its icons.
    void takeNext(const CampaignSet& set);
    /// Rebuilds the two backgrounds from the authorization answer's image names.
    void setBackgrounds(const std::string& imageH, const std::string& imageV);

    int version = 2;
    int align = 0;
    bool paused = false;

    engine::DisplayObjectContainer* base() const { return base_.get(); }
    std::string currentGame() const;
    engine::MovieClip* clip() const { return clip_.get(); }

private:
    void build();
    void buildVersion2();
    void buildVersion1();
    void removeBuild();
    void showGame(int step, bool effects);
    void carouselTick();
    bool clipOnScreen() const;
    std::vector<std::shared_ptr<Frame1>> makeIcons(const CampaignSet& set);

    GameContext& ctx_;
    engine::Scope scope_;      ///< the 100 ms delays and the carousel
    engine::Scope linkScope_;  ///< a grown-ups' check asked by an icon of the banner on show
    engine::Scope clipScope_;  ///< the clip's arrow listeners
    BannerParameters params_;
    std::weak_ptr<engine::DisplayObjectContainer> root_;
    std::optional<CampaignSet> current_, next_;
    std::vector<std::shared_ptr<Frame1>> currentIcons_, nextIcons_;
    std::shared_ptr<Background> backgroundH_, backgroundV_;
    std::shared_ptr<engine::MovieClip> clip_;
    std::shared_ptr<engine::Sprite> base_;
    std::shared_ptr<engine::Sprite> iconCont_;
    int index_ = 0;
    double pause_ = 0, time_ = 0;
    std::set<std::string> reported_;
    double thumbSep_ = 0;
};

}  // namespace lullen::game
