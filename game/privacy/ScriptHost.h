// What the popup controller needs from the display side: addressable objects and popup staging.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "game/privacy/ConsentValue.h"
#include "game/privacy/ScriptProperties.h"

namespace lullen::game {

/// One object that script paths reach. The controller only ever asks for properties that the
/// object's kind declares (see propertiesOf), with values already converted to the declared type.
class IScriptNode {
public:
    virtual ~IScriptNode() = default;
    /// The kind whose property table applies to this object.
    virtual ScriptObjectKind kind() const = 0;
    /// Reads a declared readable value; none when the read fails (e.g. a shape's size without a shape).
    virtual std::optional<ConsentValue> get(std::string_view property) = 0;
    /// Writes a declared writable value; false when the write fails (the command list is abandoned).
    virtual bool set(std::string_view property, const ConsentValue& value) = 0;
    /// A declared sub-object; null when it doesn't exist (yet).
    virtual IScriptNode* child(std::string_view property) = 0;
    /// Sends a clip to a frame (a text names a label, a number a frame number) and stops or plays.
    virtual bool gotoFrame(const ConsentValue& frame, bool play) = 0;
};

/// An element of a popup; `dispose()` is called when its popup closes.
class IPopupElement : public IScriptNode {
public:
    /// Takes the element off the popup and releases what it holds (listeners, pictures); the object stays
    /// valid while the controller's outermost call runs.
    virtual void dispose() = 0;
};

/// The display side of the popup controller.
///
/// Lifetime: objects that `clearContainer()` removes must stay valid until the controller calls
/// `releaseRemoved()`, which it does only when its outermost call returns, so that commands that
/// switch popups while an element's own parameter is being applied never touch freed memory.
class IConsentDisplay {
public:
    virtual ~IConsentDisplay() = default;
    /// The controller's consent button (`consent` true) or privacy button.
    virtual IScriptNode& mainButtonNode(bool consent) = 0;
    /// The controller's own clip, whose display properties the preamble may set.
    virtual IScriptNode& controllerClipNode() = 0;
    /// The popup container, entered in the element table as "this".
    virtual IScriptNode& containerNode() = 0;
    /// Moves the controller to the top of its parent and puts the shadow and container on screen.
    virtual void showPopupLayer() = 0;
    /// Takes the shadow off the screen (the controller and its empty container stay).
    virtual void hidePopupLayer() = 0;
    /// Makes an element of `kind` named `name` and adds it to the container above the others;
    /// null when it can't be made. The container and the controller's open popup share it.
    virtual std::shared_ptr<IPopupElement> createElement(ScriptObjectKind kind, std::string_view name) = 0;
    /// Removes every child of the container, topmost first (see the lifetime note above).
    virtual void clearContainer() = 0;
    /// Frees what `clearContainer()` removed; no removed object is used after this.
    virtual void releaseRemoved() = 0;
    /// Shows the privacy page above everything.
    virtual void showPrivacyPage() = 0;
    /// The device's full-screen width ÷ height in physical pixels; none while off stage.
    virtual std::optional<double> deviceAspect() = 0;
};

}  // namespace lullen::game
