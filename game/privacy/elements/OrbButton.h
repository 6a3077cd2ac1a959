// The "btn" element: a built-in picture with a caption above it.
#pragma once

#include <memory>

#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

class OrbPicture;
class OrbText;

/// A picture button with a caption.
class OrbButton : public OrbEf {
public:
    /// The default caption size.
    static constexpr int DFL_SIZE = 36;

    /// A button reading "Accept" in black on "BmpBtnHoney".
    explicit OrbButton(engine::SymbolLibrary& library);
    /// Adds the background and the caption with their defaults.
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::Button; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    IScriptNode* child(std::string_view p) override;
    /// Disposes caption and background, then stops listening.
    void dispose() override;

    /// The background picture.
    OrbPicture& bg() { return *bg_; }
    /// The caption.
    OrbText& txt() { return *txt_; }
    /// Sets the caption's size, height (size + adt) and vertical place.
    void setTextSize(int size);
    /// The caption's extra height.
    int adt() const { return adt_; }

private:
    std::shared_ptr<OrbPicture> bg_;
    std::shared_ptr<OrbText> txt_;
    int adt_ = 10;
};

}  // namespace lullen::game
