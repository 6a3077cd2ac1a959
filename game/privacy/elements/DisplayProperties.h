// The display properties that scripts may address on any popup object (position, scale, opacity,
// visibility, size) and the clip frame jumps of "frameS"/"frameP".
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/display/MovieClip.h"
#include "game/privacy/ScriptHost.h"

namespace lullen::game {

/// Reads x, y, scaleX, scaleY, alpha, visible, width or height of `o`; none for any other name.
std::optional<ConsentValue> readDisplayProperty(const engine::DisplayObject& o, std::string_view property);

/// Writes one of the display properties above; false for any other name.
bool writeDisplayProperty(engine::DisplayObject& o, std::string_view property, const ConsentValue& value);

/// Sends `clip` to the frame a value names (a text: a label, a number: a frame number), stopping or playing.
bool gotoClipFrame(engine::MovieClip& clip, const ConsentValue& frame, bool play);

/// A plain clip (the main buttons) as a script object with only the display properties.
class ClipScriptNode : public IScriptNode {
public:
    /// Wraps `clip` as an object of `kind`.
    ClipScriptNode(std::shared_ptr<engine::MovieClip> clip, ScriptObjectKind kind)
        : clip_(std::move(clip)), kind_(kind) {}
    ScriptObjectKind kind() const override { return kind_; }
    std::optional<ConsentValue> get(std::string_view p) override { return readDisplayProperty(*clip_, p); }
    bool set(std::string_view p, const ConsentValue& v) override { return writeDisplayProperty(*clip_, p, v); }
    IScriptNode* child(std::string_view) override { return nullptr; }
    bool gotoFrame(const ConsentValue& f, bool play) override { return gotoClipFrame(*clip_, f, play); }
    /// The wrapped clip.
    const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }

private:
    std::shared_ptr<engine::MovieClip> clip_;
    ScriptObjectKind kind_;
};

}  // namespace lullen::game
