/*
 * Builds and owns the display objects that the popup controller works with. The constructor makes
 * the clips, attach() routes the main buttons' presses to the controller, and createElement()
 * fills the popup container, which showPopupLayer() lifts above the shadow. Closing runs in
 * separate steps: the shadow is hidden, the container is cleared, and the cleared elements are let
 * go by releaseRemoved().
 */
#include "game/privacy/ConsentDisplay.h"

#include "engine/core/Event.h"
#include "engine/display/Stage.h"
#include "engine/library/SymbolLibrary.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/elements/OrbAge20Btn.h"
#include "game/privacy/elements/OrbAge9Btn.h"
#include "game/privacy/elements/OrbButton.h"
#include "game/privacy/elements/OrbEf.h"
#include "game/privacy/elements/OrbGrownUpGate.h"
#include "game/privacy/elements/OrbParentsTask.h"
#include "game/privacy/elements/OrbPicture.h"
#include "game/privacy/elements/OrbScroll.h"
#include "game/privacy/elements/OrbText.h"
#include "game/privacy/elements/OrbVector.h"

namespace lullen::game {

namespace {
std::shared_ptr<engine::MovieClip> makeClip(engine::SymbolLibrary& lib, const char* cls) {
    // The class is looked up before it is created, and a null from create() also falls through to
    // the empty clip, so callers never get null.
    if (lib.find(cls) || lib.hasClass(cls))
        if (auto c = lib.create(cls)) return c;
    return std::make_shared<engine::MovieClip>();  // a library without the art still gets a working clip
}
}  // namespace

ConsentDisplay::ConsentDisplay(engine::SymbolLibrary& library, platform::ScreenSize screen, RunRegistry& run)
    : library_(library), screen_(screen), run_(run) {
    // Only the container goes into the controller's clip here; the shadow waits for
    // showPopupLayer(), and the main buttons are left without a parent for others to place.
    clip_ = std::make_shared<engine::MovieClip>();
    clip_->setName("CtrlEU");
    clip_->setRuntime(library.runtime());
    clipNode_ = std::make_unique<ClipScriptNode>(clip_, ScriptObjectKind::Controller);
    shadow_ = makeClip(library, kShadowClass);
    shadow_->setName("shadow");
    container_ = std::make_shared<OrbPopup>();
    container_->setName("curPopUp");
    clip_->addChild(container_);
    privacyNode_ =
        std::make_unique<ClipScriptNode>(makeClip(library, kPrivacyButtonClass), ScriptObjectKind::MainButton);
    consentNode_ =
        std::make_unique<ClipScriptNode>(makeClip(library, kConsentButtonClass), ScriptObjectKind::MainButton);
    privacyNode_->clip()->setName("btnMainPrivacy");
    consentNode_->clip()->setName("btnMainConsent");
}

ConsentDisplay::~ConsentDisplay() {
    // Cancelled first because the press listeners hold a bare pointer to the controller, which may
    // already be going away.
    scope_.cancelAll();
    std::vector<engine::DisplayObject::Ptr> gone;
    container_->removeAllInto(gone);
}

void ConsentDisplay::attach(CtrlEU& ctrl) {
    // Dropping the earlier listeners makes a second attach() replace the first, where otherwise
    // one press would be handled twice. `ctrl` must stay alive for as long as the listeners do.
    scope_.cancelAll();
    CtrlEU* c = &ctrl;
    privacyNode_->clip()->addEventListener(
        engine::events::MouseDown, [c](engine::Event&) { c->pressPrivacyButton(); }, scope_);
    consentNode_->clip()->addEventListener(
        engine::events::MouseDown, [c](engine::Event&) { c->pressConsentButton(); }, scope_);
}

IScriptNode& ConsentDisplay::mainButtonNode(bool consent) { return consent ? *consentNode_ : *privacyNode_; }

const std::shared_ptr<engine::MovieClip>& ConsentDisplay::mainButton(bool consent) const {
    return consent ? consentNode_->clip() : privacyNode_->clip();
}

void ConsentDisplay::showPopupLayer() {
    if (auto* parent = clip_->parent()) parent->raiseToTop(clip_.get());
    // The order matters: the container is added after the shadow so that it lies above it and the
    // elements are not covered.
    clip_->addChild(shadow_);
    clip_->addChild(container_);
}

void ConsentDisplay::hidePopupLayer() { clip_->removeChild(shadow_.get()); }

// Makes the element for `kind`, names it and adds it to the container. Kinds that need the gate
// sources or the run are constructed directly and built here. Kinds that are not popup elements,
// such as Controller and MainButton, give null and leave the container untouched.
std::shared_ptr<IPopupElement> ConsentDisplay::createElement(ScriptObjectKind kind, std::string_view name) {
    std::shared_ptr<OrbEf> el;
    switch (kind) {
        case ScriptObjectKind::Ctrl:
            el = makeOrbElement<OrbEf>(library_);
            break;
        case ScriptObjectKind::Picture:
            el = makeOrbElement<OrbPicture>(library_);
            break;
        case ScriptObjectKind::Vector:
            el = makeOrbElement<OrbVector>(library_);
            break;
        case ScriptObjectKind::Text:
            el = makeOrbElement<OrbText>(library_);
            break;
        case ScriptObjectKind::Button:
            el = makeOrbElement<OrbButton>(library_);
            break;
        case ScriptObjectKind::AgeKeypad:
            el = makeOrbElement<OrbAge9Btn>(library_);
            break;
        case ScriptObjectKind::AgeBoard:
            el = makeOrbElement<OrbAge20Btn>(library_);
            break;
        case ScriptObjectKind::Scroll:
            el = std::make_shared<OrbScroll>(library_, gateSources_);
            el->build();
            break;
        case ScriptObjectKind::ParentsTask:
            el = std::make_shared<OrbParentsTask>(library_, gateSources_);
            el->build();
            break;
        case ScriptObjectKind::GrownUpGate:
            el = std::make_shared<OrbGrownUpGate>(library_, run_);
            el->build();
            break;
        default:
            return nullptr;
    }
    el->setName(std::string(name));
    el->setRuntime(library_.runtime());
    container_->addChild(el);
    return el;
}

// The elements move to removed_ instead of dying here, so one whose own handler led to this call
// survives until releaseRemoved().
void ConsentDisplay::clearContainer() { container_->removeAllInto(removed_); }

void ConsentDisplay::showPrivacyPage() {
    // Counted even when no handler is set and the request ends as a log line.
    ++privacyRequests_;
    if (privacyPageHandler)
        privacyPageHandler();
    else
        consentDebug("[PrivacyPolicy] the privacy page is not available yet");
}

std::optional<double> ConsentDisplay::deviceAspect() {
    // No aspect is given while the clip is off the stage or the height is not positive, which also
    // rules out a division by zero. The cast keeps fractions: 1280 by 768 gives about 1.67, not 1.
    if (!clip_->stage() || screen_.heightPx <= 0) return std::nullopt;
    return static_cast<double>(screen_.widthPx) / screen_.heightPx;
}

}  // namespace lullen::game
