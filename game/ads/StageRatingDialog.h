#pragma once
// The rating service's dialog drawn on the stage ("rating"): title, message and the three buttons.
#include <memory>

#include "engine/core/Scope.h"
#include "engine/display/MovieClip.h"
#include "platform/rating/RatingService.h"

namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

/// Shows the dialog above everything; a button press takes it away and reports the choice.
class StageRatingDialog final : public platform::RatingDialogPresenter {
public:
    explicit StageRatingDialog(engine::Runtime& rt) : rt_(rt) {}
    ~StageRatingDialog() override { close(); }
    void showRatingDialog(const platform::RatingDialogTexts& texts, std::function<void(Choice)> chosen) override;
    /// The dialog on the screen, or null.
    engine::MovieClip* dialog() const { return dialog_.get(); }

private:
    void close();
    engine::Runtime& rt_;
    std::shared_ptr<engine::MovieClip> dialog_;
    engine::Scope scope_;
};

}  // namespace lullen::game
