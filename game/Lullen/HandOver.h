#pragma once
// The end of a scene: the host is told the next level's number now and asked for the swap later.

namespace lullen::game {

class Scene;

/// Sets the host's level number to `next` and calls its `removefun` `delayMs` later (cancelled with
/// the scene). Nothing happens while the scene is off a host's tree.
void handOver(Scene& scene, int next, double delayMs);

}  // namespace lullen::game
