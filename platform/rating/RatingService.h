// The in-app rating service as the game codes against it: counters of launches, days and significant
// events, its conditions test, its rating dialog and the store page. LocalRatingService implements it.
#pragma once

#include <functional>
#include <string>

namespace lullen::platform {

/// The stores the service can name as the game's installer.
enum class InstallSource { Unknown, GooglePlay, Amazon, AppStore };

/// The three texts' order for the dialog's buttons, and the title and message.
struct RatingDialogTexts {
    std::string title, message, rate, later, never;
};

/// The player's answers to the dialog.
struct RatingListener {
    std::function<void()> userDidRate;
    std::function<void()> userDeclined;   ///< "later"
    std::function<void()> userNeverRate;  ///< "never ask again"
    std::function<void()> dialogDisplayed;
};

/// Draws the service's rating dialog; supplied by the game's display layer.
class RatingDialogPresenter {
public:
    enum class Choice { Rate, Later, Never };
    virtual ~RatingDialogPresenter() = default;
    /// Shows the dialog; `chosen` runs once with the pressed button, after the dialog has gone.
    virtual void showRatingDialog(const RatingDialogTexts& texts, std::function<void(Choice)> chosen) = 0;
};

/// The service.
class RatingService {
public:
    virtual ~RatingService() = default;
    virtual bool isSupported() const = 0;
    virtual InstallSource installSource() const = 0;
    /// Registers the store application id (empty: the game's own identifier).
    virtual void setAppId(const std::string& appId) = 0;
    virtual void setAutoPrompt(bool on) = 0;
    virtual void setLaunchesUntilPrompt(int n) = 0;
    virtual void setDaysUntilPrompt(int days) = 0;  ///< -1: no day condition
    virtual void setDaysBeforeReminding(int days) = 0;
    virtual void setSignificantEventsUntilPrompt(int n) = 0;
    virtual void setTexts(const RatingDialogTexts& texts) = 0;
    virtual void setListener(RatingListener listener) = 0;
    /// Counts a launch (the app started or came back).
    virtual void appLaunched() = 0;
    virtual void incrementSignificantEvents() = 0;
    /// Whether the counts allow the prompt now.
    virtual bool areConditionsMet() const = 0;
    /// Whether the store's own in-app review sheet exists (never here).
    virtual bool hasReviewSheet() const = 0;
    virtual void showRatingDialog() = 0;
    /// Opens the game's store page for rating; false when nothing could be opened.
    virtual bool openStorePage() = 0;
    virtual void resetCounters() = 0;
};

}  // namespace lullen::platform
