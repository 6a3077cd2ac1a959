// The base of every script element, itself the "ctrl" element: press tracking and the three command lists.
#pragma once

#include <memory>
#include <string>

#include "engine/display/MovieClip.h"
#include "game/privacy/ScriptHost.h"

namespace lullen::engine {
class SymbolLibrary;
}

namespace lullen::game {

/// An element whose per-frame command list the controller runs every frame.
class IPopupEnterFramable : public IPopupElement {
public:
    /// The per-frame command list.
    virtual const std::string& onEf() const = 0;
    /// Replaces the per-frame command list.
    virtual void setOnEf(std::string commands) = 0;
};

/// A clip that carries commands: `onStart` runs when set, `onPress` on every press, `onEf` every frame.
class OrbEf : public engine::MovieClip, public IPopupEnterFramable {
public:
    /// An element whose pictures come from `library` (which must outlive it).
    explicit OrbEf(engine::SymbolLibrary& library);
    ~OrbEf() override;

    ScriptObjectKind kind() const override { return ScriptObjectKind::Ctrl; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    IScriptNode* child(std::string_view) override { return nullptr; }
    bool gotoFrame(const ConsentValue& f, bool play) override;
    /// Ends the element as every display object ends (leaves the stage, its listeners go, detached).
    void dispose() override;

    const std::string& onEf() const override { return onEf_; }
    void setOnEf(std::string commands) override { onEf_ = std::move(commands); }
    /// Whether the element (or anything inside it) has been pressed.
    bool clicked() const { return clicked_; }
    /// The kept press command list.
    const std::string& onPress() const { return onPress_; }
    /// What a press does: marks the element clicked and runs its press commands; false when one failed.
    bool press();
    /// Adds the element's own children; runs once, right after creation (see makeOrbElement).
    virtual void build() {}

protected:
    engine::SymbolLibrary& library_;

private:
    bool clicked_ = false;
    std::string onPress_, onEf_;
};

/// Creates an element and builds its children (which needs the element to be owned already).
template <class T>
std::shared_ptr<T> makeOrbElement(engine::SymbolLibrary& library) {
    auto el = std::make_shared<T>(library);
    el->build();
    return el;
}

/// Runs a command list on the current controller; false when there is none or a command failed.
bool runElementCommands(const std::string& commands);

}  // namespace lullen::game
