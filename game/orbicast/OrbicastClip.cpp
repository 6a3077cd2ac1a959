#include "game/orbicast/OrbicastClip.h"

#include <cmath>
#include <cstdio>

#include "engine/display/PathLookup.h"
#include "game/orbicast/OrbiCast.h"
#include "game/run/RunRegistry.h"
#include "platform/log/Log.h"

namespace lullen::game {

namespace {
// Placed clips by the name of their parent clip, an entry of the run's registry. Entries leave with their clip.
struct PlacedClips {
    std::map<std::string, Orbicast*> byParent;
};
std::map<std::string, Orbicast*>& placedClips() { return RunRegistry::current().get<PlacedClips>().byParent; }
}  // namespace

void Orbicast::onAddedToStage() {
    engine::MovieClip::onAddedToStage();
    if (!placed_) {
        // The clip's area is its size as placed; from then on the invisible button keeps it and the content
        // is unscaled.
        areaW_ = width();
        areaH_ = height();
        setScaleX(1);
        setScaleY(1);
        if (auto btn = getChildByName("orbicast_btn")) {
            btn->setWidth(areaW_);
            btn->setHeight(areaH_);
            btn->setVisible(false);
        }
        placed_ = true;
    }
    show();
    if (parent()) placedClips()[parent()->name()] = this;
}

void Orbicast::onRemovedFromStage() {
    for (auto it = placedClips().begin(); it != placedClips().end();)
        it = it->second == this ? placedClips().erase(it) : std::next(it);
    hide();
    engine::MovieClip::onRemovedFromStage();
}

void Orbicast::show() {
    bool horizontal = areaW_ > areaH_;
    const OrbicastLayout& l = horizontal ? HORIZONTAL : VERTICAL;
    double rw = areaW_ / l.b_w, rh = areaH_ / l.b_h;
    OrbiCast::show(horizontal ? "horizontal" : "vertical", 0, 0, areaW_, areaH_, this, std::floor(l.c_x * rw),
                   std::floor(l.c_y * rh), std::floor(l.c_w * rw), std::floor(l.c_h * rh), std::floor(l.t_s * rh));
}

void Orbicast::hide() {
    try {
        OrbiCast::hide();
    } catch (const std::exception&) {}
}

Orbicast* Orbicast::getInstance(const engine::DisplayObject& clip) {
    auto it = placedClips().find(clip.name());
    return it == placedClips().end() ? nullptr : it->second;
}

void Orbicast::setBannerVisible(bool on) {
    platform::logPrintf("[orbicast] set visible %s\n", on ? "true" : "false");
    setVisible(on);
}

}  // namespace lullen::game
