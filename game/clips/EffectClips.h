#pragma once
// The host's star burst and level 8's panel scroller.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// The star burst: idle on frame 1; its last frame hands back to the host.
class StarBurstClip : public ScriptedClip {
public:
    StarBurstClip();
};

/// A panel with two scroll buttons `bt1`, `bt2` and a strip `pann`; one button reacts at a time.
class PanelScrollerClip : public ScriptedClip {
public:
    PanelScrollerClip();

private:
    void arm(const std::string& name, double stripY, const std::string& other);
    engine::Handle press_;
};

}  // namespace lullen::game
