#include "game/privacy/ConsentScenario.h"

#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbText.h"

namespace lullen::game {

std::optional<engine::ScenarioValue> readConsentValue(const std::string& name) {
    auto* pp = PrivacyPolicy::existing();
    if (!pp) return std::nullopt;
    const ConsentValue v = pp->getGlobalValue(name);
    if (isUnset(v)) return engine::ScenarioValue{};
    if (const bool* b = std::get_if<bool>(&v)) return engine::ScenarioValue{*b};
    if (const auto* i = std::get_if<std::int32_t>(&v)) return engine::ScenarioValue{static_cast<double>(*i)};
    if (const double* d = std::get_if<double>(&v)) return engine::ScenarioValue{*d};
    return engine::ScenarioValue{std::get<std::string>(v)};
}

engine::DisplayObject* popupElementObject(const std::string& name, std::string& error) {
    CtrlEU* ctrl = CtrlEU::INS();
    if (!ctrl) {
        error = "no consent popup controller";
        return nullptr;
    }
    std::string element = name;
    bool linkButton = false;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".btn") == 0) {
        element = name.substr(0, name.size() - 4);
        linkButton = true;
    }
    IScriptNode* node = ctrl->element(element);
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
    auto* obj = dynamic_cast<engine::DisplayObject*>(node);
    if (!obj) error = "element \"" + element + "\" is not on the display";
    return obj;
}

}  // namespace lullen::game
