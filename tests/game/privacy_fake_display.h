// A display side for the consent controller made of plain data, for tests.
#pragma once
#include <algorithm>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/privacy/CtrlEU.h"

namespace lullen::game::testing {

// Stands in for the popup screen with plain maps and vectors, so that consent scripts can run
// without a stage. ConsentWorld joins a CtrlEU to a FakeDisplay and an in-memory store; the
// controller creates FakeNode elements through the display and works on them with get, set and
// child. Script text travels the other way: setting onStart or calling press() hands it to
// parseCmdList through the display's ctrl pointer, so make() has to run first. Elements taken off
// the screen move from onScreen to removed and stay there until releaseRemoved.
struct FakeDisplay;

// An addressable object that keeps its properties in a map and behaves like a script element:
// onStart runs at once, onPress is kept and run by press(), onEf is kept.
struct FakeNode : IPopupElement {
    FakeNode(FakeDisplay* d, ScriptObjectKind k, std::string n) : display(d), k(k), name(std::move(n)) {}

    ScriptObjectKind kind() const override { return k; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    IScriptNode* child(std::string_view p) override {
        auto it = children.find(std::string(p));
        // An unknown name gives null; a found child stays owned by this node's map.
        return it == children.end() ? nullptr : it->second.get();
    }
    bool gotoFrame(const ConsentValue& f, bool play) override {
        frame = toText(f);
        playing = play;
        return true;
    }
    // Like a real element, a disposed one leaves the popup at once (kept until the controller releases it).
    void dispose() override;
    bool press();

    ConsentValue prop(const std::string& p) const {
        auto it = props.find(p);
        // Reading a missing property adds no entry to the map, and the result is Unset rather than
        // an empty string.
        return it == props.end() ? ConsentValue{Unset{}} : it->second;
    }

    // Not owned. Nodes keep the address of the display that made them, so it must stay in place
    // and outlive them.
    FakeDisplay* display;
    ScriptObjectKind k;
    std::string name;
    std::map<std::string, ConsentValue> props;
    std::map<std::string, std::unique_ptr<FakeNode>> children;
    std::string frame;
    bool playing = false;
};

struct FakeDisplay : IConsentDisplay {
    FakeDisplay() {
        // The container's position and scale read as numbers from the start; without these entries
        // get() would answer Unset for them.
        container.props = {{"x", 0.0}, {"y", 0.0}, {"scaleX", 1.0}, {"scaleY", 1.0}};
        consentButton.props["scaleX"] = 1.0;
    }
    IScriptNode& mainButtonNode(bool consent) override { return consent ? consentButton : privacyButton; }
    IScriptNode& controllerClipNode() override { return controllerClip; }
    IScriptNode& containerNode() override { return container; }
    void showPopupLayer() override { layerShown = true; }
    void hidePopupLayer() override { layerShown = false; }
    // Adds the nested parts that are reached through child(): tf for a text, bg and txt for a
    // button. The button's txt is made directly and not through this method, so it has no tf of
    // its own.
    std::shared_ptr<IPopupElement> createElement(ScriptObjectKind kind, std::string_view name) override {
        auto el = std::make_shared<FakeNode>(this, kind, std::string(name));
        if (kind == ScriptObjectKind::Text)
            el->children["tf"] = std::make_unique<FakeNode>(this, ScriptObjectKind::TextArea, "tf");
        if (kind == ScriptObjectKind::Button) {
            el->children["bg"] = std::make_unique<FakeNode>(this, ScriptObjectKind::Picture, "bg");
            el->children["txt"] = std::make_unique<FakeNode>(this, ScriptObjectKind::Text, "txt");
        }
        onScreen.push_back(el);
        return el;
    }
    void clearContainer() override {
        // Elements are set aside, not destroyed, so a node whose press() leads to this call is not
        // deleted while its own member function is still running.
        for (auto& e : onScreen) removed.push_back(std::move(e));
        onScreen.clear();
    }
    void releaseRemoved() override { removed.clear(); }
    void takeOff(const FakeNode* node) {
        // The search goes by address because several elements may share a name. A node that is no
        // longer on screen is ignored, so a second dispose() changes nothing.
        auto it = std::find_if(onScreen.begin(), onScreen.end(), [&](const auto& e) { return e.get() == node; });
        if (it == onScreen.end()) return;
        removed.push_back(std::move(*it));
        onScreen.erase(it);
    }
    void showPrivacyPage() override { ++privacyShown; }
    std::optional<double> deviceAspect() override { return aspect; }

    // The on-screen elements named `name`, bottom first.
    std::vector<FakeNode*> named(const std::string& name) {
        std::vector<FakeNode*> out;
        for (auto& e : onScreen)
            if (e->name == name) out.push_back(e.get());
        return out;
    }

    CtrlEU* ctrl = nullptr;
    FakeNode consentButton{this, ScriptObjectKind::MainButton, "btnMainConsent"};
    FakeNode privacyButton{this, ScriptObjectKind::MainButton, "btnMainPrivacy"};
    FakeNode container{this, ScriptObjectKind::Container, "this"};
    FakeNode controllerClip{this, ScriptObjectKind::Controller, "CtrlEU"};
    std::vector<std::shared_ptr<FakeNode>> onScreen, removed;
    int privacyShown = 0;
    bool layerShown = false;
    std::optional<double> aspect;
};

inline std::optional<ConsentValue> FakeNode::get(std::string_view p) {
    const std::string key(p);
    // A shape's size needs a shape.
    if (k == ScriptObjectKind::Vector && (key == "width" || key == "height") && !props.count("defPic"))
        return std::nullopt;
    // An onEf that was never set reads as an empty string, while other missing properties read as
    // Unset.
    if (key == "onEf" && !props.count(key)) return ConsentValue{std::string()};
    return prop(key);
}

inline bool FakeNode::set(std::string_view p, const ConsentValue& v) {
    const std::string key(p);
    // The commands run during this call and the text is not stored, so the return value is the
    // result of the parse.
    if (key == "onStart") return display->ctrl->parseCmdList(toText(v));
    props[key] = v;
    return true;
}

inline void FakeNode::dispose() { display->takeOff(this); }

inline bool FakeNode::press() {
    // Marked before the script runs, so its commands already see the click, and marked even when
    // there is no onPress.
    props["clicked"] = true;
    const std::string onPress = toText(prop("onPress"));
    if (isUnset(prop("onPress")) || onPress.empty()) return true;
    // The script text is a local copy, so the commands may replace onPress while they run.
    return display->ctrl->parseCmdList(onPress);
}

/// A controller on the fake display with an in-memory store, recording its log and its closings.
struct ConsentWorld {
    // A second call replaces the controller but keeps the store, the display, the log and the
    // count of closings, so a test can play a restart on what is already stored. While the new
    // controller is being built, display.ctrl still holds its former value.
    void make(bool loadPrev = true) {
        ctrl = std::make_unique<CtrlEU>(
            display, store, [this](const std::string& l) { log.push_back(l); }, loadPrev);
        display.ctrl = ctrl.get();
        ctrl->allFormsClosedFun = [this] { ++closedCalls; };
    }
    bool logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    bool loggedStart(const std::string& prefix) const {
        for (const auto& l : log)
            if (l.rfind(prefix, 0) == 0) return true;
        return false;
    }
    std::string text(const char* name) const { return toText(ctrl->getVal(name)); }

    MemoryConsentStore store;
    FakeDisplay display;
    std::vector<std::string> log;
    // Declared after the store, the display and the log, so it is destroyed before them and they
    // outlast it.
    std::unique_ptr<CtrlEU> ctrl;
    int closedCalls = 0;
};

}  // namespace lullen::game::testing
