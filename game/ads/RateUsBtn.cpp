/*
 * A click opens the rating dialog through the host's rate box, and the button hides itself once
 * that box reports a rating. The host is looked up when the button reaches the stage and again on
 * each click; without a host or box, a click does nothing.
 */
#include "game/ads/RateUsBtn.h"

#include <cstdio>

#include "game/ads/AdMobAsV3.h"
#include "game/ads/RateBoxExample.h"
#include "game/host/LevelHost.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

RateUsBtn::RateUsBtn() {
    setButtonMode(true);
    addEventListener(
        events::Click, [this](Event&) { displayRating(); }, scope());
}

void RateUsBtn::onAddedToStage() {
    MovieClip::onAddedToStage();
    // Being added again neither registers a second listener nor brings back a button hidden after
    // a rating.
    if (added_) return;
    added_ = true;
    platform::logPrintf("addStage on button rate us called\n");
    LevelHost* host = hostOf(*this);
    RateBoxExample* box = host ? host->rateBox() : nullptr;
    if (box)
        box->addEventListener(
            RateBoxExample::DID_RATE,
            [this](Event&) {
                platform::logPrintf("did rate triggered\n");
                setVisible(false);
            },
            scope());
    setVisible(false);
    AdMobAsV3* ads = host ? host->adManager() : nullptr;
    bool supported = ads && ads->isSupported();
    // The condition groups as (supported && box), so the box is consulted only when both hold; if
    // either is missing, the button is shown.
    setVisible(supported && box ? !box->didRateCurrentVersion() : true);
}

void RateUsBtn::displayRating() {
    LevelHost* host = hostOf(*this);
    RateBoxExample* box = host ? host->rateBox() : nullptr;
    if (!box) return;
    platform::logPrintf("did rate version %s\n", box->didRateCurrentVersion() ? "true" : "false");
    box->showRatingDialog();
}

}  // namespace lullen::game
