#pragma once
// The rating prompt. This build has no in-app rating service yet: the prompt never offers itself.
#include <string>

namespace lullen::game {

/// The rating prompt with the calls the menu and the rate-us buttons make.
class RateBoxExample {
public:
    explicit RateBoxExample(std::string applicationId = "com.lullen.game") : appId_(std::move(applicationId)) {}
    bool areRatingConditionsMet() const { return false; }
    bool didRateCurrentVersion() const { return false; }
    void showRatingDialog() {}
    void incrementEventCounter() { ++events_; }
    void enableInlineStoreView() { inline_ = true; }
    int eventCount() const { return events_; }

private:
    std::string appId_;
    int events_ = 0;
    bool inline_ = false;
};

}  // namespace lullen::game
