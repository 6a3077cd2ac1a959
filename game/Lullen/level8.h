#pragma once
// Level 8: the dress-up and the game's final screen. The player picks a category on the left panel and
// drags one of its five options from the right panel onto the mother (the baby's category onto the
// baby). The done button turns the scene into the final screen: replay, more games, the promotion
// banner and rate-us, with an interstitial of the second ad network.
#include <array>
#include <memory>

#include "game/Lullen/Scene.h"

namespace lullen::game {

/// The class "level8".
class level8 : public Scene {
public:
    static constexpr int kCategories = 7;
    static constexpr int kOptions = 5;
    static constexpr int kBabyCategory = 4;

    std::optional<double> stateValue(const std::string& name) const override;

protected:
    void onConstruct() override;

private:
    void slideIn();
    void pressCategory(int n);
    void showOptions(int n);
    void pressOption(int k);
    void releaseCopy(int n);
    void dressMother(int n, int option);
    void sparkleOver(const engine::DisplayObject& target);
    void bringDoneIntoView();
    void finalScreen();
    void requestInterstitial();
    void replay();
    void hideHands();
    engine::MovieClip* optionStrip();

    /// One dragged copy per category, made with the scene and reused for every drag of it.
    struct Copy {
        std::shared_ptr<engine::MovieClip> clip;
        int prob = 0;  // the option it was last set to
        engine::Handle release;
    };
    std::array<Copy, kCategories> copies_;
    int option_ = 0;                       // the option last pressed
    std::array<int, kCategories> worn_{};  // the option last put on, per category (0: none yet)
    engine::Handle donePress_, againPress_, morePress_;
    std::array<engine::Handle, kOptions> optionPresses_;
};

}  // namespace lullen::game
