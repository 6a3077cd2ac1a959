#pragma once
// A timeline clip: frames counted from 1, labels, frame scripts, and children placed per frame by
// the symbol library. Entering a frame (by playing, stepping or jumping) first materialises the
// children the frame places, then runs the frame's script.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/display/Sprite.h"

namespace lullen::engine {

struct SymbolDef;
struct ChildDef;
class SymbolLibrary;

/// A clip with a timeline. Subclasses attach scripts to frames in their constructor.
class MovieClip : public Sprite {
public:
    using Ptr = std::shared_ptr<MovieClip>;
    MovieClip() = default;

    int currentFrame() const { return current_; }
    int totalFrames() const;
    /// The label of the last labelled frame at or before the playhead ("" when none).
    std::string currentLabel() const;
    /// The label on the current frame itself ("" when none).
    std::string currentFrameLabel() const;
    bool isPlaying() const { return playing_; }
    /// The frame a label names, or 0 when the clip has no such label.
    int frameOfLabel(const std::string& label) const;

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    /// One frame on and stop (stays on the last frame).
    void nextFrame();
    /// One frame back and stop (stays on frame 1).
    void prevFrame();

    /// Attaches a script that runs every time the playhead enters the frame.
    void addFrameScript(int frame, std::function<void()> script);
    void addFrameScript(const std::string& label, std::function<void()> script);

    void advanceFrame() override;
    bool wantsFrames() const override;

    /// Binds the clip to its library definition and enters frame 1 (its children, then the
    /// constructor hook, then frame 1's script). Called by the library when it creates the clip.
    void begin(const SymbolDef* def, SymbolLibrary* lib);
    /// Binds the clip to its definition without entering a frame; the timeline that places the clip
    /// enters its frame 1 once the clip is in the tree.
    void bindForPlacement(const SymbolDef* def, SymbolLibrary* lib) {
        bind(def, lib);
        pendingStart_ = true;
    }
    const SymbolDef* definition() const { return def_; }

protected:
    /// Runs once the children of frame 1 exist, before frame 1's script (the constructor's body).
    virtual void onConstruct() {}

private:
    void bind(const SymbolDef* def, SymbolLibrary* lib);
    void enterFirstFrame();
    void enterFrame(int frame);
    void materialize(int frame);
    void runScript(int frame);
    void placeChild(std::size_t index, int frame);

    const SymbolDef* def_ = nullptr;
    SymbolLibrary* lib_ = nullptr;
    int current_ = 1;
    bool playing_ = true;
    long long bornTick_ = -1;  // the runtime's tick count at creation: a clip made during a tick moves from the next
    int depth_ = 0;
    bool pendingStart_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::weak_ptr<DisplayObject>> instances_;  // one per placed child of the definition
    std::vector<bool> inSpan_;
};

}  // namespace lullen::engine
