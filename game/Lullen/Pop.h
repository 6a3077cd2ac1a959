#pragma once
// The answer to a choice: an object swells a little and settles back to its rest size.
#include <memory>

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

class Scene;

/// Swells `o` to `rest` × `swell` in `seconds`, then settles it back to `rest` in twice that time.
/// A pop during a pop starts again from where the object is, and still settles on `rest`.
void pop(Scene& scene, const std::shared_ptr<engine::DisplayObject>& o, double rest = 1, double swell = 1.08,
         double seconds = 0.12);

}  // namespace lullen::game
