/*
 * Keeps counts of launches and events and a few day marks in the key-value store, and decides from
 * them when the rating dialog may appear. A launch or event raises its counter and, with
 * auto-prompt on, tests the conditions and shows the dialog; the player's choice leaves a mark
 * that later tests read. The thresholds live only in memory, so they have to be set on each run
 * before the call that is to use them. When the service is unsupported, counting, prompting and
 * opening the store page do nothing.
 */
#include "platform/rating/LocalRatingService.h"

#include <cctype>
#include <chrono>
#include <cstdint>

#include "platform/device/UrlOpener.h"
#include "platform/storage/KeyValueDatabase.h"

namespace lullen::platform {

namespace {
// Day numbers are stored plus one, so that 0 always means "never happened".
constexpr const char* kLaunches = "launches";
constexpr const char* kEvents = "events";
constexpr const char* kInstallDay = "installDay";
constexpr const char* kLaterDay = "laterDay";
constexpr const char* kNever = "never";
constexpr const char* kRated = "rated";
}  // namespace

LocalRatingService::LocalRatingService(KeyValueDatabase& database, RatingDialogPresenter& presenter,
                                       const UrlOpener& opener, LocalRatingOptions options)
    : db_(database), presenter_(presenter), opener_(opener), options_(std::move(options)) {
    // Written only when missing, so later starts keep the first day: day 20000 is stored as 20001.
    if (options_.supported && count(kInstallDay) == 0) setCount(kInstallDay, today() + 1);
}

std::int64_t LocalRatingService::today() const {
    if (options_.today) return options_.today();
    using namespace std::chrono;
    // Whole days since the epoch in UTC, so the day changes at midnight UTC, not local midnight.
    return duration_cast<days>(system_clock::now().time_since_epoch()).count();
}

// A missing, non-integer or negative value reads as 0, and one above INT32_MAX is capped.
int LocalRatingService::count(const char* key) const {
    auto v = db_.get(kStore, key);
    if (!v || !v->is_number_integer()) return 0;
    auto n = v->get<std::int64_t>();
    return n < 0 ? 0 : n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
}

void LocalRatingService::setCount(const char* key, std::int64_t value) { db_.set(kStore, key, value); }

void LocalRatingService::appLaunched() {
    if (!options_.supported) return;
    // The sum is made in 64 bits, so a count already at INT32_MAX does not overflow; the next read
    // caps it again.
    setCount(kLaunches, std::int64_t{count(kLaunches)} + 1);
    if (autoPrompt_ && areConditionsMet()) showRatingDialog();
}

void LocalRatingService::incrementSignificantEvents() {
    if (!options_.supported) return;
    setCount(kEvents, std::int64_t{count(kEvents)} + 1);
    if (autoPrompt_ && areConditionsMet()) showRatingDialog();
}

// A "never" or "rated" mark blocks the prompt until resetCounters(). A threshold of 0 for launches
// or events is always met.
bool LocalRatingService::areConditionsMet() const {
    if (!options_.supported || count(kNever) || count(kRated)) return false;
    if (count(kLaunches) < launchesUntil_ || count(kEvents) < eventsUntil_) return false;
    std::int64_t now = today() + 1;
    // Both days carry the plus one, so it cancels out. Installed on day 100 with a limit of 3: day
    // 102 gives 103 - 101 = 2 and waits, day 103 gives 3 and passes.
    if (daysUntil_ >= 0 && now - count(kInstallDay) < daysUntil_) return false;
    // With the default of 1, "later" blocks the prompt for the rest of that day only.
    if (int later = count(kLaterDay); later && now - later < daysRemind_) return false;
    return true;
}

void LocalRatingService::showRatingDialog() {
    if (!options_.supported || dialogUp_) return;
    // Set before the presenter is called and cleared first in the answer, so a second request is
    // ignored while the dialog is up, yet a listener may show it again.
    dialogUp_ = true;
    presenter_.showRatingDialog(texts_, [this](RatingDialogPresenter::Choice c) {
        dialogUp_ = false;
        switch (c) {
            case RatingDialogPresenter::Choice::Rate:
                // Rated once the store page really opened (the opener may first ask a grown-up, who may say no).
                if (options_.supported)
                    opener_.openUrl(storePageUrl(), &links_, [this] {
                        setCount(kRated, 1);
                        if (listener_.userDidRate) listener_.userDidRate();
                    });
                break;
            case RatingDialogPresenter::Choice::Later:
                setCount(kLaterDay, today() + 1);
                if (listener_.userDeclined) listener_.userDeclined();
                break;
            case RatingDialogPresenter::Choice::Never:
                setCount(kNever, 1);
                if (listener_.userNeverRate) listener_.userNeverRate();
                break;
        }
    });
    if (listener_.dialogDisplayed) listener_.dialogDisplayed();
}

// Uses the registered id, or the default when that is empty. Only the first "{id}" is replaced; an
// address without one is returned unchanged.
std::string LocalRatingService::storePageUrl() const {
    std::string url = options_.storePageUrl;
    std::string id = appId_.empty() ? options_.defaultAppId : appId_;
    auto at = url.find("{id}");
    // Application ids are reverse domain names; anything else in one is dropped rather than put in an address.
    std::string safe;
    for (char ch : id)
        if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '.' || ch == '_' || ch == '-') safe += ch;
    if (at != std::string::npos) url.replace(at, 4, safe);
    return url;
}

// Leaves no "rated" mark: only the dialog's Rate choice does that.
bool LocalRatingService::openStorePage() {
    if (!options_.supported) return false;
    return opener_.openUrl(storePageUrl());
}

void LocalRatingService::resetCounters() {
    for (const char* k : {kLaunches, kEvents, kLaterDay, kNever, kRated}) db_.remove(kStore, k);
    // Rewritten rather than removed: a missing day reads as 0, which would make the install look
    // long past and meet the day condition at once.
    setCount(kInstallDay, today() + 1);
}

}  // namespace lullen::platform
