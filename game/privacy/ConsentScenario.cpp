/*
 * Lets scenario scripts look at the consent subsystem without changing it. Value lookups go
 * through the privacy manager or an element's script properties and are converted to scenario
 * values; object lookups return plain pointers into the display tree, which the caller doesn't
 * own. Where something is absent the result is none or null, in some lookups with an error text
 * that says which step failed.
 */
#include "game/privacy/ConsentScenario.h"

#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPage.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/elements/GateParts.h"
#include "game/privacy/elements/OrbAgeInput.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbParentsTask.h"
#include "game/privacy/elements/OrbText.h"

namespace lullen::game {

namespace {
// Integers and doubles both become a double, so a condition can't tell 3 from 3.0. The string
// comes last because std::get throws on another kind, and the checks above have ruled those out.
engine::ScenarioValue scenarioValue(const ConsentValue& v) {
    if (isUnset(v)) return engine::ScenarioValue{};
    if (const bool* b = std::get_if<bool>(&v)) return engine::ScenarioValue{*b};
    if (const auto* i = std::get_if<std::int32_t>(&v)) return engine::ScenarioValue{static_cast<double>(*i)};
    if (const double* d = std::get_if<double>(&v)) return engine::ScenarioValue{*d};
    return engine::ScenarioValue{std::get<std::string>(v)};
}
}  // namespace

std::optional<engine::ScenarioValue> readConsentValue(const std::string& name) {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) return std::nullopt;
    // An unset value still gives a result, a null scenario value; an empty optional means that
    // there is no manager.
    return scenarioValue(pp->getGlobalValue(name));
}

engine::DisplayObject* privacyPageObject(std::string& error) {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) {
        error = "privacy (the privacy manager starts with the game's document)";
        return nullptr;
    }
    return pp->page().clip().get();
}

engine::DisplayObject* popupPart(engine::DisplayObject& element, const std::string& part) {
    if (auto* task = dynamic_cast<OrbParentsTask*>(&element); task && (part == "right" || part == "wrong")) {
        // Answers are compared as captions. If the result is 12, "right" finds the first button
        // that reads "12" and "wrong" the first that reads anything else; missing buttons are
        // skipped.
        const std::string right = std::to_string(task->result());
        for (int i = 0; i < 6; ++i) {
            engine::MovieClip* b = task->answerButton(i);
            if (b && (gateCaption(*b) == right) == (part == "right")) return b;
        }
        return nullptr;
    }
    auto* c = element.asContainer();
    // Named parts are searched only among the direct children of the element's "mc" clip, and only
    // for elements derived from OrbEf.
    auto* clip = c ? dynamic_cast<engine::MovieClip*>(c->getChildByName("mc").get()) : nullptr;
    if (!clip || !dynamic_cast<OrbEf*>(&element)) return nullptr;
    return clip->getChildByName(part).get();
}

std::optional<engine::ScenarioValue> popupElementProperty(engine::DisplayObject& element, const std::string& prop) {
    auto* node = dynamic_cast<IScriptNode*>(&element);
    // The property must be known for this kind of node before it is read; an unknown name gives
    // none, whereas a known but unset property gives a null value.
    if (!node || !findProperty(node->kind(), prop)) return std::nullopt;
    const auto v = node->get(prop);
    if (!v) return std::nullopt;
    return scenarioValue(*v);
}

engine::DisplayObject* popupElementObject(const std::string& name, std::string& error) {
    CtrlEU* ctrl = CtrlEU::INS();
    if (!ctrl) {
        error = "no consent popup controller";
        return nullptr;
    }
    std::string element = name;
    bool linkButton = false;
    // "info.btn" is split into the element "info" and a request for its link button. The length
    // test leaves a bare ".btn" as an ordinary element name, as there would be nothing before the
    // suffix.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".btn") == 0) {
        element = name.substr(0, name.size() - 4);
        linkButton = true;
    }
    IScriptNode* node = ctrl->element(element);
    // "this" is refused even if the controller resolves it, since it doesn't name an element of
    // the popup.
    if (!node || element == "this") {
        error = "no element \"" + element + "\" in the open popup";
        return nullptr;
    }
    if (linkButton) {
        auto* text = dynamic_cast<OrbText*>(node);
        if (!text) {
            error = "element \"" + element + "\" is no text";
            return nullptr;
        }
        if (!text->btn()) {
            error = "text \"" + element + "\" has no link button";
            return nullptr;
        }
        return text->btn();
    }
    // A script node need not be a display object, so this cast can fail; the error is then set and
    // null returned.
    auto* obj = dynamic_cast<engine::DisplayObject*>(node);
    if (!obj) error = "element \"" + element + "\" is not on the display";
    return obj;
}

}  // namespace lullen::game
