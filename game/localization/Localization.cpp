/*
 * Chooses a language, loads its table and writes texts into fields so that they fit. A language
 * change goes through apply, which sets the current language, refills the dictionary, replays both
 * field lists and then updates the picker and calls the event. A text given by key passes from
 * locText to writeInArea, while a ready text enters at writeInArea directly. The managers of one
 * run share a list, through which changeLang hands the chosen identifier to the others. Until a
 * language has been applied, locText writes nothing and registers nothing.
 */
#include "game/localization/Localization.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/display/Stage.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Languages.h"
#include "game/localization/TextCase.h"
#include "game/run/RunRegistry.h"
#include "platform/log/Log.h"

namespace lullen::game {

namespace {
// The run's managers (an entry of the run's registry); each manager holds the list too, so it can leave
// it whatever the order in which the run's objects go.
struct RunLocalizations {
    std::shared_ptr<std::vector<Localization*>> managers = std::make_shared<std::vector<Localization*>>();
};
}  // namespace

Localization::Localization(LocalizationEnvironment env, int flagColumnNum, std::string_view alignment)
    : Localization(std::move(env), flagColumnNum, alignment, "[Localization v1.73]", true) {}

Localization::Localization(LocalizationEnvironment env, int flagColumnNum, std::string_view alignment,
                           std::string_view versionLine, bool withPicker)
    : env_(std::move(env)) {
    log(versionLine);
    sizeAdjustments_ = {{"SV", -2}, {"FR", -1}, {"PL", -1}};
    // The factory receives a manager still under construction and without languages; addLanguage
    // hands each one to the picker later.
    if (withPicker && env_.makePicker) picker_ = env_.makePicker(*this, flagColumnNum, std::string(alignment));
    followers_ = RunRegistry::current().get<RunLocalizations>().managers;
    followers_->push_back(this);
}

Localization::~Localization() { std::erase(*followers_, this); }

void Localization::log(std::string_view line) const {
    if (env_.log)
        env_.log(line);
    else
        platform::logLine(line);
}

void Localization::addLanguage(std::string tableText, std::string_view iconLabel, std::string_view shortId,
                               std::string_view longName, std::string_view storeId) {
    // The list is a deque, so appending leaves earlier elements in place; current_ and the
    // pointers kept by the picker rely on that. The identifier must be in upper case, because
    // languageByStoreId upper-cases what it looks for before comparing.
    languages_.push_back({std::move(tableText), std::string(iconLabel), std::string(shortId), std::string(longName),
                          std::string(storeId.empty() ? shortId : storeId)});
    if (picker_) picker_->addLang(languages_.back());
}

const LocLanguage* Localization::languageByStoreId(std::string_view storeId) const {
    std::string id(storeId);
    // The cast matters because toupper is undefined for negative char values, which bytes outside
    // ASCII can be.
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (id.empty()) return nullptr;
    // From the last language backwards, so that of two languages given one identifier the later one reads.
    for (auto it = languages_.rbegin(); it != languages_.rend(); ++it)
        if (it->storeId == id) return &*it;
    return nullptr;
}

void Localization::loadCookiesOrUseOSlangOrSetDefault() {
    if (languages_.empty()) return;
    const LocLanguage* chosen = nullptr;
    std::optional<std::string> stored;
    if (env_.store) stored = env_.store->get(kLanguageStoreKey);
    if (stored && !stored->empty()) {
        // A stored identifier that names no language leads to the first one, not to the device's.
        chosen = languageByStoreId(*stored);
    } else if (auto row = deviceLanguageRow(env_.deviceLanguage)) {
        // The row is matched by identifier and not by position, so the manager may list its
        // languages in another order or lack this one.
        chosen = languageByStoreId(kLanguages[*row].storeId);
    }
    // Even a default choice is stored, so once that succeeds the next start follows the stored
    // identifier and no longer asks for the device's language.
    apply(chosen ? *chosen : languages_.front(), true);
}

std::optional<std::size_t> Localization::currentLanguageIndex() const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (&languages_[i] == current_) return i;
    return std::nullopt;
}

void Localization::changeLang(std::size_t index) {
    if (index < languages_.size()) changeLang(languages_[index]);
}

void Localization::changeLang(const LocLanguage& lang) {
    // Membership goes by address, not by content: an equal copy is refused, because apply keeps
    // the pointer in current_.
    const bool own =
        std::any_of(languages_.begin(), languages_.end(), [&](const LocLanguage& l) { return &l == &lang; });
    if (!own) {
        log(std::string(ERROR_PREFIX) + "changeLang: language \"" + lang.short_ + "\" is not registered here");
        return;
    }
    const std::string id = lang.storeId;
    apply(lang, true);
    // A follower's redraw may make or drop managers: walk a copy, and skip those gone meanwhile.
    const std::vector<Localization*> others = *followers_;
    for (Localization* other : others)
        if (other != this && std::find(followers_->begin(), followers_->end(), other) != followers_->end())
            other->follow(id);
}

// Calls apply and not changeLang, so following does not start another round through the list. A
// manager that lacks the language, or already shows it, keeps its texts as they are.
void Localization::follow(std::string_view storeId) {
    const LocLanguage* lang = languageByStoreId(storeId);
    if (lang && lang != current_) apply(*lang, false);
}

void Localization::apply(const LocLanguage& lang, bool store) {
    // Set first, because the redraw reads current_ for case rules and size adjustment; the table
    // likewise has to be refilled before the fields look up their keys. A failed store is only
    // logged, and the language still changes.
    current_ = &lang;
    if (store && env_.store && !env_.store->set(kLanguageStoreKey, lang.storeId))
        log(std::string(ERROR_PREFIX) + "could not store the language choice");
    parseAndFillDic(lang.strFile);
    redrawTextFieldsText();
    if (picker_) picker_->redrawChosenLang(lang);
    if (changeLangEvent) changeLangEvent();
}

int Localization::sizeAdjustment(std::string_view shortId) const {
    auto it = sizeAdjustments_.find(shortId);
    return it == sizeAdjustments_.end() ? 0 : it->second;
}

std::string Localization::caseLocale() const { return current_ ? icuLocaleForIconLabel(current_->iconLabel) : "root"; }

// The address alone is not enough: a new field may be allocated where a dead one was, and the
// expired test keeps it from inheriting the old parameters. The returned pointer holds only until
// the list changes.
template <class P>
Localization::Entry<P>* Localization::find(std::vector<Entry<P>>& list, const engine::TextField& field) {
    for (auto& e : list)
        if (e.raw == &field && !e.field.expired()) return &e;
    return nullptr;
}

template <class P>
void Localization::dropGone(std::vector<Entry<P>>& list) {
    std::erase_if(list, [](const Entry<P>& e) { return e.field.expired(); });
}

template <class P>
const Localization::Entry<P>* Localization::find(const std::vector<Entry<P>>& list, const engine::TextField& field) {
    for (auto& e : list)
        if (e.raw == &field && !e.field.expired()) return &e;
    return nullptr;
}

std::optional<Localization::TextParams> Localization::textParams(const engine::TextField& field) const {
    auto* e = find(textList_, field);
    return e ? e->params : std::nullopt;
}

std::optional<Localization::AreaParams> Localization::areaParams(const engine::TextField& field) const {
    auto* e = find(areaList_, field);
    return e ? e->params : std::nullopt;
}

double Localization::horizontalToVerticalScale(const engine::TextField& field) {
    // The full transform to the screen: the field's own chain up to the stage, then the window's stretch.
    engine::Matrix m = field.concatenatedMatrix();
    if (const engine::Stage* stage = field.stage()) m = stage->screenMatrix() * m;
    // These are the lengths of the two transformed axes, so rotation does not affect them: 0.75
    // across and 1 down give 0.75. A vertical scale of zero yields 1 instead of a division by
    // zero.
    const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
    return sy > 0 ? sx / sy : 1;
}

void Localization::locText(const FieldPtr& field, std::string_view key, int maxLine, bool setY, std::string_view toCase,
                           bool toCenter) {
    if (!current_ || !field) return;
    // writeInArea adds one more, so a field of size 20 starts its fit at 22, unless it is also in
    // the area list, whose recorded size then applies.
    int size = static_cast<int>(field->getTextFormat(0).size.value_or(12)) + 1;
    auto* entry = find(textList_, *field);
    if (!entry) {
        dropGone(textList_);
        textList_.push_back({field, field.get(), std::nullopt});
        entry = &textList_.back();
    } else {
        // A field whose parameters are recorded keeps them: the key, line count and case passed
        // now are replaced by those of the first writing. The redraw depends on this when it
        // passes an empty key and 0 lines.
        setY = false;
    }
    TextParams p{std::string(key), 0, maxLine, std::string(toCase), size, toCenter};
    if (setY) {
        // Taken before the text is written and cut to a whole number: y 10 and height 25 give 22.
        p.centre = static_cast<int>(field->y() + field->height() / 2);
        p.maxLine = std::clamp(maxLine, 1, 999);
        entry->params = p;
    } else if (entry->params) {
        p = *entry->params;
    }

    std::string text = getTxt(p.key).value_or("");
    // An absent or empty text shows its key on screen, as in !!!play!!!, instead of leaving the
    // field blank.
    if (text.empty()) text = "!!!" + p.key + "!!!";
    text = applyCaseMode(text, p.toCase, caseLocale());
    // The last argument keeps the field out of the area list. Centring is switched off here, since
    // the next line does it from the centre recorded by locText: centre 100, text height 40 and
    // ratio 1 put y at 78.
    writeInArea(field, text, p.maxLine, p.size, false, false, true);
    if (p.toCenter) field->setY(p.centre - 2 - field->textHeight() * horizontalToVerticalScale(*field) / 2);
}

void Localization::lcTxt(const FieldPtr& field, std::string_view key, int maxLine, std::string_view toCase) {
    locText(field, key, maxLine, true, toCase);
}

void Localization::writeInArea(const FieldPtr& field, std::string_view text, int maxLine, double size, bool toCenter,
                               bool setY, bool fromLoc) {
    if (!field) return;
    engine::TextFormat format = field->getTextFormat(0);
    format.bold = true;
    double centre = field->y() + field->height() / 2;
    auto* entry = find(areaList_, *field);
    // Only the first direct writing registers the field and leaves setY as given; every other call
    // records nothing.
    if (!entry && !fromLoc) {
        dropGone(areaList_);
        areaList_.push_back({field, field.get(), std::nullopt});
        entry = &areaList_.back();
    } else {
        setY = false;
    }
    int start = static_cast<int>(size == -1 ? format.size.value_or(12) : size) + 1;
    const int recordedSize = start;
    // A refit starts from the recorded size, not from the one the last fit left in the field, so
    // repeated language changes do not shrink the text step by step. The 0 lines passed by
    // redrawAreas are replaced here too.
    if (!setY && entry && entry->params) {
        centre = entry->params->centre;
        maxLine = entry->params->maxLine;
        start = entry->params->size;
        toCenter = entry->params->toCenter;
    }
    // Reached by negative sizes other than -1: -5 becomes -4 and then 30. The record keeps -4, so
    // a refit arrives at 30 again.
    if (start < 0) start = 30;

    const double ratio = horizontalToVerticalScale(*field);
    // Rounding to whole percent absorbs small deviations in the scale: a ratio of 0.7512 still
    // counts as 75.
    const long percent = std::lround(ratio * 100);
    widthFactor_ = percent == 75 || percent == 80 ? 1.1 : 1;

    const FitResult fitted = fitter_.fit(*field, text, {maxLine, start, widthFactor_, format, caseLocale()});
    // The language's adjustment comes after the fit; the text is not refitted at the new size.
    format.size = std::max(1.0, appliedFontSize(fitted.size) + (current_ ? sizeAdjustment(current_->short_) : 0));
    field->setTextFormat(format);

    // If setY is still true, the field was registered above, so entry is not null.
    if (setY) entry->params = AreaParams{centre, std::clamp(maxLine, 1, 999), recordedSize, toCenter};
    if (toCenter) field->setY(centre - 2 - field->textHeight() * ratio / 2);
}

void Localization::redrawTextFieldsText() {
    // Going from the end lets a dead entry be erased without shifting those still to be visited,
    // and the lock keeps the field alive while it is rewritten.
    for (std::size_t i = textList_.size(); i-- > 0;) {
        auto field = textList_[i].field.lock();
        if (!field) {
            textList_.erase(textList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        locText(field, "", 0, false);
    }
    redrawAreas();
}

void Localization::redrawAreas() {
    for (std::size_t i = areaList_.size(); i-- > 0;) {
        auto field = areaList_[i].field.lock();
        if (!field) {
            areaList_.erase(areaList_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // These texts have no key, so the wording stays; only the fit, case locale and size
        // adjustment follow the new language.
        writeInArea(field, field->text(), 0, -1);
    }
}

std::shared_ptr<LanguagePicker> Localization::mcComboBox() {
    redrawTextFieldsText();
    return picker_;
}

bool Localization::removeFromAreaList(const engine::TextField& field) {
    for (auto it = areaList_.begin(); it != areaList_.end(); ++it) {
        if (it->raw == &field && !it->field.expired()) {
            areaList_.erase(it);
            return true;
        }
    }
    return false;
}

namespace {
// The run's shared environment, an entry of the run's registry.
struct SharedLocalizationEnvironment {
    LocalizationEnvironment env;
};
LocalizationEnvironment& sharedEnvironmentSlot() {
    return RunRegistry::current().get<SharedLocalizationEnvironment>().env;
}
}  // namespace

// Managers take their environment by value, so replacing the shared one does not reach those
// already made.
void Localization::setSharedEnvironment(LocalizationEnvironment env) { sharedEnvironmentSlot() = std::move(env); }

const LocalizationEnvironment& Localization::sharedEnvironment() { return sharedEnvironmentSlot(); }

std::string icuLocaleForIconLabel(std::string_view iconLabel) {
    if (iconLabel == "en_us") return "en_US";
    if (iconLabel == "en_uk") return "en_GB";
    if (iconLabel == "es_ar") return "es_AR";
    if (iconLabel == "es_mx") return "es_MX";
    if (iconLabel == "br") return "pt_BR";
    return std::string(iconLabel);
}

}  // namespace lullen::game
