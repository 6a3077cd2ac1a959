/*
 * Shows a list of any length with a fixed set of row clips, which are moved and redrawn as the
 * list scrolls. Stage presses and releases mostly set flags and positions; the frame tick turns
 * these into a speed, moves the list container by it, clamps it and recycles rows. Entries are
 * read through the source callbacks whenever a row is drawn, so a changed list needs a redraw to
 * show. The stage listeners live from opening to closing, and the tick does nothing while the
 * window is closed.
 */
#include "game/orbicast/View.h"

#include <algorithm>
#include <cmath>

#include "engine/display/PathLookup.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/ads/PictureDrawing.h"
#include "game/localization/LocORBICAST.h"
#include "game/orbicast/GameInfo.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kSkinWidth = 1280, kSkinHeight = 960;
constexpr double kParkedX = 5000;
constexpr int kCircleFrames = 19;
constexpr double kScrollThreshold = 3;

// Walks up the parent chain. An object counts as within itself, and a null start gives false.
bool within(const DisplayObject* o, const DisplayObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

View::View(Runtime& rt, Source source) : rt_(rt), src_(std::move(source)) {
    skin_ = rt_.library().create("McMoreGamesAppSkin");
    // An empty clip stands in for a missing skin, so later lookups of its parts find nothing and
    // are skipped.
    if (!skin_) skin_ = std::make_shared<MovieClip>();
    skin_->setName("moreGames");
    holder_ = std::make_shared<Sprite>();
    holder_->setName("listHolder");
    holder_->setY(HOLDER_Y);
    list_ = std::make_shared<Sprite>();
    list_->setName("list");
    list_->setY(LIST_START);
    holder_->addChild(list_);
    // Index 1 puts the list above the skin's first child and below the others; an empty skin takes
    // it at index 0, the one valid place.
    skin_->addChildAt(holder_, std::min(1, skin_->numChildren()));
    for (int i = 0; i < ROW_CLIPS; ++i) {
        Row row{rt_.library().create("McMoreGamesAppBtn"), i};
        if (!row.clip) row.clip = std::make_shared<MovieClip>();
        row.clip->setName("row" + std::to_string(i));
        list_->addChild(row.clip);
        if (auto t = findByPath<TextField>(*row.clip, "btnInstall.txt"))
            LocORBICAST::INS().locText(t, "IDS_TR_INSTALL", 1, true, "caseUp");
        if (auto t = findByPath<TextField>(*row.clip, "featured.txt"))
            LocORBICAST::INS().locText(t, "IDS_TR_NEW", 1, true, "caseUp");
        rows_.push_back(std::move(row));
    }
    if (auto t = findByPath<TextField>(*skin_, "mcHead.txt"))
        LocORBICAST::INS().locText(t, "IDS_TR_MORE_GAMES", 1, true, "caseUp");
    if (auto close = findByPath(*skin_, "mcHead.btnClose"))
        close->addEventListener(
            events::MouseUp, [this](Event&) { src_.closePressed(); }, scope_);
    for (const char* name : {"btnUp", "btnDown"}) {
        auto arrow = findByPath(*skin_, name);
        if (!arrow) continue;
        int dir = std::string(name) == "btnDown" ? 1 : -1;
        // The press just records the direction. The tick applies it in each frame until a release
        // on the stage clears it.
        arrow->addEventListener(
            events::MouseDown, [this, dir](Event&) { arrow_ = dir; }, scope_);
    }
    skin_->setX(kParkedX);
    rt_.timers().everyFrame([this] { tick(); }, scope_, [this] { return open_; });
    redraw();
}

View::~View() {
    // The listeners and the tick capture this object, so both scopes are cancelled before the skin
    // is taken apart.
    stageScope_.cancelAll();
    scope_.cancelAll();
    if (skin_ && skin_->parent()) skin_->parent()->removeChild(skin_.get());
    if (skin_) skin_->disposeTree();
}

void View::open(Stage& stage) {
    // Opening twice in a row must not leave two pairs of stage listeners, which would handle a
    // press twice.
    stageScope_.cancelAll();
    stage.addEventListener(
        events::MouseDown,
        [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            onPress(m.stageX, m.stageY, dynamic_cast<DisplayObject*>(e.target()));
        },
        stageScope_);
    stage.addEventListener(
        events::MouseUp,
        [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            onRelease(m.stageX, m.stageY, e);
        },
        stageScope_);
    LocORBICAST::INS().loadCookiesOrUseOSlangOrSetDefault();
    skin_->setScaleX(stage.stageWidth() / kSkinWidth);
    skin_->setScaleY(stage.stageHeight() / kSkinHeight);
    skin_->setX(0);
    skin_->setY(0);
    stage.addChild(skin_);
    open_ = true;
    speed_ = 0;
    endPress();
    redraw();
}

// The list's place and the row positions are kept, so the next opening shows the same part of the
// list.
void View::close() {
    stageScope_.cancelAll();
    open_ = false;
    speed_ = 0;
    endPress();
    skin_->setX(kParkedX);
    if (skin_->parent()) skin_->parent()->removeChild(skin_.get());
    icons_.clear();
}

void View::endPress() {
    dragging_ = released_ = scrolled_ = false;
    arrow_ = 0;
    pressedClip_ = nullptr;
    pressedPosition_ = -1;
}

MovieClip* View::rowShowing(int position) const {
    // Clips past the end of the list keep a position but are hidden, hence the visibility test.
    for (const auto& r : rows_)
        if (r.position == position && r.clip->visible()) return r.clip.get();
    return nullptr;
}

void View::redraw() {
    for (auto& r : rows_) drawRow(r);
}

void View::placeRow(Row& row) { row.clip->setY(row.position * ROW_PITCH); }

void View::drawRow(Row& row) {
    placeRow(row);
    auto title = findByPath<TextField>(*row.clip, "txtTitle");
    const GameInfo* entry = row.position < src_.count() ? src_.entryAt(row.position) : nullptr;
    if (!entry) {
        row.clip->setVisible(false);
        if (title && row.position >= src_.count()) title->setText("");
        return;
    }
    row.clip->setVisible(true);
    if (title) title->setText(entry->title);
    if (auto badge = findByPath(*row.clip, "featured")) badge->setVisible(entry->featured != 0);
    auto ico = findByPath<DisplayObjectContainer>(*row.clip, "ico");
    auto circle = findByPath(*row.clip, "loadingCircle");
    if (!ico) return;
    auto skeleton = ico->getChildByName("skeleton");
    // A recycled clip still carries the previous entry's picture, so the placeholder state is
    // restored first and left again only if this entry has an image.
    if (skeleton) skeleton->setVisible(true);
    if (circle) circle->setVisible(true);
    if (auto old = ico->getChildByName("icon")) ico->removeChild(old.get());
    if (!entry->icon_bmp) return;
    Rect box = skeleton ? skeleton->getBounds(ico.get()) : Rect{0, 0, 100, 100};
    auto pic = std::make_shared<Shape>(iconDrawing(*entry, box.width, box.height));
    pic->setName("icon");
    pic->setPosition(box.x, box.y);
    ico->addChild(pic);
    if (skeleton) skeleton->setVisible(false);
    if (circle) circle->setVisible(false);
}

std::shared_ptr<const Drawing> View::iconDrawing(const GameInfo& entry, double width, double height) {
    const std::string key = entry.key();
    // A released image locks to null and can't match, since the caller passes entries with a
    // picture. A new image or size under the same key is therefore drawn afresh.
    auto same = [&](const Icon& i) {
        return i.key == key && i.image.lock() == entry.icon_bmp && i.width == width && i.height == height;
    };
    if (auto it = std::find_if(icons_.begin(), icons_.end(), same); it != icons_.end()) return it->drawing;
    auto drawing = std::make_shared<PictureDrawing>(*entry.icon_bmp, Rect{0, 0, width, height});
    std::erase_if(icons_, [&](const Icon& i) { return i.key == key; });
    icons_.push_back({key, entry.icon_bmp, width, height, drawing});
    // Every row clip's entry and a few that just scrolled off.
    if (icons_.size() > ROW_CLIPS + 4) icons_.pop_front();
    return drawing;
}

void View::tick() {
    if (!open_) return;
    int n = src_.count();
    // Arrows.
    if (arrow_ != 0) speed_ = arrow_ * ARROW_SPEED;
    auto up = findByPath(*skin_, "btnUp");
    auto down = findByPath(*skin_, "btnDown");
    if (up) up->setVisible(n > VISIBLE_ROWS && list_->y() < LIST_START);
    // With 20 entries the arrow hides once the list reaches -128 * 11 + 153.6 = -1254.4, a little
    // before the lowest place of -1333 that applyLimits() allows.
    if (down) down->setVisible(n > VISIBLE_ROWS && list_->y() > -ROW_PITCH * (n - 9) + 153.6);
    // Loading circles turn together.
    circleFrame_ = circleFrame_ % kCircleFrames + 1;
    for (auto& r : rows_)
        if (auto c = findByPath<MovieClip>(*r.clip, "loadingCircle"); c && c->visible()) c->gotoAndStop(circleFrame_);
    // Dragging and flinging.
    double pointerY = rt_.stage().mouseY();
    if (dragging_) {
        // Moving the pointer up gives a positive speed, which moveBy() subtracts from the list's
        // y, so the list follows the pointer.
        speed_ = lastY_ - pointerY;
        lastY_ = pointerY;
        if (std::abs(speed_) > std::abs(maxSpeed_)) maxSpeed_ = speed_;
    } else {
        // Also applies while an arrow is held: 36 becomes 32.4, and moveBy() moves 32 whole units
        // per frame.
        speed_ *= 0.9;
    }
    // A fling starts from the recent peak, not from the last movement. The peak is halved every
    // frame: a final drag frame of 40 leaves 20 to start with, while a pause before the release
    // lets it fade.
    if (released_) {
        speed_ = maxSpeed_;
        released_ = false;
    }
    maxSpeed_ /= 2;
    if (dragging_ && std::abs(speed_) > kScrollThreshold) scrolled_ = true;
    if (std::abs(speed_) >= 1) moveBy(speed_);
}

// A positive amount moves the list up. Long moves go in steps of one row, clamped and recycled
// after each: 300 becomes 128, 128 and 44.
void View::moveBy(double amount) {
    double sign = amount < 0 ? -1 : 1;
    double left = std::abs(amount);
    while (left >= ROW_PITCH) {
        list_->setY(list_->y() - sign * ROW_PITCH);
        applyLimits();
        recycle();
        left -= ROW_PITCH;
    }
    list_->setY(list_->y() - sign * std::trunc(left));
    applyLimits();
    recycle();
}

void View::applyLimits() {
    int n = src_.count();
    // The last entry's top stays at or below LAST_TOP_LIMIT; the top limit wins for short lists, so they
    // never move below their starting place.
    double lowest = LAST_TOP_LIMIT - HOLDER_Y - (n - 1) * ROW_PITCH;
    double y = std::max(list_->y(), std::min(lowest, LIST_START));
    list_->setY(std::min(y, LIST_START));
}

void View::recycle() {
    int n = src_.count();
    if (n <= ROW_CLIPS) return;
    // At y = -64 this is floor(448 / 128) = 3, so with first_ at 0 the two top clips move to
    // positions 11 and 12.
    int topVisible = static_cast<int>(std::floor((LIST_START - list_->y()) / ROW_PITCH));
    // Going down waits for more than two rows above the view and going back for a missing one, so
    // small movements to and fro don't swap clips. Moving in pairs can put the last clip one past
    // the end, where drawRow() hides it.
    while (topVisible - first_ > 2 && first_ + ROW_CLIPS < n) {
        for (int i = 0; i < 2; ++i) {
            Row r = rows_.front();
            rows_.pop_front();
            r.position = rows_.back().position + 1;
            rows_.push_back(r);
            drawRow(rows_.back());
        }
        first_ += 2;
    }
    // first_ changes by two from 0 and stays even, so a value above 0 leaves room for a whole
    // pair.
    while (topVisible - first_ < 0 && first_ > 0) {
        for (int i = 0; i < 2; ++i) {
            Row r = rows_.back();
            rows_.pop_back();
            r.position = rows_.front().position - 1;
            rows_.push_front(r);
            drawRow(rows_.front());
        }
        first_ -= 2;
    }
}

// The pointer goes into rows_ and doesn't outlast a recycle, so a press remembers the clip and
// position instead.
View::Row* View::rowAt(double stageX, double stageY) {
    for (auto& r : rows_)
        if (r.clip->visible() && r.clip->hitTestPoint(stageX, stageY)) return &r;
    return nullptr;
}

void View::onPress(double x, double y, DisplayObject* target) {
    if (!open_ || !within(target, skin_.get())) return;  // presses on something above the window are not ours
    maxSpeed_ = 0;
    auto up = findByPath(*skin_, "btnUp");
    auto down = findByPath(*skin_, "btnDown");
    if ((up && within(target, up.get())) || (down && within(target, down.get()))) return;
    dragging_ = true;
    scrolled_ = false;
    lastY_ = y;
    Row* row = rowAt(x, y);
    pressedClip_ = row ? row->clip.get() : nullptr;
    pressedPosition_ = row ? row->position : -1;
}

void View::onRelease(double x, double y, Event& e) {
    if (!open_) return;
    // Cleared before the drag test, because a press on an arrow never starts a drag.
    arrow_ = 0;
    if (!dragging_) return;
    dragging_ = false;
    released_ = true;
    Row* row = rowAt(x, y);
    // The position is compared too, since the same clip may have been recycled to another entry
    // since the press.
    bool tap = row && row->clip.get() == pressedClip_ && row->position == pressedPosition_ && !scrolled_;
    pressedClip_ = nullptr;
    if (!tap) return;
    const GameInfo* entry = src_.entryAt(row->position);
    if (!entry) return;
    // A tap must not end in a fling, so the speeds and the release flag are cleared before the
    // callback runs.
    speed_ = maxSpeed_ = 0;
    released_ = false;
    e.stopImmediatePropagation();
    src_.tapped(*entry);
}

}  // namespace lullen::game
