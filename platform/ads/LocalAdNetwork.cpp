/*
 * Fetches adverts over HTTP and hands them to the presenter. The network builds the address and
 * makes the advert objects; each advert owns a loader that fetches the JSON answer, then the
 * picture, and reports back at most once per load. A full-screen advert uses up its creative when
 * shown, while a banner keeps its own for hiding and showing again. initialize() must succeed
 * before a load. Callbacks point back into the advert, so its destructor and scopes have to
 * withdraw them.
 */
#include "platform/ads/LocalAdNetwork.h"

#include "platform/device/UrlOpener.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpRequestDescription.h"

namespace lullen::platform {

// Adverts share ownership of this struct, but not of what it refers to: the network must still
// exist when an advert starts a load or a loaded banner is asked for its width.
struct LocalAdNetwork::Shared {
    HttpClient& http;
    AdPresenter& presenter;
    const UrlOpener& opener;
    const LocalAdNetwork* network;
};

namespace {

void fire(const std::function<void()>& f) {
    if (f) f();
}

// One creative load: the answer, then its picture, both owned by the load's scope, so closing it (or
// destroying it) drops them.
class CreativeLoad {
public:
    using Done = std::function<void(int errorCode, AdCreative creative)>;
    void close() { requests_.cancelAll(); }
    void start(HttpClient& http, const std::string& url, Done done) {
        // A new start drops the load in progress, so an older answer can't arrive as the result of
        // the newer one.
        close();
        done_ = std::move(done);
        http.get(
            url,
            [this, &http](const HttpResult& r) {
                if (!r.ok) return finish(kAdErrorNetwork, {});
                auto parsed = parseAdAnswer(r.body);
                if (!parsed.ok()) return finish(kAdErrorInternal, {});
                if (!parsed.value->fill) return finish(kAdErrorNoFill, {});
                AdCreative c = std::move(parsed.value->creative);
                // -1 stands for success, as kAdErrorInternal is already 0; the adverts therefore
                // test code >= 0 for failure.
                if (c.imageUrl.empty()) return finish(-1, std::move(c));
                auto url = c.imageUrl;
                http.get(
                    url,
                    [this, c](const HttpResult& img) mutable {
                        if (img.ok) {
                            auto bytes =
                                std::span(reinterpret_cast<const std::uint8_t*>(img.body.data()), img.body.size());
                            auto decoded = decodeServerImage(bytes);
                            if (decoded.ok()) c.picture = std::move(*decoded.value);
                        }
                        // An advert without its picture still shows: the presenter paints the game's colour.
                        finish(-1, std::move(c));
                    },
                    requests_);
            },
            requests_);
    }

private:
    void finish(int code, AdCreative c) {
        // The callback is moved to a local first: a listener may start another load from inside
        // it, which would otherwise overwrite the function still running.
        auto done = std::move(done_);
        if (done) done(code, std::move(c));
    }
    Done done_;
    Scope requests_;
};

// Serves both interstitials and rewarded clips; kind_ only changes the address asked. loaded_ and
// showing_ are independent, so the next advert can load while one is on screen.
class LocalFullScreenAd final : public FullScreenAd {
public:
    LocalFullScreenAd(std::shared_ptr<LocalAdNetwork::Shared> s, std::string kind)
        : s_(std::move(s)), kind_(std::move(kind)) {}
    ~LocalFullScreenAd() override {
        if (showing_) s_->presenter.closeFullScreen();
    }
    void setAdUnitId(std::string unit) override { unit_ = std::move(unit); }
    void setListener(AdListener l) override { listener_ = std::move(l); }
    bool load(const AdRequest& request) override {
        if (unit_.empty() || !s_->network->initialized()) return false;
        loaded_.reset();
        load_.start(s_->http, s_->network->creativeUrl(kind_, unit_, request), [this](int code, AdCreative c) {
            if (code >= 0) {
                if (listener_.failed) listener_.failed(code);
                return;
            }
            loaded_ = std::move(c);
            fire(listener_.loaded);
        });
        return true;
    }
    bool isLoaded() const override { return loaded_.has_value(); }
    bool show() override {
        if (!loaded_ || showing_) return false;
        AdCreative c = std::move(*loaded_);
        // A moved-from optional still holds a value; reset() is what makes isLoaded() false and
        // each load good for one showing.
        loaded_.reset();
        showing_ = true;
        marketUrl_ = c.marketUrl;
        AdPresenter::FullScreenHooks hooks;
        hooks.closed = [this] {
            linkScope_.cancelAll();  // a grown-ups' check asked by this advert goes with it
            // Cleared before the listener hears of the close, so that its handler can show() the
            // next loaded advert at once.
            showing_ = false;
            s_->presenter.closeFullScreen();
            fire(listener_.closed);
        };
        hooks.clicked = [this] {
            if (!marketUrl_.empty())
                s_->opener.openUrl(marketUrl_, &linkScope_, [this] { fire(listener_.leftApplication); });
        };
        hooks.videoStarted = [this] { fire(listener_.videoStarted); };
        hooks.rewardEarned = [this, amount = c.rewardAmount, type = c.rewardType] {
            if (listener_.rewarded) listener_.rewarded(amount, type);
        };
        // The SDK's view lies above everything the app draws, including what it adds when told "opened".
        fire(listener_.opened);
        s_->presenter.showFullScreen(c, std::move(hooks));
        return true;
    }

private:
    std::shared_ptr<LocalAdNetwork::Shared> s_;
    std::string kind_, unit_, marketUrl_;
    AdListener listener_;
    // Members are destroyed in reverse order, so the load's requests go before the listener they
    // report to.
    CreativeLoad load_;
    std::optional<AdCreative> loaded_;
    bool showing_ = false;
    Scope linkScope_;  ///< the opening of the advert's store page while it waits for a grown-up
};

// shown_ is what the game wants, presented_ whether the presenter has been given the banner.
// Calling show() before a load has finished just records the wish, and the load's callback then
// presents.
class LocalBannerView final : public BannerView {
public:
    explicit LocalBannerView(std::shared_ptr<LocalAdNetwork::Shared> s) : s_(std::move(s)) {}
    ~LocalBannerView() override { destroy(); }
    void setAdUnitId(std::string unit) override { unit_ = std::move(unit); }
    void setListener(AdListener l) override { listener_ = std::move(l); }
    bool load(const AdRequest& request) override {
        if (unit_.empty() || !s_->network->initialized()) return false;
        destroyed_ = false;  // a destroyed view can be loaded again
        // Unlike a full-screen advert, the banner keeps its old creative until the new one
        // arrives, so a failed refresh leaves it in place.
        load_.start(s_->http, s_->network->creativeUrl("banner", unit_, request), [this](int code, AdCreative c) {
            if (code >= 0) {
                if (listener_.failed) listener_.failed(code);
                return;
            }
            creative_ = std::move(c);
            fire(listener_.loaded);
            if (shown_) present();
        });
        return true;
    }
    void setPlacement(bool top) override {
        top_ = top;
        if (shown_ && creative_) present();
    }
    bool show() override {
        if (destroyed_) return false;
        shown_ = true;
        if (!creative_) return true;  // it appears once loaded
        if (!presented_) present();
        return s_->presenter.setBannerShown(true);
    }
    bool hide() override {
        if (destroyed_) return false;
        shown_ = false;
        linkScope_.cancelAll();
        return !creative_ || s_->presenter.setBannerShown(false);
    }
    void destroy() override {
        // A second call, such as the destructor's after the game's own, does nothing. Unit,
        // listener and placement survive, so load() can follow, but show() is then needed again.
        if (destroyed_) return;
        destroyed_ = true;
        shown_ = false;
        linkScope_.cancelAll();
        load_.close();
        if (presented_) s_->presenter.removeBanner();
        presented_ = false;
        creative_.reset();
    }
    int widthPx() const override { return creative_ ? s_->network->screenWidthPx() : 0; }
    int heightPx() const override { return creative_ ? creative_->heightPx : 0; }

private:
    void present() {
        presented_ = true;
        // The address is copied because creative_ can be replaced while the presenter still holds
        // this callback.
        std::string market = creative_->marketUrl;
        s_->presenter.showBanner(*creative_, top_, [this, market] {
            if (!market.empty()) s_->opener.openUrl(market, &linkScope_, [this] { fire(listener_.leftApplication); });
        });
    }
    std::shared_ptr<LocalAdNetwork::Shared> s_;
    std::string unit_;
    AdListener listener_;
    CreativeLoad load_;
    std::optional<AdCreative> creative_;
    bool top_ = false, shown_ = false, presented_ = false, destroyed_ = false;
    Scope linkScope_;  ///< the opening of the banner's store page while it waits for a grown-up
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(HttpClient& http, AdPresenter& presenter, const UrlOpener& opener,
                               LocalAdNetworkOptions options)
    : shared_(std::make_shared<Shared>(Shared{http, presenter, opener, this})), options_(std::move(options)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

bool LocalAdNetwork::initialize(const std::string&) {
    // The application id plays no part. An unsupported platform or an empty base address makes
    // this false, and loads are then refused at once.
    initialized_ = options_.supported && !options_.baseUrl.empty();
    return initialized_;
}

std::string LocalAdNetwork::creativeUrl(const std::string& kind, const std::string& unit,
                                        const AdRequest& request) const {
    // The kind is appended directly, hence the base address ending in "/". Kind "banner" and unit
    // "u1" add "banner?unit=u1", and the request's parameters follow.
    std::string url = options_.baseUrl + kind + "?unit=" + percentEncode(unit);
    std::string q = request.toQuery();
    if (!q.empty()) url += "&" + q;
    // The identifier isn't even asked for when the request forbids it, and an empty one leaves
    // device_id out.
    if (options_.deviceIdentifier && !request.forbidsDeviceIdentifier())
        if (auto id = options_.deviceIdentifier(); !id.empty()) url += "&device_id=" + percentEncode(id);
    return url;
}

std::unique_ptr<FullScreenAd> LocalAdNetwork::createInterstitial() {
    return std::make_unique<LocalFullScreenAd>(shared_, "interstitial");
}

// Same class as for an interstitial: the presenter is not told the kind and has the creative to go
// by, where seconds 0 means an interstitial.
std::unique_ptr<FullScreenAd> LocalAdNetwork::createRewarded() {
    return std::make_unique<LocalFullScreenAd>(shared_, "rewarded");
}

std::unique_ptr<BannerView> LocalAdNetwork::createBanner() { return std::make_unique<LocalBannerView>(shared_); }

}  // namespace lullen::platform
