/*
 * Shows the current language as a flag and a name, with a panel of language buttons that fades in
 * above while the pointer is over it. Languages wait in a queue and become buttons once the picker
 * is on stage. Mouse events only set panelWanted_; advanceFrame does the fading, and wantsFrames
 * tells when there is such work. A click runs choose, which calls the given callback; the manager
 * answers a change through redrawChosenLang. The panel is made in onConstruct, which has to run
 * before buttons are made or chosen.
 */
#include "game/localization/McComboBox.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Event.h"
#include "game/localization/Localization.h"
#include "game/localization/TextCase.h"

namespace lullen::game {

namespace {
constexpr double kPanelWidth = 150;  // the centre alignment centres the grid on this width
constexpr double kFirstRowY = -26;   // the panel grows upwards from the picker, one row per kRowStep
constexpr double kRowStep = 23;
constexpr double kFadeStep = 0.5;  // two frames in, two frames out
}  // namespace

std::shared_ptr<McComboBox> McComboBox::create(engine::SymbolLibrary& library, Localization& manager,
                                               ChangeCallback changeLang, int columns, std::string alignment) {
    const engine::SymbolDef* def = library.find(kPickerSymbol);
    // A missing picker symbol throws, whereas a missing button symbol only leaves its language
    // without a button.
    if (!def) throw std::runtime_error(std::string("the symbol library has no ") + kPickerSymbol);
    auto picker = std::make_shared<McComboBox>(library, manager, std::move(changeLang), columns, std::move(alignment));
    picker->setRuntime(library.runtime());
    picker->begin(def, &library);
    return picker;
}

std::function<std::shared_ptr<LanguagePicker>(Localization&, int, const std::string&)> McComboBox::maker(
    engine::SymbolLibrary& library) {
    // The maker holds the library by reference and the click callback holds the manager by
    // pointer, so both must outlive the pickers made here.
    return [&library](Localization& manager, int columns, const std::string& alignment) {
        Localization* m = &manager;
        return create(
            library, manager, [m](const LocLanguage& lang) { m->changeLang(lang); }, columns, alignment);
    };
}

// A column count below 1 becomes 1, because makeButton divides by it.
McComboBox::McComboBox(engine::SymbolLibrary& library, Localization& manager, ChangeCallback changeLang, int columns,
                       std::string alignment)
    : library_(library),
      manager_(manager),
      changeLang_(std::move(changeLang)),
      columns_(columns < 1 ? 1 : columns),
      alignment_(std::move(alignment)) {
    setName("picker");
}

void McComboBox::onConstruct() {
    stop();
    if (auto flag = flagClip()) flag->stop();
    panel_ = std::make_shared<engine::Sprite>();
    panel_->setName("panel");
    panel_->setVisible(false);
    panel_->setAlpha(0);
    addChild(panel_);
    // Over and out bubble up from the picker's parts and the panel's buttons: moving between them
    // sends an out and then an over, so the panel stays wanted.
    addEventListener(engine::events::MouseOver, [this](engine::Event&) { panelWanted_ = true; });
    addEventListener(engine::events::MouseOut, [this](engine::Event&) { panelWanted_ = false; });
}

// Off stage the manager's fit cannot include the window's stretch, so the registered area texts
// are fitted again once there is a stage.
void McComboBox::onAddedToStage() { manager_.redrawAreas(); }

std::shared_ptr<engine::MovieClip> McComboBox::flagClip() const { return child<engine::MovieClip>("flag"); }

void McComboBox::addLang(const LocLanguage& lang) {
    // Keeps the address of the manager's own entry, which therefore has to stay in place as long
    // as the picker uses it.
    waiting_.push_back(&lang);
    if (stage()) makeButtons();
}

void McComboBox::makeButtons() {
    // The queue is taken out first, so a language added during the loop goes into a fresh queue
    // and does not disturb the walk.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (const LocLanguage* lang : waiting) makeButton(*lang);
}

void McComboBox::makeNextButton() {
    if (waiting_.empty()) return;
    const LocLanguage* lang = waiting_.front();
    waiting_.erase(waiting_.begin());
    makeButton(*lang);
}

void McComboBox::makeButton(const LocLanguage& lang) {
    auto clip = library_.create(kButtonSymbol);
    if (!clip) return;
    clip->gotoAndStop(1);
    clip->setName(lang.iconLabel);  // the row's flag label names its button ("ja", "es_ar")
    // Counts buttons, not languages: a language whose clip could not be made takes no place, so
    // the grid has no gap.
    const std::size_t index = buttons_.size();
    buttons_.push_back({clip, &lang});

    if (auto txt = clip->child<engine::TextField>("txt")) manager_.writeInArea(txt, lang.long_, 1, 12);

    // The hover listeners hold the clip weakly; a strong pointer stored in the clip's own
    // listeners would keep it alive for good.
    std::weak_ptr<engine::MovieClip> weak = clip;
    clip->addEventListener(engine::events::Click, [this, index](engine::Event&) { choose(index); });
    clip->addEventListener(engine::events::MouseOver, [weak](engine::Event&) {
        if (auto c = weak.lock()) c->gotoAndStop(2);
    });
    clip->addEventListener(engine::events::MouseOut, [weak](engine::Event&) {
        if (auto c = weak.lock(); c && c->currentFrame() != 1) c->gotoAndStop(1);
    });

    if (auto flag = clip->child<engine::MovieClip>("flag")) {
        if (flag->frameOfLabel(lang.iconLabel) > 0) {
            flag->gotoAndStop(lang.iconLabel);
        } else {
            flag->gotoAndStop(kMissingFlagLabel);
            manager_.writeLog(kMissingFlagMessage);
        }
    }

    // Index 5 with 3 columns gives row 1, column 2. For buttons 40 wide, centring gives x = (150 -
    // 120) / 2 + 80 = 95, left alignment gives 80, and y is -26 - 23 = -49.
    const int row = static_cast<int>(index) / columns_;
    const int column = static_cast<int>(index) % columns_;
    const double w = clip->width();
    const double x = alignment_ == "menuAlignmentCenter" ? (kPanelWidth - columns_ * w) / 2 + column * w : column * w;
    clip->setPosition(x, kFirstRowY - row * kRowStep);
    panel_->addChildAt(clip, 0);
}

void McComboBox::redrawChosenLang(const LocLanguage& lang) {
    if (auto flag = flagClip(); flag && flag->frameOfLabel(lang.iconLabel) > 0) flag->gotoAndStop(lang.iconLabel);
    auto txt = child<engine::TextField>("txt");
    if (!txt) return;
    // The first writeInArea records the centre from the field's y, so y is reset beforehand; later
    // calls reuse that centre.
    txt->setY(0);
    manager_.writeInArea(txt, toUpperCase(lang.long_, icuLocaleForIconLabel(lang.iconLabel)), 1, 20);
}

void McComboBox::choose(std::size_t i) {
    // Makes the waiting buttons first, so that an index in the queue counts too; new ones are
    // appended and existing indexes stay valid. An index past the end is ignored.
    makeButtons();
    if (i >= buttons_.size()) return;
    const LocLanguage& lang = *buttons_[i].lang;
    if (changeLang_) changeLang_(lang);
    // Closes the panel at once, without the fade.
    panel_->setAlpha(0);
    panel_->setVisible(false);
    panelWanted_ = false;
    gotoAndStop(1);
}

void McComboBox::updatePanel() {
    if (panelWanted_) {
        panel_->setVisible(true);
        if (panel_->alpha() < 1) panel_->setAlpha(std::min(1.0, panel_->alpha() + kFadeStep));
    } else {
        // Alpha goes from 1 to 0.5 to 0, and only then is the panel hidden, so the picker stays on
        // frame 2 until the fade has ended.
        if (panel_->alpha() > 0) panel_->setAlpha(std::max(0.0, panel_->alpha() - kFadeStep));
        if (panel_->alpha() <= 0) panel_->setVisible(false);
    }
    gotoAndStop(panel_->visible() ? 2 : 1);
}

bool McComboBox::wantsFrames() const {
    if (stage() && !waiting_.empty()) return true;
    if (!panel_) return MovieClip::wantsFrames();
    // These two rest states must match where updatePanel ends: testing for less could stop the
    // fade halfway, and testing for something it does not reach would request frames without end.
    const bool panelAtRest = panelWanted_ ? panel_->visible() && panel_->alpha() >= 1 && currentFrame() == 2
                                          : !panel_->visible() && currentFrame() == 1;
    return (stage() && visible() && !panelAtRest) || MovieClip::wantsFrames();
}

void McComboBox::advanceFrame() {
    // On screen, the buttons are made one a frame (each lays a name out in its script's fonts, the first
    // of a script loading them), all at once when the panel is wanted before they are all there.
    if (stage() && !waiting_.empty()) panelWanted_ ? makeButtons() : makeNextButton();
    if (stage() && visible()) updatePanel();
    MovieClip::advanceFrame();
}

}  // namespace lullen::game
