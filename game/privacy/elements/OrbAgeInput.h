// What the age keypad and the age board share: an entry of at most two digits, its display
// `txt_age`, and the age it spells.
#pragma once

#include <memory>
#include <string>

#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

/// An age entry shown by a library clip with a display `txt_age` and a delete key `bb`.
class OrbAgeInput : public OrbEf {
public:
    /// The entry while valid is shown in this grey; an age outside 1 to 99 in red.
    // The entry in dark ink on the display's white box, so a grown-up reads it at a glance (a pale grey
    // there is barely readable); an age outside 1 to 99 in red.
    static constexpr std::uint32_t kEntryColour = 0x2E1F18, kInvalidColour = 0xFF0000;

    OrbAgeInput(engine::SymbolLibrary& library, std::string clipClass);
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;

    /// The entered text (at most two digits).
    const std::string& entered() const { return entered_; }
    /// The entered age as an integer, 0 while nothing is entered.
    int yearUser() const { return yearUser_; }
    int userAge() const { return yearUser_; }
    /// 1 while the entered age lies between 1 and 99.
    int correctValue() const { return correctValue_; }
    /// The gate's clip.
    engine::MovieClip* clip() const { return clip_.get(); }

protected:
    /// Makes the clip and adds it; false when the library has none.
    bool makeClip();
    /// Connects a press on `button` to `fn`.
    void onButton(engine::MovieClip& button, std::function<void()> fn);
    /// Recomputes the age and redraws the display; `shown` is what txt_age shows for the entry.
    void update(const std::string& shown);
    /// What the display shows for the current entry.
    virtual std::string shownEntry() const { return entered_; }

    std::string entered_;

private:
    std::string clipClass_;
    std::shared_ptr<engine::MovieClip> clip_;
    int yearUser_ = 0;
    int correctValue_ = 0;
    int ageAdult_ = 18;
};

}  // namespace lullen::game
