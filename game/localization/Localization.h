// The localization manager: chooses the language, loads its table, and writes texts into text fields
// so that they fit, remembering every field so that a language change rewrites it.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/TextField.h"
#include "game/localization/LanguagePicker.h"
#include "game/localization/LanguageStore.h"
#include "game/localization/LocLanguage.h"
#include "game/localization/LocalizationDictionary.h"
#include "game/localization/TextFitter.h"

namespace lullen::game {

class Localization;

/// What a manager is given by the run: where its tables, stored choice and device language come from.
struct LocalizationEnvironment {
    /// The store named "localization"; null when it cannot be opened.
    std::shared_ptr<LanguageStore> store;
    /// The device's language code as the runtime reports it ("de", "pt_BR", "en-US"; may be empty).
    std::string deviceLanguage;
    /// Folder that holds strings/<asset>.txt (used by the string sets).
    std::filesystem::path assetsRoot = "assets";
    /// Receives the manager's log lines; empty: the program's log.
    std::function<void(std::string_view)> log;
    /// Makes the picker for a manager (columns, alignment); empty: the manager has no picker.
    std::function<std::shared_ptr<LanguagePicker>(Localization&, int, const std::string&)> makePicker;
};

/// The manager behind every translated text on screen (see the class comment at the top of the file).
class Localization : public LocalizationDictionary {
public:
    using FieldPtr = std::shared_ptr<engine::TextField>;

    static constexpr std::string_view MENU_ALIGNMENT_LEFT = "menuAlignmentLeft";
    static constexpr std::string_view MENU_ALIGNMENT_CENTER = "menuAlignmentCenter";
    static constexpr std::string_view CASE_UP = "caseUp";
    static constexpr std::string_view CASE_LOW = "caseLow";
    static constexpr std::string_view CASE_NO = "caseNo";
    static constexpr std::string_view CASE_UP_FIRST_ALL = "caseUpFirstAll";
    static constexpr std::string_view CASE_UP_FIRST = "caseUpFirst";

    /// Parameters recorded at the first writing of a field with locText.
    struct TextParams {
        std::string key;
        int centre = 0;
        int maxLine = 3;
        std::string toCase;
        int size = 0;
        bool toCenter = true;
    };
    /// Parameters recorded at the first writing of a field with writeInArea.
    struct AreaParams {
        double centre = 0;
        int maxLine = 1;
        int size = 0;
        bool toCenter = true;
    };

    /// A manager without languages; logs "[Localization v1.73]" and creates the picker when the
    /// environment can make one.
    explicit Localization(LocalizationEnvironment env, int flagColumnNum = 3,
                          std::string_view alignment = MENU_ALIGNMENT_CENTER);
    ~Localization() override;

    /// Appends a language with its decoded table text and adds its button to the picker; `storeId` is the
    /// identifier its choice is stored as (empty: `shortId`).
    void addLanguage(std::string tableText, std::string_view iconLabel, std::string_view shortId,
                     std::string_view longName, std::string_view storeId = {});

    /// Chooses the language: stored choice, else the device's language (deviceLanguageRow), else the
    /// first; applies it.
    void loadCookiesOrUseOSlangOrSetDefault();

    /// Makes `lang` (a language of this manager) current: stores its identifier, loads its table,
    /// rewrites every registered field, shows it in the picker and calls changeLangEvent. The run's other
    /// managers follow: each makes its language of the same identifier current the same way (without
    /// storing it again), so a text written through any of them is rewritten in the new language.
    void changeLang(const LocLanguage& lang);
    /// The same for the language at `index` of the list.
    void changeLang(std::size_t index);

    /// Writes the key's translation into the field, fitted and by default centred; registers the field.
    void locText(const FieldPtr& field, std::string_view key, int maxLine = 3, bool setY = true,
                 std::string_view toCase = CASE_NO, bool toCenter = true);
    /// locText(field, key, maxLine, true, toCase).
    void lcTxt(const FieldPtr& field, std::string_view key, int maxLine = 3, std::string_view toCase = CASE_NO);
    /// Fits a given text into the field; registers it for refitting unless `fromLoc`.
    void writeInArea(const FieldPtr& field, std::string_view text, int maxLine = 1, double size = -1,
                     bool toCenter = true, bool setY = true, bool fromLoc = false);

    /// Rewrites every locText field in the current language (last registered first), then redrawAreas().
    void redrawTextFieldsText();
    /// Refits every writeInArea field with its current text (last registered first).
    void redrawAreas();

    /// Rewrites all registered texts and hands out the picker (null when there is none).
    virtual std::shared_ptr<LanguagePicker> mcComboBox();

    /// Called after every language change when set.
    std::function<void()> changeLangEvent;

    /// The current language, or null before the first choice.
    const LocLanguage* currentLanguage() const { return current_; }
    /// Index of the current language in the list, if any.
    std::optional<std::size_t> currentLanguageIndex() const;
    /// The registered languages in registration order.
    const std::deque<LocLanguage>& languages() const { return languages_; }
    /// Font-size adjustment of a language identifier ("SV" -2, "FR" -1, "PL" -1, others 0).
    int sizeAdjustment(std::string_view shortId) const;
    /// The width factor of the last fit (1 or 1.1).
    double widthFactor() const { return widthFactor_; }
    /// ICU locale of the current language, used for case mapping ("root" before the first choice).
    std::string caseLocale() const;

    /// Recorded parameters of a field, if any (for diagnostics and tests).
    std::optional<TextParams> textParams(const engine::TextField& field) const;
    std::optional<AreaParams> areaParams(const engine::TextField& field) const;
    /// Number of fields in the text list and in the area list.
    std::size_t textFieldCount() const { return textList_.size(); }
    std::size_t areaFieldCount() const { return areaList_.size(); }

    /// The environment this manager was made with (the string sets read their tables from it).
    const LocalizationEnvironment& environmentForLoading() const { return env_; }
    /// Writes one line to the manager's log.
    void writeLog(std::string_view line) const { log(line); }

    /// The environment the shared instances (INS) of the string sets are made with; the boot sets it
    /// before the first use of an accessor.
    static void setSharedEnvironment(LocalizationEnvironment env);
    static const LocalizationEnvironment& sharedEnvironment();

    /// The fitter that does the fitting (its method can be switched; results are the same).
    TextFitter& fitter() { return fitter_; }

protected:
    /// A manager that logs `versionLine` at construction and has a picker only when `withPicker`.
    Localization(LocalizationEnvironment env, int flagColumnNum, std::string_view alignment,
                 std::string_view versionLine, bool withPicker);
    /// Writes one line to the environment's log.
    void log(std::string_view line) const;
    /// Drops a field from the area list when present; true when it was there.
    bool removeFromAreaList(const engine::TextField& field);

private:
    /// The run's managers, each told of a language change made through another one.
    using Followers = std::vector<Localization*>;
    /// Makes `lang` current (storing its identifier when `store`), reloads and rewrites.
    void apply(const LocLanguage& lang, bool store);
    /// Makes this manager's language stored as `storeId` current, when it has one and it is not current.
    void follow(std::string_view storeId);
    /// This manager's language stored as `storeId` (case as it comes), if any.
    const LocLanguage* languageByStoreId(std::string_view storeId) const;

    template <class P>
    struct Entry {
        std::weak_ptr<engine::TextField> field;
        const engine::TextField* raw = nullptr;
        std::optional<P> params;
    };
    template <class P>
    static Entry<P>* find(std::vector<Entry<P>>& list, const engine::TextField& field);
    template <class P>
    static const Entry<P>* find(const std::vector<Entry<P>>& list, const engine::TextField& field);
    // Forgets the fields that are gone before the lists grow: a weak pointer keeps the storage of a
    // field made with make_shared, and scenes make new fields every time they are shown.
    template <class P>
    static void dropGone(std::vector<Entry<P>>& list);
    /// Horizontal over vertical scale of the field on the screen, the window's stretch included.
    static double horizontalToVerticalScale(const engine::TextField& field);

    LocalizationEnvironment env_;
    std::deque<LocLanguage> languages_;
    const LocLanguage* current_ = nullptr;
    std::map<std::string, int, std::less<>> sizeAdjustments_;
    double widthFactor_ = 1;
    std::vector<Entry<TextParams>> textList_;
    std::vector<Entry<AreaParams>> areaList_;
    std::shared_ptr<LanguagePicker> picker_;
    TextFitter fitter_;
    std::shared_ptr<Followers> followers_;
};

/// The ICU locale whose case rules a language's texts follow, from its flag label ("en_uk" gives
/// "en_GB", "es_ar" gives "es_AR", "br" gives "pt_BR"; other labels are language codes as they are).
std::string icuLocaleForIconLabel(std::string_view iconLabel);

}  // namespace lullen::game
