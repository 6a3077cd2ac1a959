// The "txt" element: one text area in the element's format, with at most one pressable link.
#pragma once

#include <memory>
#include <string>

#include "engine/display/Shape.h"
#include "engine/text/TextField.h"
#include "game/privacy/elements/LinkText.h"
#include "game/privacy/elements/OrbEf.h"

namespace lullen::game {

class OrbButton;

/// A text element.
class OrbText : public OrbEf {
public:
    /// The longest text a popup element shows: a popup's largest field holds about fifteen lines of sixty.
    static constexpr std::size_t kMaxPopupTextChars = 1000;
    /// The element's default font, as scripts name it.
    static constexpr const char* kDefaultFont = "_sans";

    explicit OrbText(engine::SymbolLibrary& library);
    ~OrbText() override;
    void build() override;
    ScriptObjectKind kind() const override { return ScriptObjectKind::Text; }
    std::optional<ConsentValue> get(std::string_view p) override;
    bool set(std::string_view p, const ConsentValue& v) override;
    IScriptNode* child(std::string_view p) override;
    /// Drops the format and disposes the link button, then stops listening.
    void dispose() override;

    /// Shows a text by the link rule.
    void setText(std::string_view text);
    /// The text area.
    engine::TextField& tf() { return *tf_; }
    /// The link button, or null before a text with a pressable link was set.
    OrbButton* btn() const { return btn_.get(); }
    /// The element's format (font, bold, size, colour, alignment).
    const engine::TextFormat& format() const { return format_; }
    /// The link format of the last text, when it had a link.
    const std::optional<LinkFormat>& linkFormat() const { return linkFormat_; }
    /// The underline drawn under the link words, or null.
    engine::Shape* underline() const { return underline_.get(); }

    /// Sets a part of the format and applies the whole format to the whole text.
    void setTextSize(int size);
    void setFont(std::string font);
    void setAlign(std::string align);
    void setColor(std::string_view colour);

private:
    void applyFormat();
    void applyLink();
    void placePressArea();
    void coverLinkWords();
    void placeLinkButton(const LinkText& link);

    std::shared_ptr<engine::TextField> tf_;
    std::unique_ptr<IScriptNode> tfNode_;
    std::shared_ptr<OrbButton> btn_;
    std::shared_ptr<engine::Shape> underline_;
    std::shared_ptr<engine::Shape> pressArea_;  // under the text area, which lets presses through
    engine::TextFormat format_;
    std::string align_;
    std::optional<LinkText> link_;
    std::optional<LinkFormat> linkFormat_;
    bool linkStyled_ = false;  // the link words carry the link format (set by the text, undone by a format change)
};

}  // namespace lullen::game
