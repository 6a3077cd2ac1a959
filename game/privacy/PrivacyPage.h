// The privacy page: the publisher's privacy text, downloaded at every start, cleaned, cached on the
// device and shown as a scrollable page over everything.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/display/MovieClip.h"
#include "platform/device/UrlOpener.h"
#include "platform/net/HttpRequest.h"

namespace lullen::game {

struct GameContext;
class IPrivacyFiles;
class PolicyText;

/// The page on the library clip McPolicy (parts `txt`, `btnScroll`, `btnClose`).
class PrivacyPage {
public:
    /// The shortest text, in characters, that counts as a real page.
    static constexpr int MIN_TEXT_LEN = 3000;
    /// Frames between download retries, and the most retries.
    static constexpr int CALL_TRY_EVERY_SEC = 240;
    static constexpr int CALL_TRY_MAX = 5;
    static constexpr const char* TXT_PLEASE_CONNECT = "Please connect to Internet to read our Privacy Rules";
    static constexpr const char* LINK_COLOR = "#FF9715";
    /// The thumb's place with the text at its top, and how far it runs to the text's end.
    static constexpr double kThumbTop = -260, kThumbRun = 555;

    /// Sets the page up: the retry check, the cached text, and a first download.
    PrivacyPage(GameContext& ctx, IPrivacyFiles& files);
    ~PrivacyPage();
    PrivacyPage(const PrivacyPage&) = delete;
    PrivacyPage& operator=(const PrivacyPage&) = delete;

    /// Shows the page above everything on the stage of `dsp`.
    void show(engine::DisplayObject& dsp);
    /// Takes the page off the screen.
    void hide();
    /// Removes the drag handling; the next show installs it again.
    void disposeScrolling();
    /// Stops the download retries.
    void disposeLoading();
    /// From now on the retries also stop once `root` stands on another frame than now.
    void stopRetriesOffFrame(engine::MovieClip& root);

    /// Whether the page is on a stage.
    bool shown() const;
    /// Whether the please-connect text is shown.
    bool showsPleaseConnect() const;
    /// The page's clip.
    const std::shared_ptr<engine::MovieClip>& clip() const { return clip_; }
    /// The text area.
    PolicyText& text() { return *text_; }
    double topScroll() const { return top_; }
    double lowerScroll() const { return lower_; }
    /// Retries made so far.
    int retries() const { return retries_; }
    /// Where the page's links are opened: the run's opener (behind the grown-ups' check) unless a test gives
    /// another, which must outlive the page.
    void setUrlOpener(const platform::UrlOpener& opener) { opener_ = &opener; }

    /// Shows a text: a downloaded one is cleaned first and cached.
    void showText(const std::optional<std::string>& text, bool downloaded);

private:
    void download();
    // Whether the frame the retries are tied to was left (or its clip went).
    bool watchedFrameLeft() const;
    // Stops the loading once the watched frame was left.
    void onFrame();
    // Downloads again while the page asks to connect, up to CALL_TRY_MAX times.
    void retry();
    void onPress(engine::Event& e);
    void onRelease();
    void dragFrame();
    void updateThumb();
    void scrollTo(double y);

    GameContext& ctx_;
    IPrivacyFiles& files_;
    std::shared_ptr<engine::MovieClip> clip_;
    std::shared_ptr<PolicyText> text_;
    const platform::UrlOpener* opener_ = nullptr;
    engine::Scope loading_, requests_, scrolling_;
    std::weak_ptr<engine::DisplayObject> watchedRoot_;
    int watchedFrame_ = 0;
    bool watching_ = false;
    double top_ = -340, lower_ = 0;
    int retries_ = 0;
    bool scrollingInstalled_ = false, dragging_ = false;
    bool thumbDrag_ = false;  // the drag began on the scroll thumb, which then follows the pointer
    double lastPointerY_ = 0, pressY_ = 0;
    std::optional<std::string> pressedHref_;
    bool cacheTooLongLogged_ = false;
    std::string language_;  // the language code the page was last asked for in
};

}  // namespace lullen::game
