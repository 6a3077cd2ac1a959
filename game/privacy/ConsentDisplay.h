// The popup controller's display side on the engine's display tree: the controller's clip, the shadow,
// the popup container, the two main buttons and the elements.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/MovieClip.h"
#include "game/privacy/ScriptHost.h"
#include "game/privacy/elements/DisplayProperties.h"
#include "game/privacy/elements/GateSources.h"
#include "game/privacy/elements/OrbPopup.h"
#include "platform/device/DeviceFacts.h"

namespace lullen::engine {
class SymbolLibrary;
}

namespace lullen::game {

class CtrlEU;
class RunRegistry;

/// Library classes the display side creates.
inline constexpr const char* kShadowClass = "McBgCover";
inline constexpr const char* kPrivacyButtonClass = "BtnMainPrivacy";
inline constexpr const char* kConsentButtonClass = "BtnMainConsent";

/// IConsentDisplay on the display tree. The controller's clip holds, while popups are open, the shadow and
/// above it the container; elements are made by prefix kind and added to the container.
class ConsentDisplay : public IConsentDisplay {
public:
    /// Creates the clips from `library` (which must outlive this object); `screen` gives the screen's aspect;
    /// the grown-ups' checks in the popups share the lock of the run that `run` holds.
    ConsentDisplay(engine::SymbolLibrary& library, platform::ScreenSize screen, RunRegistry& run);
    ~ConsentDisplay() override;

    /// Connects the main buttons' presses to `ctrl`.
    void attach(CtrlEU& ctrl);
    /// What is shown for the privacy page target (the page itself comes later); null logs that it is missing.
    std::function<void()> privacyPageHandler;

    IScriptNode& mainButtonNode(bool consent) override;
    IScriptNode& controllerClipNode() override { return *clipNode_; }
    IScriptNode& containerNode() override { return *container_; }
    void showPopupLayer() override;
    void hidePopupLayer() override;
    std::shared_ptr<IPopupElement> createElement(ScriptObjectKind kind, std::string_view name) override;
    void clearContainer() override;
    void releaseRemoved() override { removed_.clear(); }
    void showPrivacyPage() override;
    std::optional<double> deviceAspect() override;

    /// The controller's clip, which the manager places in the host's tree.
    const std::shared_ptr<engine::MovieClip>& controllerClip() const { return clip_; }
    /// The popup container.
    OrbPopup& container() { return *container_; }
    /// The shadow clip.
    const std::shared_ptr<engine::MovieClip>& shadow() const { return shadow_; }
    /// The privacy (`consent` false) or consent button clip.
    const std::shared_ptr<engine::MovieClip>& mainButton(bool consent) const;
    /// Where the gates take their random numbers and calendar year from.
    void setGateSources(GateSources sources) { gateSources_ = std::move(sources); }
    /// How often the privacy page was asked for.
    int privacyPageRequests() const { return privacyRequests_; }

private:
    engine::SymbolLibrary& library_;
    platform::ScreenSize screen_;
    RunRegistry& run_;
    std::shared_ptr<engine::MovieClip> clip_, shadow_;
    std::shared_ptr<OrbPopup> container_;
    std::unique_ptr<ClipScriptNode> privacyNode_, consentNode_, clipNode_;
    std::vector<engine::DisplayObject::Ptr> removed_;
    engine::Scope scope_;
    GateSources gateSources_ = GateSources::system();
    int privacyRequests_ = 0;
};

}  // namespace lullen::game
