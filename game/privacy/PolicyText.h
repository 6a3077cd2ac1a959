// The privacy page's text area: formatted text laid out in a fixed width, drawn only where the page's
// window shows it, so a long page scrolls without a raster of its whole height.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <memory>

#include "engine/display/DisplayObject.h"
#include "engine/text/TextLayout.h"
#include "game/privacy/PolicyMarkup.h"

namespace lullen::game {

/// A multi-line text area that takes the page's formatted text; its position and height are the page's scroll state.
class PolicyText : public engine::DisplayObject {
public:
    /// A text `width` units wide, in `fontSize` units and `colour` (0xRRGGBB) unless the page says otherwise,
    /// laid out by `engine`.
    PolicyText(double width, double fontSize, std::uint32_t colour,
               const engine::TextEngine& engine = engine::ownTextEngine());
    ~PolicyText() override;
    PolicyText(const PolicyText&) = delete;
    PolicyText& operator=(const PolicyText&) = delete;

    /// Shows the page: its formatted text and where its links are.
    void setMarkup(const PolicyMarkup& page);
    /// Shows a plain text (no links) in `fontSize` units.
    void setPlainText(const std::string& text, double fontSize);
    /// The plain text shown.
    const std::string& text() const { return plain_; }
    /// The links of the text shown.
    const std::vector<PolicyLink>& links() const { return links_; }

    /// The area's height (the page sets it from the text's height).
    double areaHeight() const { return height_; }
    void setAreaHeight(double h);
    /// The laid-out text's height.
    double textHeight() const;
    /// Where the area may be seen, in the parent's units (top and bottom); nothing outside is drawn.
    void setWindow(double top, double bottom);
    /// Moves the area (its top) to `y` in the parent's units.
    void scrollTo(double y);

    /// Where a link's first character is drawn, in local units.
    engine::Rect linkBounds(const PolicyLink& link) const;
    /// The link under a local point, or null.
    const PolicyLink* linkAt(engine::Point local) const;

    engine::Rect contentBounds() const override;
    void paintContent(cairo_t* cr) const override;

private:
    void relayout();

    std::unique_ptr<engine::TextLayout> layout_;
    engine::TextLayoutContent content_;
    double width_, fontSize_, height_ = 100;
    double windowTop_ = -1e9, windowBottom_ = 1e9;
    std::uint32_t colour_;
    std::string plain_;
    std::vector<PolicyLink> links_;
};

}  // namespace lullen::game
