// The EU notice bar along the bottom of the screen: a fitted message with a "Learn More" link and an
// OK button that records the agreement.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"
#include "game/localization/TextFitter.h"

namespace lullen::game {

/// The bar on the library clip McPrivacyBottomBar (parts `bg`, `txt`, `link`, `btnOk`).
class PrivacyBottomBar {
public:
    static constexpr double WIDTH_MARGIN = 0;
    static constexpr std::uint32_t LINK_COLOR = 16750357;  // 0xFF9715
    static constexpr const char* kDefaultMessage =
        "Privacy Policy and Terms of Service. Click on Learn More to know your options.";
    static constexpr const char* kDefaultLinkWords = "Learn More";

    /// What the bar's two actions do: the learn-more link (given the link address) and OK.
    struct Actions {
        std::function<void(const std::string& address)> learnMore;
        std::function<void()> ok;
    };

    /// A bar from `clip` (which holds the parts) that calls `actions`.
    PrivacyBottomBar(std::shared_ptr<engine::MovieClip> clip, Actions actions);
    ~PrivacyBottomBar();
    PrivacyBottomBar(const PrivacyBottomBar&) = delete;
    PrivacyBottomBar& operator=(const PrivacyBottomBar&) = delete;

    /// Shows the bar on the stage of `dsp`, bottom on the stage's bottom edge.
    void show(engine::DisplayObject& dsp, double height = 150, const std::string& message = "",
              const std::string& learnMore = "", const std::string& learnMoreLink = "",
              const std::string& btnOkText = "Okay");
    /// Takes the bar off the screen.
    void hide();
    bool shown() const { return clip_->stage() != nullptr; }

    /// The bar's height; setting it lays the bar out.
    double height() const { return height_; }
    void setHeight(double h);

    /// Fits `str` into `tf` by shrinking it, at most `maxLine` lines, from `size` + 1 (the area's size + 1
    /// for −1); with `toCenter` the area is centred on half its height. Returns the size the text ends at.
    int writeInArea(engine::TextField& tf, const std::string& str, int maxLine = 1, int size = -1,
                    bool toCenter = true);

    const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }
    const std::string& message() const { return message_; }
    const std::string& linkAddress() const { return linkAddress_; }
    /// The message area, the link's hit area and the OK button.
    engine::TextField* txt() const;
    engine::DisplayObject* link() const;
    engine::MovieClip* btnOk() const;

private:
    std::shared_ptr<engine::MovieClip> clip_;
    Actions actions_;
    TextFitter fitter_;
    engine::Scope scope_;
    double height_ = 200, stageHeight_ = 0;
    std::string message_ = kDefaultMessage, linkWords_ = kDefaultLinkWords, linkAddress_;
};

}  // namespace lullen::game
