#include "game/ads/StageAdPresenter.h"

#include <string>

#include "engine/display/Shape.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/ads/AdMark.h"
#include "game/ads/PictureDrawing.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kBannerDesignHeight = 50;  // AdBanner's height at scale 1
// The "Ad" mark: top left on the full-screen advert (the close button holds the top right, the store
// button the lower right), at the right end of the banner (its picture and name start on the left).
constexpr double kAdvertMarkHeight = 44, kAdvertMarkInset = 24;
constexpr double kBannerMarkHeight = 26, kBannerMarkInset = 12;

// Accepts null, so callers need not check. The caller's pointer keeps the clip alive while its
// parent lets go of it, and is therefore reset only afterwards.
void removeFromParent(const std::shared_ptr<MovieClip>& clip) {
    if (!clip) return;
    clip->disposeTree();
    if (auto* p = clip->parent()) p->removeChild(clip.get());
}

}  // namespace

StageAdPresenter::StageAdPresenter(Runtime& rt, int screenHeightPx)
    : rt_(rt), screenHeightPx_(screenHeightPx > 0 ? screenHeightPx : 768) {
    rt_.timers().everyFrame([this] { keepOnTop(); }, scope_, [this] { return needsRaising(); });
}

StageAdPresenter::~StageAdPresenter() {
    closeFullScreen();
    removeBanner();
}

bool StageAdPresenter::needsRaising() const {
    auto& stage = rt_.stage();
    const int top = stage.numChildren() - 1;
    if (advert_) return advert_->parent() == &stage && stage.getChildIndex(advert_.get()) != top;
    return banner_ && banner_->parent() == &stage && stage.getChildIndex(banner_.get()) != top;
}

void StageAdPresenter::keepOnTop() {
    if (!needsRaising()) return;
    auto& stage = rt_.stage();
    if (advert_ && banner_ && banner_->parent() == &stage) stage.raiseToTop(banner_.get());
    stage.raiseToTop(advert_ ? advert_.get() : banner_.get());
}

// The game's colour under its picture; without a picture the colour alone stands for the game.
void StageAdPresenter::paintTile(MovieClip& clip, const platform::AdCreative& c) {
    auto tile = clip.child<Shape>("tile");
    if (!tile) return;
    Rect area = tile->contentBounds();
    auto* rect = dynamic_cast<const RectDrawing*>(tile->drawing().get());
    // Only the fill changes; outline and other style settings are carried over when the tile was a
    // RectDrawing, and are the defaults when it was not.
    RectDrawing::Style style = rect ? rect->style() : RectDrawing::Style{};
    style.fill = c.color;
    tile->setDrawing(std::make_shared<RectDrawing>(area, style));
    if (!c.picture) return;
    // The margin is 8% of the width on all four sides: a tile of 100 by 100 leaves 84 by 84 for
    // the picture.
    double inset = area.width * 0.08;
    Rect inner{area.x + inset, area.y + inset, area.width - 2 * inset, area.height - 2 * inset};
    auto picture = std::make_shared<Shape>(std::make_shared<PictureDrawing>(*c.picture, inner));
    picture->setName("picture");
    // Directly above the tile, and so still below whatever already lay over it.
    clip.addChildAt(picture, clip.getChildIndex(tile.get()) + 1);
}

void StageAdPresenter::showFullScreen(const platform::AdCreative& c, FullScreenHooks hooks) {
    closeFullScreen();
    advert_ = rt_.library().create("HouseAdvert");
    if (!advert_) return;
    advert_->setName("advert");
    paintTile(*advert_, c);
    if (auto t = advert_->child<TextField>("title")) t->setText(c.title);
    auto mark = makeAdMark(adMarkText(rt_.stage()), kAdvertMarkHeight);
    mark->setPosition(kAdvertMarkInset, kAdvertMarkInset);
    advert_->addChild(mark);
    auto shared = std::make_shared<FullScreenHooks>(std::move(hooks));
    auto click = [shared](Event&) {
        if (shared->clicked) shared->clicked();
    };
    for (const char* part : {"install", "tile"})
        if (auto o = advert_->getChildByName(part)) o->addEventListener(events::Click, click, advertScope_);
    auto close = advert_->child<MovieClip>("close");
    if (close)
        close->addEventListener(
            events::Click,
            [shared](Event&) {
                if (shared->closed) shared->closed();
            },
            advertScope_);
    if (c.seconds > 0) {
        // A rewarded clip: a countdown in the corner, the close button only once it has run out.
        auto countdown = advert_->child<TextField>("countdown");
        if (close) close->setVisible(false);
        if (countdown) {
            countdown->setVisible(true);
            countdown->setText(std::to_string(c.seconds));
        }
        auto left = std::make_shared<int>(c.seconds);
        rt_.timers().nextFrame(
            [shared] {
                if (shared->videoStarted) shared->videoStarted();
            },
            advertScope_);
        rt_.timers().every(
            1000,
            [left, shared, countdown, close] {
                if (--*left > 0) {
                    if (countdown) countdown->setText(std::to_string(*left));
                    return;
                }
                if (countdown) countdown->setVisible(false);
                if (close) close->setVisible(true);
                if (shared->rewardEarned) shared->rewardEarned();
            },
            advertScope_, c.seconds);
    }
    // The keys go to the advert while it is up: the back key closes it as its close button does (once that
    // shows), and nothing reaches the game underneath, so no dialog opens hidden under the advert.
    rt_.stage().addEventListener(
        events::KeyDown,
        [this, shared](Event& e) {
            keyOverAdvert(e, [shared] {
                if (shared->closed) shared->closed();
            });
        },
        advertScope_, ListenOptions{false, kAdvertKeyPriority});
    rt_.stage().addChild(advert_);
    // Whatever the game had open under it (a dialog opened just before) hears that an advert now covers it.
    Event shown(FULL_SCREEN_SHOWN);
    rt_.stage().dispatchEvent(shown);
}

void StageAdPresenter::keyOverAdvert(Event& e, const std::function<void()>& close) {
    auto& key = static_cast<KeyboardEvent&>(e);
    e.stopImmediatePropagation();
    if (key.key != DeviceKey::Back) return;
    auto button = advert_ ? advert_->child<DisplayObject>("close") : nullptr;
    if (button && button->visible()) close();
}

void StageAdPresenter::closeFullScreen() {
    // Cancelling comes first: it ends a running countdown, so an advert closed early earns no
    // reward.
    advertScope_.cancelAll();
    removeFromParent(advert_);
    advert_.reset();
}

void StageAdPresenter::showBanner(const platform::AdCreative& c, bool top, std::function<void()> clicked) {
    removeBanner();
    banner_ = rt_.library().create("AdBanner");
    if (!banner_) return;
    banner_->setName("banner");
    paintTile(*banner_, c);
    if (auto t = banner_->child<TextField>("title")) t->setText(c.title);
    auto& stage = rt_.stage();
    double m = stage.stageHeight() / screenHeightPx_;
    double height = c.heightPx * m;
    double scale = height / kBannerDesignHeight;
    banner_->setScaleX(scale);
    banner_->setScaleY(scale);
    if (auto bg = banner_->getChildByName("bg")) bg->setScaleX(1 / scale * stage.stageWidth() / 1280);
    banner_->setPosition(0, top ? 0 : stage.stageHeight() - height);
    auto mark = makeAdMark(adMarkText(stage), kBannerMarkHeight);
    const Rect markBox = mark->getBounds(mark.get());
    mark->setPosition(stage.stageWidth() / scale - markBox.width - kBannerMarkInset,
                      (kBannerDesignHeight - kBannerMarkHeight) / 2);
    banner_->addChild(mark);
    banner_->addEventListener(
        events::Click,
        [clicked](Event&) {
            if (clicked) clicked();
        },
        bannerScope_);
    stage.addChild(banner_);
}

// Hiding keeps the banner and its click listener for a later showing; false means that there is no
// banner to act on.
bool StageAdPresenter::setBannerShown(bool shown) {
    if (!banner_) return false;
    banner_->setVisible(shown);
    return true;
}

void StageAdPresenter::removeBanner() {
    bannerScope_.cancelAll();
    removeFromParent(banner_);
    banner_.reset();
}

}  // namespace lullen::game
