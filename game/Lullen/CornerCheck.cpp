/*
 * Finds where a shown corner button lies over a part of the scene that the player can press or
 * drop on. Buttons are looked up by fixed paths in the document, while parts are gathered by
 * walking the scene's tree. Both come out as a path with a stage rectangle, and each intersecting
 * pair becomes a clash. Nothing is kept between calls, so a result holds only for the tree as it
 * stood then.
 */
#include "game/Lullen/CornerCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Event.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/PathLookup.h"
#include "engine/display/Stage.h"
#include "game/Lullen/Scene.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {

// The drop areas the scenes name their targets' hit areas by.
constexpr std::array<const char*, 5> kDropAreas{"hit", "hit1", "bowlhit", "sonhit", "place1"};

// A part bigger than this share of the stage covers the scene (an input shield), it is no item.
constexpr double kCoverShare = 0.4;

// An object's own flag is not enough: one hidden ancestor below the stage hides it too, so the
// whole parent chain is walked.
bool shownOnStage(const DisplayObject& o) {
    if (!o.stage()) return false;
    for (const DisplayObject* p = &o; p && !dynamic_cast<const Stage*>(p); p = p->parent())
        if (!p->visible()) return false;
    return true;
}

bool takesPresses(const DisplayObject& o) {
    return o.hasEventListener(events::MouseDown) || o.hasEventListener(events::Click);
}

bool isDropArea(const DisplayObject& o) {
    for (const char* n : kDropAreas)
        if (o.name() == n) return true;
    return false;
}

// Built from the object upward, with "?" for unnamed steps; `top` itself is replaced by `topName`,
// so item1 in baseImage gives "level.baseImage.item1".
std::string pathBelow(const DisplayObject& o, const DisplayObject& top, const std::string& topName) {
    std::string p = o.name().empty() ? "?" : o.name();
    for (auto* a = o.parent(); a && a != &top; a = a->parent()) p = (a->name().empty() ? "?" : a->name()) + "." + p;
    return topName + "." + p;
}

void collect(const DisplayObject& o, const DisplayObject& scene, const std::vector<const DisplayObject*>& inHand,
             double stageArea, std::vector<std::pair<std::string, Rect>>& out) {
    // Returning here drops the whole subtree, so the children of a hidden or carried object are
    // not listed either.
    if (!o.visible() || std::find(inHand.begin(), inHand.end(), &o) != inHand.end()) return;
    if (&o != &scene && (takesPresses(o) || isDropArea(o))) {
        Rect b = o.getBounds(nullptr);
        // On an 800 x 600 stage the limit is 192000, so a 500 x 400 part is left out, though its
        // children are still visited.
        if (!b.empty() && b.width * b.height < kCoverShare * stageArea)
            out.emplace_back(pathBelow(o, scene, "level"), b);
    }
    if (auto* c = o.asContainer())
        for (const auto& ch : c->children()) collect(*ch, scene, inHand, stageArea, out);
}

}  // namespace

std::vector<std::pair<std::string, Rect>> cornerButtons(const DisplayObject& document) {
    std::vector<std::pair<std::string, Rect>> out;
    // The gear is the settings button's own clip: its menu opens elsewhere and only while asked.
    for (const char* path : {"more_btn", "mute_mc", "sound_mc", "config_anchor.BtnConfigMc.cfg.btnConfig"}) {
        auto* doc = document.asContainer();
        auto o = doc ? findByPath(*doc, path) : nullptr;
        if (!o || !shownOnStage(*o)) continue;
        Rect b = o->getBounds(nullptr);
        if (!b.empty()) out.emplace_back(path, b);
    }
    return out;
}

std::vector<std::pair<std::string, Rect>> playableParts(const DisplayObject& scene) {
    std::vector<std::pair<std::string, Rect>> out;
    const Stage* s = scene.stage();
    // The walk below checks visibility only from the scene down, so the scene's ancestors are
    // checked here.
    if (!s || !shownOnStage(scene)) return out;
    // What the pointer carries goes where the pointer is: it is never left under a button.
    std::vector<const DisplayObject*> inHand;
    if (auto* level = dynamic_cast<const Scene*>(&scene)) inHand = level->inHand();
    collect(scene, scene, inHand, s->stageWidth() * s->stageHeight(), out);
    return out;
}

std::vector<CornerClash> cornerClashes(const DisplayObject& document, const DisplayObject& scene) {
    std::vector<CornerClash> out;
    auto buttons = cornerButtons(document);
    if (buttons.empty()) return out;
    // A part under two buttons gives two clashes.
    for (const auto& [part, pb] : playableParts(scene))
        for (const auto& [button, bb] : buttons)
            if (bb.intersects(pb)) out.push_back({button, part, bb, pb});
    return out;
}

std::string describe(const CornerClash& c) {
    char buf[256];
    // Coordinates are rounded to whole units, and text beyond 255 characters is cut off.
    std::snprintf(buf, sizeof buf, "%s (%.0f, %.0f, %.0f x %.0f) is under %s (%.0f, %.0f, %.0f x %.0f)", c.part.c_str(),
                  c.partBounds.x, c.partBounds.y, c.partBounds.width, c.partBounds.height, c.button.c_str(),
                  c.buttonBounds.x, c.buttonBounds.y, c.buttonBounds.width, c.buttonBounds.height);
    return buf;
}

}  // namespace lullen::game
