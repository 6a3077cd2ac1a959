/*
 * Draws the promotion banner one campaign set behind the network. A show first builds from the set
 * that arrived earlier, then requests another, which waits in next_ with its icons for a later
 * show; with no set waiting, nothing is built. Building moves the waiting set into current_ and
 * hangs either up to three thumbnails on a background (version 1) or a carousel clip with one game
 * at a time (any other version) under base_. The start flag, key and master id come from
 * OrbiCast::state(), which also owns the dispatcher for clicks.
 */
#include "game/orbicast/PromoBanner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/display/PathLookup.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/localization/LocORBICAST.h"
#include "game/localization/TextCase.h"
#include "game/orbicast/KeyList.h"
#include "game/orbicast/OrbiCast.h"
#include "game/orbicast/OrbiCastState.h"
#include "game/orbicast/PromoRequests.h"
#include "game/run/GameContext.h"
#include "platform/net/HttpClient.h"
#include "platform/text/BoundedJson.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kShowDelayMs = 100;
constexpr double kMinSpace = 5;

// The fully transparent rectangle gives the box its extent before any icon is put in it.
std::shared_ptr<Sprite> sizedBox(const std::string& name, double w, double h) {
    auto box = std::make_shared<Sprite>();
    box->setName(name);
    RectDrawing::Style style;
    style.fillAlpha = 0;
    box->addChild(std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, w, h}, style)));
    return box;
}

void detach(DisplayObject* o) {
    if (o && o->parent()) o->parent()->removeChild(o);
}
}  // namespace

// Timers, frame callbacks and replies capture `this`, so they are cancelled before the display
// objects are taken down.
PromoBanner::~PromoBanner() {
    scope_.cancelAll();
    clipScope_.cancelAll();
    for (auto& i : currentIcons_) detach(i.get());
    detach(base_.get());
}

// Both shapes are prepared here because the banner's type is known only when it is shown.
void PromoBanner::setBackgrounds(const std::string& imageH, const std::string& imageV) {
    backgroundH_ = std::make_shared<Background>(true, Path::icon(imageH), ctx_.http);
    backgroundV_ = std::make_shared<Background>(false, Path::icon(imageV), ctx_.http);
    backgroundH_->start();
    backgroundV_->start();
}

std::vector<std::shared_ptr<Frame1>> PromoBanner::makeIcons(const CampaignSet& set) {
    std::vector<std::shared_ptr<Frame1>> icons;
    auto& s = OrbiCast::state();
    // params_ still holds the values of the latest show, so this size is provisional:
    // buildVersion1 and showGame set the final one. A thumb_size of 0 falls back to ICON_SIZE_V2.
    double size = version == 1 ? params_.thumb_size : ICON_SIZE_V2;
    if (size <= 0) size = ICON_SIZE_V2;
    // A negative total counts as 0, and a total above the list's length is cut to it: total 5 with
    // 3 games gives 3 icons.
    std::size_t n = std::min<std::size_t>(std::max(set.total, 0), set.games.size());
    for (std::size_t i = 0; i < n; ++i) {
        icons.push_back(std::make_shared<Frame1>(
            set.games[i], size, OrbiCast::deviceIdText(), s.masterId, ctx_.http, Path::icon(set.games[i].icon),
            [](Frame1& icon) { OrbiCast::iconLoadedUpdBanner(&icon); },
            [this](const Frame1::Click& c) {
                // The check belongs to the banner on show: when the banner goes, so does the check.
                OrbiCast::leaveForStore(c.market_url, &linkScope_, [c] {
                    // This runs only after the address went out. It works on copied click data and
                    // the class-level state, and the report is sent under the state's scope, so
                    // hiding the banner does not cancel it.
                    auto& st = OrbiCast::state();
                    st.dispatcher->dispatch(OrbiCast::BANNER_CLICKED);
                    auto post = promo::bannerClick(Path::url(), promo::integerId(c.game_id), c.deviceId,
                                                   promo::integerId(c.campaign_id), c.masterId);
                    st.ctx->http.send(
                        post, [](const platform::HttpResult&) {}, st.scope);
                });
            }));
        icons.back()->start();
    }
    return icons;
}

void PromoBanner::takeNext(const CampaignSet& set) {
    next_ = set;
    nextIcons_ = makeIcons(set);
}

void PromoBanner::show(const BannerParameters& p, DisplayObjectContainer* container) {
    if (base_) hide();
    params_ = p;
    // Only a weak reference is kept, so a container destroyed during the delay makes build()
    // return without drawing. The container must be owned by a shared_ptr for shared_from_this to
    // work.
    root_ = container ? std::static_pointer_cast<DisplayObjectContainer>(container->shared_from_this())
                      : std::weak_ptr<DisplayObjectContainer>{};
    ctx_.runtime.timers().after(
        kShowDelayMs,
        [this] {
            // A moved-from optional still counts as filled, so next_ needs the explicit reset;
            // otherwise the following show would take an emptied set for a waiting one.
            if (next_ && !next_->games.empty()) {
                current_ = std::move(next_);
                currentIcons_ = std::move(nextIcons_);
                next_.reset();
                nextIcons_.clear();
                build();
            }
            auto& s = OrbiCast::state();
            // A set that is already waiting is built even before the client has started; only the
            // request for another needs the start.
            if (!s.started) return;
            std::string url = promo::campaignSet(Path::url(), s.key, OrbiCast::installedList());
            ctx_.http.get(
                url,
                [this](const platform::HttpResult& r) {
                    // A failed, unreadable or empty answer leaves next_ and its icons as they
                    // were.
                    if (!r.ok) return;
                    auto set = campaignSetFromJson(platform::parseJsonAnswer(r.body));
                    if (!set) {
                        OrbiCast::debug(
                            "Error: OrbiCast.getCampaign: the answer is not a JSON object that can be read");
                        return;
                    }
                    if (set->games.empty()) {
                        OrbiCast::debug("Error: OrbiCast.getCampaign: " + r.body.substr(0, 200));
                        return;
                    }
                    takeNext(*set);
                },
                scope_);
        },
        scope_);
}

// The clip itself is kept with its listeners for the next build, so its two animations are stopped
// here. Dropping current_ also makes carouselTick return early.
void PromoBanner::hide() {
    linkScope_.cancelAll();
    if (auto* window = OrbiCast::moreGames()) window->hide();
    current_.reset();
    for (auto& i : currentIcons_) detach(i.get());
    currentIcons_.clear();
    if (clip_) {
        for (const char* name : {"bee", "fx"})
            if (auto a = findByPath<MovieClip>(*clip_, name)) a->stop();
    }
    detach(base_.get());
    base_.reset();
}

// Unlike hide(), this keeps current_ and currentIcons_, which the build in progress is about to
// use.
void PromoBanner::removeBuild() {
    for (auto& i : currentIcons_) detach(i.get());
    detach(base_.get());
    base_.reset();
}

void PromoBanner::build() {
    if (root_.expired()) return;
    if (version == 1)
        buildVersion1();
    else
        buildVersion2();
}

void PromoBanner::buildVersion2() {
    removeBuild();
    auto root = root_.lock();
    base_ = std::make_shared<Sprite>();
    base_->setName("orbicastBanner");
    base_->setPosition(params_.x, params_.y);
    iconCont_ = sizedBox("iconCont", params_.cont_width, params_.cont_height);
    iconCont_->setPosition(params_.cont_x, params_.cont_y);
    base_->addChild(iconCont_);
    // The clip is made once and reused by later builds; adding the arrows' listeners and the frame
    // callback on every build would make one press step several games.
    if (!clip_) {
        clip_ = ctx_.runtime.library().create("McOrbicastBanner");
        if (!clip_) clip_ = std::make_shared<MovieClip>();
        clip_->setName("bannerClip");
        auto arrow = [this](const char* name, int step) {
            if (auto b = findByPath(*clip_, name))
                b->addEventListener(
                    events::MouseDown,
                    [this, step](Event&) {
                        showGame(step, true);
                        // time_ is not reset, so the automatic step resumes where it stood: with
                        // time_ at half of STEP_SECONDS, the next one comes one and a half
                        // STEP_SECONDS after the press.
                        pause_ = STEP_SECONDS;
                    },
                    clipScope_);
        };
        arrow("btnRight", 1);
        arrow("btnLeft", -1);
        ctx_.runtime.timers().everyFrame([this] { carouselTick(); }, clipScope_);
        if (auto t = findByPath<TextField>(*clip_, "txtMG"))
            LocORBICAST::INS().locText(t, "IDS_TR_MORE_GAMES", 1, true, "caseUp");
    }
    const double wb = CLIP_WIDTH, hb = CLIP_HEIGHT;
    // The clip's origin is at the middle of its top edge, so x is given as a centre and y as a
    // top. An align outside -1, 0 and 1 leaves that coordinate as it was.
    if (params_.type == "vertical") {
        double s = params_.cont_width / wb;
        clip_->setScaleX(s);
        clip_->setScaleY(s);
        clip_->setX(0.5 * params_.width);
        if (align == -1) clip_->setY(0);
        if (align == 0) clip_->setY(0.5 * params_.height - 0.5 * hb * s);
        if (align == 1) clip_->setY(params_.height - hb * s);
    } else if (params_.type == "horizontal") {
        // The clip is made 15% taller than the icon area: a cont_height of 264 gives a height of
        // 303.6.
        double s = params_.cont_height * 1.15 / hb;
        clip_->setScaleX(s);
        clip_->setScaleY(s);
        clip_->setY(0);
        if (align == -1) clip_->setX(0.5 * wb * s);
        if (align == 0) clip_->setX(0.5 * params_.width);
        if (align == 1) clip_->setX(params_.width - 0.5 * wb * s);
    }
    base_->addChild(clip_);
    root->addChild(base_);
    // Impressions are counted per build, so a game already reported for an earlier banner is
    // reported again for this one.
    reported_.clear();
    pause_ = time_ = 0;
    index_ = 0;
    showGame(0, true);
}

void PromoBanner::buildVersion1() {
    bool horizontal = params_.type == "horizontal";
    if (!horizontal && params_.type != "vertical") {
        OrbiCast::debug(
            "Error: OrbiCast.construct: You need enter a valid type, it can be 'horizontal' or "
            "'vertical'.");
        return;
    }
    removeBuild();
    auto& s = OrbiCast::state();
    // The set's pairs go out as integers, like every other report's ids (a non-numeric id becomes 0).
    std::vector<std::string> pairs;
    for (const auto& g : current_->games)
        pairs.push_back(std::to_string(promo::integerId(g.campaign_id)) + "_" +
                        std::to_string(promo::integerId(g.game_id)));
    // One report covers the whole set, including games beyond the three thumbnails placed below.
    OrbiCast::sendReport(
        promo::bannerSetImpression(Path::url(), joinKeyList(pairs), s.masterId, OrbiCast::deviceIdText()));
    double t = params_.thumb_size, g = 0;
    double along = horizontal ? params_.cont_width : params_.cont_height;
    double across = horizontal ? params_.cont_height : params_.cont_width;
    // Three thumbnails must fit along the banner; if they don't, or no size was given, kMinSpace
    // is left over for the gaps. With along 605 the size becomes 200.
    if (t == 0 || 3 * t > along) t = (along - kMinSpace) / 3;
    if (t > across) t = across;
    g = (along - 3 * t) / 4;
    thumbSep_ = g;
    for (auto& icon : currentIcons_) icon->setSize(t);
    auto root = root_.lock();
    base_ = std::make_shared<Sprite>();
    base_->setName("orbicastBanner");
    base_->setPosition(params_.x, params_.y);
    auto& background = horizontal ? backgroundH_ : backgroundV_;
    if (background) {
        // The background outlives single builds, so it may still hang in an earlier base.
        detach(background.get());
        background->setWidth(params_.width);
        background->setHeight(params_.height);
        base_->addChild(background);
    }
    iconCont_ = sizedBox("iconCont", params_.cont_width, params_.cont_height);
    iconCont_->setPosition(params_.cont_x, params_.cont_y);
    base_->addChild(iconCont_);
    double p = t + g;
    // Centres the row. With along 742 and t 242, g is 4 and p is 246, so offset is (742 - 738 + 4)
    // / 2 = 4 and the thumbnails start at 4, 250 and 496.
    double offset = (along - 3 * p + g) / 2;
    for (std::size_t i = 0; i < currentIcons_.size() && i < 3; ++i) {
        auto& icon = currentIcons_[i];
        if (horizontal)
            icon->setPosition(p * i + offset, (params_.cont_height - t) / 2);
        else
            icon->setPosition((params_.cont_width - t) / 2, p * i + offset);
        iconCont_->addChild(icon);
    }
    root->addChild(base_);
    for (auto* bg : {backgroundH_.get(), backgroundV_.get()})
        if (bg) {
            bg->setWidth(params_.width);
            bg->setHeight(params_.height);
        }
}

bool PromoBanner::clipOnScreen() const {
    if (!clip_ || !clip_->stage()) return false;
    // A hidden ancestor counts too, so Orbicast::setBannerVisible(false) halts the carousel.
    for (const DisplayObject* o = clip_.get(); o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

void PromoBanner::carouselTick() {
    if (paused || !current_ || !clipOnScreen()) return;
    // Time comes from the stage's nominal frame rate, not a clock; the 0.001 avoids dividing by
    // zero at rate 0. At 30 frames per second dt is about 0.0333.
    double dt = 1 / (ctx_.runtime.stage().frameRate() + 0.001);
    if (pause_ > 0) {
        pause_ -= dt;
        return;
    }
    time_ += dt;
    if (time_ >= STEP_SECONDS) {
        time_ = 0;
        showGame(1, true);
    }
}

// Step 0 redraws the present game and restarts "bee" and "fx"; `effects` governs only "osv".
void PromoBanner::showGame(int step, bool effects) {
    if (!current_ || current_->games.empty() || !clip_) return;
    if (step == 0)
        if (auto bee = findByPath<MovieClip>(*clip_, "bee")) {
            bee->gotoAndPlay(1);
            if (auto fx = findByPath<MovieClip>(*clip_, "fx")) fx->gotoAndPlay(1);
        }
    int n = static_cast<int>(current_->games.size());
    index_ += step;
    // The index wraps at both ends: with 3 games, 2 plus 1 gives 0, and 0 minus 1 gives 2.
    if (index_ >= n) index_ = 0;
    if (index_ < 0) index_ = n - 1;
    const CampaignGame& game = current_->games[index_];
    std::shared_ptr<Frame1> match;
    for (std::size_t i = 0; i < currentIcons_.size() && i < 3; ++i) {
        // Detaching while searching also removes the previous game's icon from the clip.
        detach(currentIcons_[i].get());
        if (currentIcons_[i]->campaign_id() == game.campaign_id && currentIcons_[i]->game_id() == game.game_id)
            match = currentIcons_[i];
    }
    auto& loc = LocORBICAST::INS();
    if (auto txt = findByPath<TextField>(*clip_, "txt"))
        loc.writeInArea(txt, toUpperCase(game.name, loc.caseLocale()), 1, 15);
    // insert() succeeds only for a pair not yet in the set, so going round the carousel again
    // sends no second impression.
    if (reported_.insert(game.pair()).second) {
        auto& s = OrbiCast::state();
        OrbiCast::sendReport(promo::bannerGameImpression(Path::url(), promo::integerId(game.campaign_id), s.masterId,
                                                         OrbiCast::deviceIdText(), promo::integerId(game.game_id)));
    }
    auto icoCont = findByPath<DisplayObjectContainer>(*clip_, "icoCont");
    if (match && icoCont) {
        match->setSize(ICON_SIZE_V2);
        match->setPosition(-ICON_SIZE_V2 / 2, -ICON_SIZE_V2 / 2);
        icoCont->addChild(match);
    }
    if (effects && icoCont)
        if (auto osv = findByPath<MovieClip>(*icoCont, "osv")) {
            // The icon was just added on top, so "osv" has to be raised above it to be seen.
            icoCont->raiseToTop(osv.get());
            osv->gotoAndPlay(1);
        }
}

void PromoBanner::iconArrived(Frame1*) {
    // base_ is checked as well because clip_ survives hide().
    if (clipOnScreen() && base_) showGame(0, false);
}

std::string PromoBanner::currentGame() const {
    if (!current_ || current_->games.empty() || !base_) return "";
    return current_->games[std::clamp(index_, 0, int(current_->games.size()) - 1)].pair();
}

}  // namespace lullen::game
