#pragma once
// The parsed form of a symbol-library file: a clip class's frames, labels and placed children.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/display/Drawing.h"

namespace lullen::engine {

/// Where a placed child sits from a keyframe on; with `tween` the values glide to the next keyframe.
struct Placement {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool tween = false;
    double ease = 0;  ///< -1 (ease in) .. 0 (linear) .. 1 (ease out)
};

/// A text field placed by the library.
struct TextDef {
    double width = 100, height = 30;
    std::string font = "Noto Sans";
    double size = 24;
    bool bold = false;
    std::uint32_t color = 0x000000;
    std::string align = "left";  ///< left, center, right
    bool multiline = false;
    bool wordWrap = false;
    bool selectable = false;
    std::string text;
};

/// What a placed child is.
enum class ChildKind { Symbol, Art, Rect, Text };

/// One placed child of a clip's timeline: an instance that exists from frame `from` to frame `to`.
struct ChildDef {
    std::string name;
    ChildKind kind = ChildKind::Art;
    std::string symbol;  ///< ChildKind::Symbol: the class to create
    std::string art;     ///< ChildKind::Art: the SVG file, relative to the art folder
    Rect rect;           ///< ChildKind::Rect
    RectDrawing::Style rectStyle;
    TextDef text;  ///< ChildKind::Text
    int from = 1, to = 1;
    std::vector<Placement> keys;  ///< sorted by frame; at least one, at `from`
    bool visible = true;
    bool mouseEnabled = true;
};

/// A clip class: its frames and what they place.
struct SymbolDef {
    std::string className;
    std::string file;  ///< where it was loaded from, for diagnostics
    int totalFrames = 1;
    std::map<std::string, int> labels;
    std::vector<ChildDef> children;  ///< bottom to top
    bool buttonMode = false;
    bool mouseChildren = true;
    /// The frames are states: the clip stops on every frame it enters (as a stop() on each frame would).
    bool stopsOnEveryFrame = false;
};

}  // namespace lullen::engine
