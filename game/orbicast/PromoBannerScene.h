#pragma once
// A room that shows the promotion banner on its own (--scene PromoBannerScene): it starts the promotion client
// and places its banner area again once the first campaign set can have arrived.
#include "engine/display/MovieClip.h"

namespace lullen::game {

struct GameContext;

/// The banner's own scene.
class PromoBannerScene : public engine::MovieClip {
public:
    /// Time after the start at which the banner area is shown again, when the authorization's set is in.
    static constexpr double RESHOW_MS = 1500;

    explicit PromoBannerScene(GameContext& ctx) : ctx_(ctx) {}

protected:
    void onConstruct() override;

private:
    GameContext& ctx_;
};

}  // namespace lullen::game
