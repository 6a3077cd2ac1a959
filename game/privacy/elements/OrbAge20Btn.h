// The "agebtns20" element: the age board, twenty cells from 19 down to 0 and a clear key.
#pragma once

#include "game/privacy/elements/OrbAgeInput.h"

namespace lullen::game {

/// The age board on the library clip McAge20.
class OrbAge20Btn : public OrbAgeInput {
public:
    explicit OrbAge20Btn(engine::SymbolLibrary& library) : OrbAgeInput(library, "McAge20") {}
    /// Makes the clip and labels its cells (index i reads 19 − i, 18 as "18+"); missing cells are skipped.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::AgeBoard; }

    /// The label of the cell with index `index`.
    static std::string label(int index);
    /// A press on a cell with this label.
    void choose(const std::string& label);
    /// A press on the clear key.
    void clear();

protected:
    std::string shownEntry() const override { return entered_ == "18" ? "18+" : entered_; }
};

}  // namespace lullen::game
