/*
 * Carries a scene's item from offer to pick-up, drop and return. offer() arms press(), which notes
 * the home position and goes on to pickUp(); release() then tries the targets in order and either
 * runs a step or deals with the miss. The scene keeps the one dragged object that all its items
 * share, and the clips are looked up by path at each use, so a missing one ends the action
 * quietly.
 */
#include "game/Lullen/Item.h"

#include "engine/display/MovieClip.h"
#include "engine/display/PathLookup.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

Item::Item(Scene& scene, Setup setup) : scene_(scene), setup_(std::move(setup)) {}

Item& Item::onDrop(std::string hitArea, std::function<void()> step, std::function<bool()> when) {
    targets_.push_back({std::move(hitArea), std::move(step), std::move(when)});
    return *this;
}

std::shared_ptr<MovieClip> Item::clip() const { return scene_.part(setup_.path); }

std::shared_ptr<DisplayObject> Item::hand() const { return scene_.part<DisplayObject>(setup_.hand); }

std::shared_ptr<Sprite> Item::draggedObject() const {
    if (!setup_.dragInstead.empty()) return scene_.part<Sprite>(setup_.dragInstead);
    return clip();
}

int Item::number() const {
    auto dot = setup_.path.rfind('.');
    // "baseImage.item1" is cut to "item1", which gives 1; a path without a dot is used whole.
    return Scene::numberAfter(dot == std::string::npos ? setup_.path : setup_.path.substr(dot + 1), "item");
}

void Item::showShadow(bool on) {
    if (setup_.shadow.empty()) return;
    if (auto it = clip())
        if (auto sh = findByPath(*it, setup_.shadow)) sh->setVisible(on);
}

void Item::offer() {
    auto it = clip();
    if (!it) return;
    if (auto h = hand()) scene_.pointHandAt(*h, *it, setup_.handAbove);
    scene_.offerItem(
        *it, [this] { press(); }, setup_.glow);
}

void Item::withdraw() {
    if (auto it = clip()) scene_.withdrawItem(*it);
}

void Item::press() {
    auto it = clip();
    if (!it) return;
    auto* host = scene_.host();
    if (setup_.soundOnEveryPress && host) host->playSound(setup_.pickUpSound);
    // Only a press records home, before the drag moves the item; pickUp() called directly keeps
    // the last recorded one.
    home_ = {it->x(), it->y()};
    scene_.withdrawHover(*it);
    if (setup_.aim)
        if (auto h = hand()) {
            h->setVisible(true);
            if (auto* p = h->parent()) p->raiseToTop(h.get());
            Point at = setup_.aim();
            h->setPosition(at.x, at.y);
        }
    if (setup_.pressed) setup_.pressed();
    // By now the hand is aimed and the pressed callback has run, even if another object is being
    // dragged.
    if (scene_.dragged()) return;  // one drag at a time
    if (!setup_.soundOnEveryPress && host) host->playSound(setup_.pickUpSound);
    pickUp();
}

void Item::pickUp() {
    auto it = clip();
    auto d = draggedObject();
    if (!it || !d) return;
    showShadow(false);
    // Saved before the drag can change the drawing order, for arrivedHome() to restore.
    if (setup_.keepStacking) stacking_.save(*it);
    scene_.withdrawItem(*it);
    d->setVisible(true);
    scene_.setDragged(d);
    scene_.startDragging(*d);
    if (setup_.dropped) {
        // Drops the listener of an earlier pick-up, so one release is judged once.
        releaseListener_.cancel();
        releaseListener_ = d->addEventListener(
            events::MouseUp, [this](Event&) { release(); }, scene_.scope());
    }
    if (setup_.pickedUp) setup_.pickedUp();
}

void Item::release() {
    auto d = scene_.dragged();
    // Another item's object may be the dragged one; its release is not judged here.
    if (!d || d != draggedObject()) return;
    for (const Target& t : targets_) {
        auto hit = scene_.part<DisplayObject>(t.hit);
        if (!hit || !d->hitTestObject(*hit) || (t.when && !t.when())) continue;
        if (auto h = hand()) h->setVisible(false);
        d->stopDrag();
        releaseListener_.cancel();
        // The scene still counts the object as dragged while the step runs; bringBack() clears
        // that, and until it is cleared press() picks nothing up.
        t.step();
        return;
    }
    // The drag and its listener stay, so the next release is judged here again.
    if (setup_.miss == Miss::StayOnPointer) return;
    d->stopDrag();
    releaseListener_.cancel();
    scene_.clearDragged();
    auto it = clip();
    if (!it) return;
    scene_.flyHome(it, home_.x, home_.y, [this] {
        arrivedHome();
        if (setup_.missedHome)
            setup_.missedHome();
        else
            offer();
    });
}

void Item::bringBack(Point from, std::function<void()> arrived, int usedFrame) {
    scene_.clearDragged();
    auto it = clip();
    if (!it) return;
    it->setRotation(0);
    // A frame of 0 or less keeps the current look.
    if (usedFrame > 0) it->gotoAndStop(usedFrame);
    it->setVisible(true);
    if (auto* p = it->parent()) p->raiseToTop(it.get());
    it->setButtonMode(false);
    it->setPosition(from.x, from.y);
    scene_.flyHome(it, home_.x, home_.y, [this, arrived = std::move(arrived)] {
        arrivedHome();
        if (arrived) arrived();
    });
}

void Item::flyHome(std::function<void()> arrived) {
    if (auto d = scene_.dragged(); d && d == draggedObject()) d->stopDrag();
    releaseListener_.cancel();
    auto it = clip();
    if (!it) return;
    scene_.flyHome(it, home_.x, home_.y, [this, arrived = std::move(arrived)] {
        arrivedHome();
        if (arrived) arrived();
    });
}

void Item::arrivedHome() {
    auto it = clip();
    if (!it) return;
    if (auto* p = it->parent()) p->raiseToTop(it.get());
    // The saved place overrides the raise to the top just above.
    if (setup_.keepStacking) stacking_.restore(*it);
    showShadow(true);
}

}  // namespace lullen::game
