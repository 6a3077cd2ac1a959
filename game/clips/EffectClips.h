#pragma once
// The host's star burst and level 8's panel scroller.
#include "game/clips/ScriptedClip.h"

namespace lullen::game {

/// The star burst: idle on frame 1; its last frame hands back to the host.
class StarBurstClip : public ScriptedClip {
public:
    StarBurstClip();
};

/// A panel with two scroll buttons `bt1`, `bt2` and a strip `pann`; one button reacts at a time. With
/// a `view` (a hit-area rectangle), the strip shows only inside it.
class PanelScrollerClip : public ScriptedClip {
public:
    PanelScrollerClip();

private:
    void arm(const std::string& name, double stripY, const std::string& other);
    /// Each of the strip's children fades as far as it lies outside the view, and hides once half out.
    void fitToView();
    engine::Handle press_, fitting_;
};

}  // namespace lullen::game
