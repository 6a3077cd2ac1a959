// The run's one way out of the game: the address opener that every component hands its links to, with the
// grown-ups' check in front of it unless the run turns the check off (--parent-gate-links off). Nothing else
// in the game holds an opener of its own, so whatever opens an address later goes through the same check.
#pragma once

#include <memory>

#include "game/parentgate/ParentGate.h"
#include "platform/device/UrlOpener.h"

namespace lullen::game {

struct GameContext;

/// The run's opener and check (an entry of the run's registry).
struct RunLinks {
    std::unique_ptr<platform::UrlOpener> opener;
    std::unique_ptr<ParentGate> gate;  ///< null when the run opens links directly
};

/// Makes the run's links: with `systemBackend` addresses go to the system's browser, otherwise they are only
/// recorded (headless runs and scenarios); the check stands before them when the run's options ask for it.
RunLinks& makeRunLinks(GameContext& ctx, bool systemBackend);

/// The run's opener; a recording one with the check is made on first use when the run has made none (pieces
/// built by hand in tests).
platform::UrlOpener& runUrlOpener(GameContext& ctx);

/// The run's check, or null (none made, or links open directly).
ParentGate* runParentGate(GameContext& ctx);

}  // namespace lullen::game
