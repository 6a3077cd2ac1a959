// The "scroll" element: the birth-year scroller, dragged or stepped with its two buttons.
#pragma once

#include <memory>

#include "game/privacy/elements/GateSources.h"
#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

/// The birth-year scroller on the library clip McScroll.
class OrbScroll : public OrbEf {
public:
    /// Movement units that make one step, and what a held button adds per frame.
    static constexpr int kThreshold = 21, kButtonSpeed = 3;
    /// What the pointer is doing with the scroller.
    enum class Press { Idle, Dragging, UpHeld, DownHeld };

    OrbScroll(engine::SymbolLibrary& library, GateSources sources);
    /// Makes the clip, the press handling and the per-frame step; selects the current year − 18.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::Scroll; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;

    int yearUser() const { return yearUser_; }
    bool yearMoved() const { return yearMoved_; }
    int userAge() const { return sources_.currentYear() - yearUser_; }
    Press pressState() const { return press_; }
    /// The gate's clip.
    engine::MovieClip* clip() const { return clip_.get(); }
    /// The three lines the scroller shows.
    std::string shownText() const;

    /// One step of `shift` years (−1 earlier, +1 later).
    void step(int shift);
    /// The per-frame step (drag and held buttons).
    void frame();

private:
    void pressButton(Press held, int shift);
    void startDrag();
    void redraw();
    double pointerY() const;

    GateSources sources_;
    std::shared_ptr<engine::MovieClip> clip_;
    int yearUser_ = 0;
    bool yearMoved_ = false;
    bool startDisplay_ = true;
    Press press_ = Press::Idle;
    double counter_ = 0, reference_ = 0;
    bool buttonPressed_ = false;
};

}  // namespace lullen::game
