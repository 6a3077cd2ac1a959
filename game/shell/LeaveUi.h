#pragma once
// The leave and resume dialog. This build has none yet: the resume screen never shows, and the back
// key keeps its default action.
namespace lullen::engine {
class Runtime;
}

namespace lullen::game {

/// The leave dialog's state as the preloader and the host read it.
class LeaveUi {
public:
    explicit LeaveUi(engine::Runtime& rt) : rt_(rt) {}
    /// The resume screen is showing.
    bool resumeOn() const { return false; }
    /// The app is in the background.
    bool backgroundMode() const;

private:
    engine::Runtime& rt_;
};

}  // namespace lullen::game
