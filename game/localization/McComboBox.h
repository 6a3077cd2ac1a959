// The language picker: the current language's flag and name, and a panel of one button per language
// that fades in above it while the pointer rests on it; a click on a button switches the language.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/text/TextField.h"
#include "game/localization/LanguagePicker.h"
#include "game/localization/LocLanguage.h"

namespace lullen::game {

class Localization;

/// The picker clip (library symbol "LocComboBoxMc", frame 1 closed, frame 2 open, with `flag` and `txt`);
/// each language gets a "LocBtnMc" button in the panel. Made by a manager through makePicker.
class McComboBox : public engine::MovieClip, public LanguagePicker {
public:
    /// Called with the chosen language (the manager's changeLang).
    using ChangeCallback = std::function<void(const LocLanguage&)>;

    /// Library symbol of the picker, of a language button and of the flag clip.
    static constexpr const char* kPickerSymbol = "LocComboBoxMc";
    static constexpr const char* kButtonSymbol = "LocBtnMc";
    static constexpr const char* kFlagSymbol = "LocFlagMc";
    /// Flag frame shown for a language whose flag the flag clip lacks.
    static constexpr const char* kMissingFlagLabel = "gg";
    /// Logged when a button's flag falls back to the missing-flag frame.
    static constexpr const char* kMissingFlagMessage = "!!!ERROR!!! [Localization.swc]:some flag movieclip is absent! ";

    /// Makes a picker from the library's symbols for `manager`; `columns` flag columns in the panel,
    /// `alignment` "menuAlignmentLeft" or "menuAlignmentCenter".
    static std::shared_ptr<McComboBox> create(engine::SymbolLibrary& library, Localization& manager,
                                              ChangeCallback changeLang, int columns, std::string alignment);
    /// The makePicker function of a LocalizationEnvironment: pickers from `library` that switch the
    /// language through the manager's changeLang. The library must outlive the pickers.
    static std::function<std::shared_ptr<LanguagePicker>(Localization&, int, const std::string&)> maker(
        engine::SymbolLibrary& library);

    McComboBox(engine::SymbolLibrary& library, Localization& manager, ChangeCallback changeLang, int columns,
               std::string alignment);

    /// Adds the button for one more language at the top of the panel's grid. Once the picker is on the
    /// stage the buttons are made one a frame, or all when they are asked for or the panel is wanted: the
    /// first frame does not show them, and laying out every language's name in its script's fonts takes
    /// longer than a frame.
    void addLang(const LocLanguage& lang) override;
    /// Shows `lang`'s flag and upper-case name as the current language.
    void redrawChosenLang(const LocLanguage& lang) override;

    /// The container of the language buttons (hidden and transparent while closed).
    engine::Sprite& panel() {
        makeButtons();
        return *panel_;
    }
    /// Whether the pointer is over the picker, so the panel should show.
    bool panelWanted() const { return panelWanted_; }
    /// The language buttons in registration order, and the language each carries.
    std::size_t buttonCount() {
        makeButtons();
        return buttons_.size();
    }
    std::shared_ptr<engine::MovieClip> button(std::size_t i) {
        makeButtons();
        return buttons_.at(i).clip;
    }
    const LocLanguage& buttonLanguage(std::size_t i) {
        makeButtons();
        return *buttons_.at(i).lang;
    }

    /// Chooses the language of button `i`: switches to it and closes the panel at once.
    void choose(std::size_t i);

    /// The panel's fade, once per frame while the picker is visible on screen; then the timeline.
    void advanceFrame() override;
    /// While buttons are still to be made on screen, or the panel is fading in or out.
    bool wantsFrames() const override;

protected:
    void onConstruct() override;
    /// Refits every area text of the manager (the language names made so far) whenever the picker arrives
    /// on screen.
    void onAddedToStage() override;

private:
    struct Button {
        std::shared_ptr<engine::MovieClip> clip;
        const LocLanguage* lang;
    };
    void updatePanel();
    std::shared_ptr<engine::MovieClip> flagClip() const;
    /// Makes the buttons of the languages added since the last call.
    void makeButtons();
    /// Makes the button of the first language waiting for one.
    void makeNextButton();
    void makeButton(const LocLanguage& lang);

    engine::SymbolLibrary& library_;
    Localization& manager_;
    ChangeCallback changeLang_;
    int columns_;
    std::string alignment_;
    std::shared_ptr<engine::Sprite> panel_;
    bool panelWanted_ = false;
    std::vector<Button> buttons_;
    std::vector<const LocLanguage*> waiting_;  // added, its button not made yet
};

}  // namespace lullen::game
