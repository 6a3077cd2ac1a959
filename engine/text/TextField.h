#pragma once
// A text field laid out by one of the text engines (TextLayout): a fixed box, formats on the whole text or on ranges,
// multi-line and word wrap, measured text size and line count, character boxes, and simple HTML with links.
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/text/TextFormat.h"
#include "engine/text/TextLayout.h"

namespace lullen::engine {

/// Text in a box. Character indices count Unicode code points of `text()`.
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    /// Opens the font files' FreeType library and their shared face set now, ahead of the first text.
    static void prepareFonts();

    /// The engine the field lays out with (the build's default unless set).
    const TextEngine& engine() const { return *engine_; }
    void setEngine(const TextEngine& engine);

    /// The plain text (HTML tags removed when set through setHtmlText).
    const std::string& text() const { return text_; }
    /// Replaces the text; it takes the default format, range formats are cleared.
    void setText(const std::string& t);
    /// Sets the text from simple HTML: <p>, <br>, <b>, <font color="#rrggbb" size="n">, <a href="event:x">.
    void setHtmlText(const std::string& html);
    const std::string& htmlText() const { return html_; }
    /// Appends plain text in the default format.
    void appendText(const std::string& t);

    /// The format new text takes.
    const TextFormat& defaultTextFormat() const { return default_; }
    void setDefaultTextFormat(const TextFormat& f);
    /// Applies a format to characters [begin, end) (end -1: to the end).
    void setTextFormat(const TextFormat& f, int begin = -1, int end = -1);
    /// The effective format of one character (or of the default when the text is empty).
    TextFormat getTextFormat(int index = 0) const;

    /// The box.
    double boxWidth() const { return boxW_; }
    double boxHeight() const { return boxH_; }
    void setBoxSize(double w, double h);
    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    /// The language the text is written in (a BCP 47 or ICU locale code; empty: the runtime's own), which
    /// picks the fonts and glyph forms for it (Japanese and Chinese characters differ).
    const std::string& language() const { return language_; }
    void setLanguage(const std::string& language);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }

    /// Size of the laid-out text, without the 2-unit gutter around it.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    /// Box of one character in field units (empty for an index outside the text).
    Rect getCharBoundaries(int index) const;
    /// Number of characters in the text.
    int length() const;
    /// The field's up-to-date layout, for measuring parts of the laid-out text (owned by the field).
    const TextLayout& layout() const;
    /// The box of the drawn ink of the text, in field units.
    Rect inkBounds() const;

    Rect contentBounds() const override { return {0, 0, boxW_, boxH_}; }
    void paintContent(cairo_t* cr) const override;

    /// Handles a press: a link under the point dispatches a "link" TextEvent with its event text.
    bool linkAt(Point local, std::string& eventText) const;

private:
    struct Run {
        int begin, end;
        TextFormat fmt;
    };
    struct Link {
        int begin, end;
        std::string event;
    };
    void relayout() const;
    void changed();
    int byteIndex(int charIndex) const;
    /// Where the laid-out block's left edge is in the field.
    double blockLeft() const;

    std::string text_, html_, language_;
    TextFormat default_;
    std::vector<Run> runs_;
    std::vector<Link> links_;
    double boxW_ = 100, boxH_ = 100;
    bool multiline_ = false, wordWrap_ = false, selectable_ = true;
    const TextEngine* engine_ = &ownTextEngine();
    mutable std::unique_ptr<TextLayout> layout_;
    mutable bool dirty_ = true;
};

}  // namespace lullen::engine
