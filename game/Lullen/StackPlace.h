#pragma once
// An object's place in its parent's drawing order, saved before it is raised and restored later.
#include <memory>

namespace lullen::engine {
class DisplayObject;
}

namespace lullen::game {

/// One saved stacking position.
class StackPlace {
public:
    /// Remembers where `o` is among its parent's children.
    void save(const engine::DisplayObject& o);
    /// Puts `o` back at the saved index (clamped to its parent's children); nothing when none was saved.
    void restore(engine::DisplayObject& o) const;
    bool saved() const { return index_ >= 0; }
    int index() const { return index_; }

private:
    int index_ = -1;
};

}  // namespace lullen::game
