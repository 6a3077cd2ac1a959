// The advertising SDK as the game codes against it: a network with interstitials, rewarded clips and a
// banner view, their events, and the device-capabilities service. LocalAdNetwork implements it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/AdCreative.h"
#include "platform/ads/AdRequest.h"

namespace lullen::platform {

/// Error codes of failed loads.
enum AdErrorCode {
    kAdErrorInternal = 0,        ///< the answer could not be used
    kAdErrorInvalidRequest = 1,  ///< no unit, or the network is not set up
    kAdErrorNetwork = 2,         ///< the server could not be reached or answered with an error
    kAdErrorNoFill = 3,          ///< the server had no advert
};

/// What an advert reports; unset handlers are skipped.
struct AdListener {
    std::function<void()> loaded;
    std::function<void(int code)> failed;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
    std::function<void()> videoStarted;                                 ///< rewarded clips
    std::function<void(int amount, const std::string& type)> rewarded;  ///< rewarded clips
};

/// Draws a network's creatives over the game (the SDK's own view above the app). Supplied by the game's
/// display layer; a network keeps at most one full-screen advert and one banner up.
class AdPresenter {
public:
    /// How a full-screen advert talks back.
    struct FullScreenHooks {
        std::function<void()> closed;        ///< the close button was pressed
        std::function<void()> clicked;       ///< the advert itself was pressed
        std::function<void()> videoStarted;  ///< a rewarded clip began
        std::function<void()> rewardEarned;  ///< a rewarded clip ran to its end
    };
    virtual ~AdPresenter() = default;
    /// Shows an interstitial (seconds 0) or a rewarded clip over everything.
    virtual void showFullScreen(const AdCreative& creative, FullScreenHooks hooks) = 0;
    /// Takes the full-screen advert away (after its close button).
    virtual void closeFullScreen() = 0;
    /// Shows a banner across the screen's top or bottom edge; `clicked` runs when it is pressed.
    virtual void showBanner(const AdCreative& creative, bool top, std::function<void()> clicked) = 0;
    /// Hides or shows the banner again; false when there is none.
    virtual bool setBannerShown(bool shown) = 0;
    /// Removes the banner.
    virtual void removeBanner() = 0;
};

/// An interstitial or a rewarded clip.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual void setAdUnitId(std::string unit) = 0;
    virtual void setListener(AdListener listener) = 0;
    /// Starts a load; false when it failed at once (then no event follows).
    virtual bool load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    /// Shows the loaded advert; false when none is loaded.
    virtual bool show() = 0;
};

/// A banner view across the full screen width.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void setAdUnitId(std::string unit) = 0;
    virtual void setListener(AdListener listener) = 0;
    /// Starts a load; false when it failed at once.
    virtual bool load(const AdRequest& request) = 0;
    /// Places the view centred at the top (true) or bottom edge.
    virtual void setPlacement(bool top) = 0;
    /// Shows or hides the view; false when there is nothing to show (no banner loaded).
    virtual bool show() = 0;
    virtual bool hide() = 0;
    /// Removes the view for good.
    virtual void destroy() = 0;
    /// The loaded banner's size in screen pixels (0 before a load).
    virtual int widthPx() const = 0;
    virtual int heightPx() const = 0;
};

/// One advertising network's SDK.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    /// Whether the SDK exists on this platform.
    virtual bool isSupported() const = 0;
    /// Initialises the SDK with an application id; false when it can't be used.
    virtual bool initialize(const std::string& applicationId) = 0;
    virtual bool interstitialsSupported() const = 0;
    virtual bool rewardedSupported() const = 0;
    /// New advert objects; nothing loads until load().
    virtual std::unique_ptr<FullScreenAd> createInterstitial() = 0;
    virtual std::unique_ptr<FullScreenAd> createRewarded() = 0;
    virtual std::unique_ptr<BannerView> createBanner() = 0;
};

/// The device-capabilities service: the screen's diagonal and the tablet test.
class DeviceCapabilities {
public:
    DeviceCapabilities(double screenInches, double tabletMinInches)
        : inches_(screenInches), tabletMin_(tabletMinInches) {}
    double screenInches() const { return inches_; }
    bool isTablet() const { return inches_ >= tabletMin_; }

private:
    double inches_;
    double tabletMin_;
};

}  // namespace lullen::platform
