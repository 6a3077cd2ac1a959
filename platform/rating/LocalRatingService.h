// The local rating service: counters in the key-value store "rateBox" (so they survive restarts), the
// dialog drawn by the game's presenter, and the store page opened through the URL opener.
#pragma once

#include "platform/lifetime/Scope.h"

#include <cstdint>
#include <functional>

#include "platform/rating/RatingService.h"

namespace lullen::platform {

class KeyValueDatabase;
class UrlOpener;

/// How the local service is set up (settings of the build).
struct LocalRatingOptions {
    bool supported = true;
    InstallSource installSource = InstallSource::Unknown;
    /// The store page's address; "{id}" is replaced by the registered application id.
    std::string storePageUrl = "https://store.quillora.example/app/{id}";
    std::string defaultAppId;  ///< used when the game registers an empty id
    /// Days since the epoch now (wall time; tests replace it).
    std::function<std::int64_t()> today;
};

/// The service over `database`, `presenter` and `opener`, which must outlive it.
class LocalRatingService final : public RatingService {
public:
    /// The store and keys of the counters.
    static constexpr const char* kStore = "rateBox";
    LocalRatingService(KeyValueDatabase& database, RatingDialogPresenter& presenter, const UrlOpener& opener,
                       LocalRatingOptions options);

    bool isSupported() const override { return options_.supported; }
    InstallSource installSource() const override { return options_.installSource; }
    void setAppId(const std::string& appId) override { appId_ = appId; }
    void setAutoPrompt(bool on) override { autoPrompt_ = on; }
    void setLaunchesUntilPrompt(int n) override { launchesUntil_ = n; }
    void setDaysUntilPrompt(int days) override { daysUntil_ = days; }
    void setDaysBeforeReminding(int days) override { daysRemind_ = days; }
    void setSignificantEventsUntilPrompt(int n) override { eventsUntil_ = n; }
    void setTexts(const RatingDialogTexts& texts) override { texts_ = texts; }
    void setListener(RatingListener listener) override { listener_ = std::move(listener); }
    void appLaunched() override;
    void incrementSignificantEvents() override;
    bool areConditionsMet() const override;
    bool hasReviewSheet() const override { return false; }
    void showRatingDialog() override;
    bool openStorePage() override;
    void resetCounters() override;

    int launches() const { return count("launches"); }
    int events() const { return count("events"); }
    bool neverAsk() const { return count("never") != 0; }
    /// The store page's address for the registered id.
    std::string storePageUrl() const;

private:
    int count(const char* key) const;
    void setCount(const char* key, std::int64_t value);
    std::int64_t today() const;

    KeyValueDatabase& db_;
    RatingDialogPresenter& presenter_;
    const UrlOpener& opener_;
    LocalRatingOptions options_;
    std::string appId_;
    bool autoPrompt_ = false;
    int launchesUntil_ = 0, daysUntil_ = -1, daysRemind_ = 1, eventsUntil_ = 0;
    RatingDialogTexts texts_;
    RatingListener listener_;
    bool dialogUp_ = false;
    Scope links_;  ///< a store page waiting for a grown-up's check; dropped with the service
};

}  // namespace lullen::platform
