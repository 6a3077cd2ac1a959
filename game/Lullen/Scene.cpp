/*
 * Gives the care levels their shared tools: timers, tweens and listeners tied to the scene's
 * scope, part lookup by path, and item offers. An offer is recorded as its press and hover handles
 * beside a weak reference to the item, and withdrawing works from that record. Parts that the
 * scene expects but cannot find are logged once per path, and the helpers then carry on without
 * them.
 */
#include "game/Lullen/Scene.h"

#include <cstdio>
#include <cstdlib>

#include "engine/display/PathLookup.h"
#include "engine/library/SymbolDef.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "platform/log/Log.h"

namespace lullen::game {

using namespace lullen::engine;

LevelHost* Scene::host() { return hostOf(*this); }

Handle Scene::after(double ms, std::function<void()> fn) {
    return runtime()->timers().after(ms, std::move(fn), scope());
}

Handle Scene::every(double ms, std::function<void()> fn) {
    return runtime()->timers().every(ms, std::move(fn), scope());
}

Handle Scene::eachFrame(std::function<void()> fn) { return runtime()->timers().everyFrame(std::move(fn), scope()); }

Handle Scene::tweenTo(const std::shared_ptr<DisplayObject>& o, double seconds, std::vector<TweenTo> props,
                      std::function<void()> done) {
    return runtime()->tweens().to(o, seconds, std::move(props), std::move(done), Ease::EaseOut, scope());
}

Handle Scene::onStage(const std::string& type, Listener fn) {
    return runtime()->stage().addEventListener(type, std::move(fn), scope());
}

void Scene::pointHandAt(DisplayObject& hand, const DisplayObject& item, double above) {
    hand.setVisible(true);
    if (auto* p = hand.parent()) p->raiseToTop(&hand);
    // The item may sit in another container than the hand: aim in the hand's parent's space.
    Point at{item.x(), item.y() - above};
    // With different parents the item's position goes through global space, and the offset is
    // taken off last, so it counts in units of the hand's parent. In a shared parent, an item at y
    // 200 with `above` 50 puts the hand at y 150.
    if (item.parent() != hand.parent() && item.parent() && hand.parent()) {
        Point g = item.parent()->localToGlobal({item.x(), item.y()});
        Point l = hand.parent()->globalToLocal(g);
        at = {l.x, l.y - above};
    }
    hand.setPosition(at.x, at.y);
}

Handle Scene::offerItem(Sprite& item, std::function<void()> onPress, bool hoverGlow) {
    // Clearing an earlier offer first keeps one record per item, so offering twice does not make
    // one press run two handlers.
    withdrawItem(item);
    item.setButtonMode(true);
    Offer o;
    o.item = item.shared_from_this();
    o.press = item.addEventListener(
        events::MouseDown, [onPress](Event&) { onPress(); }, scope());
    if (hoverGlow) {
        o.hover.push_back(item.addEventListener(
            events::MouseOver,
            [this](Event& e) {
                if (auto* h = host()) h->overFun(e);
            },
            scope()));
        o.hover.push_back(item.addEventListener(
            events::MouseOut,
            [this](Event& e) {
                if (auto* h = host()) h->outFun(e);
            },
            scope()));
    }
    // Copied before the record is moved into the list, because `o` must not be read after the
    // move.
    Handle press = o.press;
    offers_.push_back(std::move(o));
    return press;
}

void Scene::withdrawItem(Sprite& item) {
    // Records whose item no longer exists are dropped in the same pass. `erase` returns the next
    // position, so the iterator is advanced only when nothing was erased.
    for (auto it = offers_.begin(); it != offers_.end();) {
        auto held = it->item.lock();
        if (!held || held.get() == &item) {
            it->press.cancel();
            for (auto& h : it->hover) h.cancel();
            it = offers_.erase(it);
        } else {
            ++it;
        }
    }
    item.setFilters({});
    item.setButtonMode(false);
}

void Scene::withdrawHover(Sprite& item) {
    // The record itself stays, because its press handle is what a later `withdrawItem` cancels.
    for (auto& o : offers_)
        if (o.item.lock().get() == &item) {
            for (auto& h : o.hover) h.cancel();
            o.hover.clear();
        }
    item.setFilters({});
}

void Scene::startDragging(Sprite& o) {
    if (auto* p = o.parent()) p->raiseToTop(&o);
    o.startDrag(true);
}

void Scene::flyHome(const std::shared_ptr<DisplayObject>& o, double x, double y, std::function<void()> arrived) {
    tweenTo(o, 1.0, {{TweenProp::X, x}, {TweenProp::Y, y}}, std::move(arrived));
}

// The handle comes back empty when the path finds nothing, or when a part that takes no input has
// no parent to listen on.
Handle Scene::onPressOn(const std::string& path, std::function<void()> fn) {
    auto target = findPath(path);
    if (!target) return {};
    DisplayObject* listenOn = target->isInteractive() ? target.get() : target->parent();
    if (!listenOn) return {};
    // The listener may sit on the parent and outlive the part, so the part is held weakly and
    // looked at again on each press; its visibility counts at that moment, not when the listening
    // began.
    std::weak_ptr<DisplayObject> weak = target;
    return listenOn->addEventListener(
        events::MouseDown,
        [weak, fn](Event& e) {
            auto t = weak.lock();
            if (!t || !t->visible()) return;
            auto& m = static_cast<MouseEvent&>(e);
            if (t->isInteractive() || t->hitTestPoint(m.stageX, m.stageY)) fn();
        },
        scope());
}

void Scene::setText(const std::string& path, const std::string& text) {
    // A path that leads to nothing, or to something other than a text field, is passed over
    // without a log line.
    if (auto t = std::dynamic_pointer_cast<TextField>(findPath(path))) t->setText(text);
}

void Scene::show(const std::string& path, bool shown) {
    if (auto o = part<DisplayObject>(path)) o->setVisible(shown);
}

int Scene::numberAfter(const std::string& name, const std::string& prefix) {
    // Searching at position 0 only makes this a prefix test: with the prefix "item", "item12"
    // gives 12 and "myitem3" gives 0. A name without digits after the prefix also gives 0, so a
    // real number 0 cannot be told from none.
    if (name.rfind(prefix, 0) != 0) return 0;
    return std::atoi(name.c_str() + prefix.size());
}

std::shared_ptr<DisplayObject> Scene::findPath(const std::string& path) const { return findByPath(*this, path); }

void Scene::reportMissing(const std::string& path, bool otherKind) const {
    // The insertion succeeds only for a new path, which keeps a lookup repeated every frame from
    // flooding the log. The set is mutable because the const lookups end up here.
    if (!reported_.insert(path).second) return;
    const char* cls = definition() ? definition()->className.c_str() : "scene";
    platform::logPrintf("[scene] %s: %s \"%s\"\n", cls, otherKind ? "part of another kind at" : "no part",
                        path.c_str());
}

}  // namespace lullen::game
