#pragma once
// The rating prompt: a configured front for the platform's in-app rating service. It asks for two launches
// and one significant event (no day condition, one day before reminding) and sends "didRate" when the
// player chooses to rate.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.h"
#include "engine/scenario/ScenarioValue.h"
#include "game/ads/StageRatingDialog.h"
#include "platform/device/UrlOpener.h"
#include "platform/rating/LocalRatingService.h"

namespace lullen::game {

struct GameContext;

/// The class "RateBoxExample".
class RateBoxExample : public engine::EventDispatcher {
public:
    static constexpr const char* DID_RATE = "didRate";

    /// The one configured controller of the run, or null (unsupported platform, or none made yet).
    static RateBoxExample*& ins();

    /// `appId` none: the service's default (the application's own identifier).
    explicit RateBoxExample(GameContext& ctx, std::optional<std::string> appId = std::nullopt,
                            std::string titleLabel = "RATE US",
                            std::string messageCustom = "Rate and/or Comment this game if you like it!",
                            std::string labelRateNow = "Rate Now", std::string askMeLater = "Not Now",
                            std::string neverAskAgain = "Don't ask again", int numberBeforeRating = 2,
                            int numberTimeAfterTriggerEvent = 1, int numberDayBeforeRating = -1,
                            int numberDayBeforeRatingAskAgain = 1);
    ~RateBoxExample() override;

    void setAutoPrompt(bool useAutoPrompt = true);
    bool areRatingConditionsMet() const;
    /// Does nothing (the document calls it on platforms other than Android).
    void enableInlineStoreView() {}
    void incrementEventCounter();
    void showRatingDialog();
    void ratingToStore();
    /// Always false.
    bool didRateCurrentVersion() const { return false; }
    void resetRateBox();

    /// The dialog's five texts.
    std::string Title, Message, LabelRate, AskMeLater, NeverAskAgain;

    /// A field by name for scenarios: launches, events, conditionsMet, neverAsk, configured.
    std::optional<engine::ScenarioValue> field(const std::string& name) const;
    /// The dialog on the screen, or null.
    engine::MovieClip* shownDialog() const { return dialog_->dialog(); }

private:
    void log(const std::string& message) const;
    /// Fills the five texts from the current language (or the fallbacks) and hands them to the service.
    void readTexts();
    std::unique_ptr<StageRatingDialog> dialog_;
    std::unique_ptr<platform::LocalRatingService> service_;
    /// The texts given at construction, for keys without a translation: title, message, rate, later, never.
    std::array<std::string, 5> fallbacks_;
    bool configured_ = false;
    engine::Scope scope_;
};

}  // namespace lullen::game
