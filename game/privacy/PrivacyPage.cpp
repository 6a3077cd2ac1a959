#include "game/privacy/PrivacyPage.h"
#include "game/parentgate/RunLinks.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/ConsentLanguage.h"
#include "game/privacy/ConsentStorage.h"
#include "game/privacy/PolicyCleaning.h"
#include "game/privacy/PolicyMarkup.h"
#include "game/privacy/PolicyText.h"
#include "game/privacy/elements/LinkText.h"
#include "game/run/GameContext.h"
#include "platform/net/HttpClient.h"

namespace lullen::game {

namespace {

constexpr const char* kPageClass = "McPolicy";
// The part of the page where the text shows, and the page's design height.
constexpr double kWindowTop = -345, kWindowBottom = 345, kDesignHeight = 768;
// The text's place and size while it holds a page; the lower limit is this far below the page's origin.
constexpr double kPageTextY = -340, kPageAreaHeight = 15000, kLowerReach = 400;
// The please-connect text's area height and size.
constexpr double kNoticeHeight = 100, kNoticeSize = 35;
// A press that moves less than this many units before its release is a tap (a link opens).
constexpr double kTapSlop = 12;

}  // namespace

PrivacyPage::PrivacyPage(GameContext& ctx, IPrivacyFiles& files) : ctx_(ctx), files_(files) {
    auto& lib = ctx_.runtime.library();
    clip_ = lib.find(kPageClass) ? lib.create(kPageClass) : std::make_shared<engine::MovieClip>();
    clip_->setName("privacy");
    clip_->setRuntime(&ctx_.runtime);
    double width = 920, size = 26;
    std::uint32_t colour = 0x3A3A3A;
    if (auto placed = clip_->getChildByName("txt")) {
        top_ = placed->y();
        if (auto* tf = dynamic_cast<engine::TextField*>(placed.get())) {
            width = tf->boxWidth();
            size = tf->defaultTextFormat().size.value_or(size);
            colour = tf->defaultTextFormat().color.value_or(colour);
        }
        text_ = std::make_shared<PolicyText>(width, size, colour);
        text_->setPosition(placed->x(), placed->y());
        clip_->addChildAt(text_, clip_->getChildIndex(placed.get()));
        clip_->removeChild(placed.get());
    } else {
        text_ = std::make_shared<PolicyText>(width, size, colour);
        clip_->addChild(text_);
    }
    text_->setName("txt");
    text_->setWindow(kWindowTop, kWindowBottom);

    // The host's frame is watched each tick; the retries come the time of CALL_TRY_EVERY_SEC frames apart,
    // which needs no ticks in between.
    ctx_.runtime.timers().everyFrame([this] { onFrame(); }, loading_, [this] { return watchedFrameLeft(); });
    ctx_.runtime.timers().every(
        CALL_TRY_EVERY_SEC * ctx_.runtime.frameInterval(), [this] { retry(); }, loading_, CALL_TRY_MAX);
    showText(readCountedTextFile(files_, kPrivacyPageFile), false);
    download();
}

PrivacyPage::~PrivacyPage() {
    // The callbacks in these scopes capture `this`, so they are dropped before the members go.
    requests_.cancelAll();
    loading_.cancelAll();
    scrolling_.cancelAll();
    if (auto* parent = clip_->parent()) parent->removeChild(clip_.get());
}

void PrivacyPage::download() {
    language_ = consentLanguageCode();
    const std::string url = withLanguageParameter(ctx_.options.privacyPageUrl, language_);
    ctx_.http.get(
        url,
        [this, url](const platform::HttpResult& r) {
            if (!r.ok) {
                consentDebug("[errorPrivacyLoad]:GET " + url + " (" + r.describe() + ")");
                return;
            }
            loading_.cancelAll();
            showText(r.body, true);
        },
        requests_);
}

// There is no separate flag: the shown text itself is the state, and onFrame() and showText() both
// decide by it.
bool PrivacyPage::showsPleaseConnect() const { return text_->text() == TXT_PLEASE_CONNECT; }

void PrivacyPage::showText(const std::optional<std::string>& text, bool downloaded) {
    // The length rule tells a real page from a portal's or an error's: it applies to a download. The cache
    // holds only a page that passed it, cleaned as it was shown, so any cached text shows again as it is.
    const bool usable = text && (downloaded ? codePointCount(*text) >= MIN_TEXT_LEN : !text->empty());
    if (!usable) {
        if (downloaded && !showsPleaseConnect()) {
            // A short answer (a portal's page, an empty body) leaves the page shown from the cache.
            consentDebug("[PrivacyPolicy] the downloaded privacy page is too short; the cached copy stays");
            return;
        }
        text_->setAreaHeight(kNoticeHeight);
        text_->setPlainText(TXT_PLEASE_CONNECT, kNoticeSize);
        scrollTo(lower_);
        return;
    }
    text_->setAreaHeight(kPageAreaHeight);
    scrollTo(kPageTextY);
    const std::string html = downloaded ? cleanPolicyText(*text) : *text;
    text_->setMarkup(policyHtmlToMarkup(html, LINK_COLOR));
    if (downloaded && !writeCountedTextFile(files_, kPrivacyPageFile, html) && !cacheTooLongLogged_) {
        // The copy cached before stays; the page shows from memory for this run.
        cacheTooLongLogged_ = true;
        if (html.size() > kMaxCountedTextBytes)
            consentDebug("[PrivacyPolicy] the privacy page (" + std::to_string(html.size()) +
                         " bytes) is too long for its cache; the cached copy is kept");
        else
            consentDebug("[PrivacyPolicy] the privacy page could not be written to its cache (" +
                         std::string(kPrivacyPageFile) + "); the cached copy is kept");
    }
    text_->setAreaHeight(text_->textHeight() + 100);
    lower_ = kLowerReach - text_->areaHeight();
    updateThumb();
}

bool PrivacyPage::watchedFrameLeft() const {
    if (!watching_) return false;
    auto root = std::dynamic_pointer_cast<engine::MovieClip>(watchedRoot_.lock());
    return !root || root->currentFrame() != watchedFrame_;
}

void PrivacyPage::onFrame() {
    if (watchedFrameLeft()) loading_.cancelAll();
}

void PrivacyPage::retry() {
    if (watchedFrameLeft()) {  // left within the frame before the watch saw it
        loading_.cancelAll();
        return;
    }
    if (!showsPleaseConnect() || retries_ >= CALL_TRY_MAX) return;
    ++retries_;
    download();
}

void PrivacyPage::stopRetriesOffFrame(engine::MovieClip& root) {
    // shared_from_this() needs a root that is already owned by a shared_ptr.
    watchedRoot_ = root.shared_from_this();
    watchedFrame_ = root.currentFrame();
    watching_ = true;
}

void PrivacyPage::disposeLoading() { loading_.cancelAll(); }

bool PrivacyPage::shown() const { return clip_->stage() != nullptr; }

namespace {
// Above the more-games window's keys, below a full-screen advert's and a grown-up's check's.
constexpr int kKeyPriority = 150;
}  // namespace

void PrivacyPage::show(engine::DisplayObject& dsp) {
    engine::Stage* stage = dsp.stage();
    if (!stage) return;
    // The language changed since the page was asked for: the shown copy stays until the new one arrives.
    if (consentLanguageCode() != language_) download();
    if (!scrollingInstalled_) {
        scrollingInstalled_ = true;
        clip_->addEventListener(
            engine::events::MouseDown, [this](engine::Event& e) { onPress(e); }, scrolling_);
        stage->addEventListener(
            engine::events::MouseUp, [this](engine::Event&) { onRelease(); }, scrolling_);
        // The text follows the pointer's movement since it was last looked at: on every frame, and on every
        // move, so that moves between two frames aren't lost to an early release.
        stage->addEventListener(
            engine::events::MouseMove, [this](engine::Event&) { dragFrame(); }, scrolling_);
        ctx_.runtime.timers().everyFrame([this] { dragFrame(); }, scrolling_);
        // Back and menu close the page as its close button does: it is modal, so nothing beneath it (the
        // leave dialog among them) answers them while it shows. An advert over it, or a grown-up's check
        // asked by one of its links, hears the keys first.
        stage->addEventListener(
            engine::events::KeyDown,
            [this](engine::Event& e) {
                const auto key = static_cast<engine::KeyboardEvent&>(e).key;
                if (key != engine::DeviceKey::Back && key != engine::DeviceKey::Menu) return;
                e.stopImmediatePropagation();
                hide();
            },
            scrolling_, engine::ListenOptions{false, kKeyPriority});
    }
    stage->addChild(clip_);
    const double scale = stage->stageHeight() / kDesignHeight;
    clip_->setScaleX(scale);
    clip_->setScaleY(scale);
    clip_->setPosition(stage->stageWidth() / 2, stage->stageHeight() / 2);
}

void PrivacyPage::hide() {
    if (!shown()) return;
    disposeScrolling();
    if (auto* parent = clip_->parent()) parent->removeChild(clip_.get());
}

void PrivacyPage::disposeScrolling() {
    scrolling_.cancelAll();
    scrollingInstalled_ = false;
    // A press still held is forgotten; otherwise the next show() would begin with the text
    // following a pointer that isn't down.
    dragging_ = false;
    pressedHref_.reset();
}

void PrivacyPage::onPress(engine::Event& e) {
    e.stopPropagation();  // the page is modal: nothing beneath it hears the press
    auto* target = dynamic_cast<engine::DisplayObject*>(e.target());
    for (auto* o = target; o && o != clip_.get(); o = o->parent()) {
        if (o->name() == "btnClose") {
            hide();
            return;
        }
    }
    const engine::Stage* stage = clip_->stage();
    if (!stage) return;
    dragging_ = true;
    thumbDrag_ = false;
    for (auto* o = target; o && o != clip_.get(); o = o->parent())
        if (o->name() == "btnScroll") thumbDrag_ = true;
    lastPointerY_ = pressY_ = stage->mouseY();
    pressedHref_.reset();
    if (target == text_.get())
        if (const PolicyLink* link = text_->linkAt(text_->globalToLocal({stage->mouseX(), stage->mouseY()})))
            pressedHref_ = link->href;
}

void PrivacyPage::onRelease() {
    if (!dragging_) return;
    dragFrame();
    dragging_ = false;
    const engine::Stage* stage = clip_->stage();
    // A link's check belongs to the open page: hiding the page ends it.
    if (pressedHref_ && stage && std::abs(stage->mouseY() - pressY_) < kTapSlop)
        (opener_ ? *opener_ : runUrlOpener(ctx_)).openUrl(*pressedHref_, &scrolling_);
    pressedHref_.reset();
}

void PrivacyPage::dragFrame() {
    const engine::Stage* stage = clip_->stage();
    if (!dragging_ || !stage) return;
    const double pointerY = stage->mouseY();
    const double moved = (pointerY - lastPointerY_) / (clip_->scaleY() != 0 ? clip_->scaleY() : 1);
    lastPointerY_ = pointerY;
    // The text follows the pointer; the thumb does too, so the text then runs the other way, as far as the
    // thumb's run stands for.
    scrollTo(text_->y() + (thumbDrag_ ? moved * (lower_ - top_) / kThumbRun : moved));
}

void PrivacyPage::scrollTo(double y) {
    // lower_ can be greater than top_, as with the starting 0 against -340, and std::clamp needs
    // its bounds in order.
    const double low = std::min(top_, lower_), high = std::max(top_, lower_);
    text_->scrollTo(std::clamp(y, low, high));
    updateThumb();
}

void PrivacyPage::updateThumb() {
    auto thumb = clip_->getChildByName("btnScroll");
    if (!thumb) return;
    // The fraction is 0 at the top and 1 at the end. Between -340 and -2600, a text at -1470 gives
    // 0.5 and the thumb stands at -260 + 277.5 = 17.5.
    const double span = lower_ - top_;
    const double f = span != 0 ? (text_->y() - top_) / span : 0;
    thumb->setY(kThumbTop + kThumbRun * f);
}

}  // namespace lullen::game
