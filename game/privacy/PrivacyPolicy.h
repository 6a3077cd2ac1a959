// The privacy manager: the single entry point of the consent subsystem. It owns the popup controller and
// its display, fetches the popup script, applies the built-in defaults and reports to the consent server.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/display/MovieClip.h"
#include "game/privacy/ConsentValue.h"
#include "game/privacy/PlatformPrivacy.h"
#include "platform/net/HttpRequest.h"

namespace lullen::game {

struct GameContext;
class CtrlEU;
class ConsentDisplay;
class KeyValueConsentStore;
class FolderPrivacyFiles;
class PrivacyPage;
class PrivacyBottomBar;

/// The manager; one per run, made on first use of INS.
class PrivacyPolicy {
public:
    /// Frames to wait for the popup script.
    /// The largest popup script taken from the server (the real ones hold a few kilobytes).
    static constexpr std::size_t kMaxPopupScriptBytes = 64 * 1024;
    static constexpr int POPUP_REQUST_DELAY = 150;
    /// Folder of the manager's files in the application's storage.
    static constexpr const char* DIRECTORY = "privacyPolicyQuillora";
    /// The EU bar's height unless EUzone is given another.
    static constexpr int BAR_HEIGHT = 150;

    /// The run's manager, made with `ctx` on the first call.
    static PrivacyPolicy& INS(GameContext& ctx);
    /// The run's manager, or null before the first INS.
    static PrivacyPolicy* existing();

    ~PrivacyPolicy();
    PrivacyPolicy(const PrivacyPolicy&) = delete;
    PrivacyPolicy& operator=(const PrivacyPolicy&) = delete;

    // Settings.
    double popupSize = 1;                          ///< extra scale of the popup container
    bool show_EUbar = false;                       ///< whether the EU notice bar may be shown
    std::function<void()> allFormsClosedFun;       ///< the popup flow has ended; the game may start
    std::function<void()> severStringLoaded;       ///< the server's script has arrived (before it is parsed)
    bool btnConfigMagnetCorner = false;            ///< the settings button snaps to its corner
    double btnConfigSize = 1;                      ///< scale of the settings button
    int btnConfigBorder = 5;                       ///< edge margin of the settings button
    int DEBUG = 0;                                 ///< 1: the EU bar shows even after agreement
    int DEBUG_POPUP_ALWAYS_ASK_AGE = 0;            ///< 1: the stored state is not loaded at start
    int DEBUG_TRACE_ALLPARM_EVERYFORM = 0;         ///< 1: all values are logged at each popup and save
    std::optional<std::string> DEBUG_POPUPS_DATA;  ///< parsed in place of the server's answer when set

    /// Creates the controller if needed, places it in `root` and applies the stored script or requests one.
    void init(engine::DisplayObjectContainer& root, int stgW, int stgH);
    /// The consent value `name`; unset while no controller exists.
    ConsentValue getGlobalValue(std::string_view name) const;
    /// Writes a consent value; ignored while no controller exists.
    void setGlobalValue(std::string_view name, const ConsentValue& value);
    /// Reports the values to the consent server (only when due, with `checkCallBackVar`).
    void makeCallbackToServer(bool checkCallBackVar = true);
    /// Asks the consent server whether the EU notice applies.
    void EUzone(engine::MovieClip& root, int barHeight = 0);
    /// Shows the privacy page above everything on the stage of `dsp`.
    void show(engine::DisplayObject& dsp);
    /// Takes the privacy page off the screen.
    void hide();
    /// Removes the page's drag handling; the next show installs it again.
    void disposeScrolling();
    /// Stops the page's download retries.
    void disposeLoading();
    /// The privacy page.
    PrivacyPage& page() { return *page_; }

    /// Clears show_EUbar and takes the bar off the screen.
    void hideBar();
    /// The EU notice bar; null when the library has no bar.
    PrivacyBottomBar* bar() { return bar_.get(); }
    /// Records that the user confirmed the EU bar ("1" in "agree.ptx").
    void saveAgree();
    /// The controller's privacy and consent buttons; null while no controller exists.
    engine::MovieClip* btnMainPrivacy() const;
    engine::MovieClip* btnMainConsent() const;

    /// The controller, or null before init.
    CtrlEU* controller() const { return ctrl_.get(); }
    /// The controller's display side, or null before init.
    ConsentDisplay* display() const { return display_.get(); }
    /// The platform facts.
    const PlatformPrivacy& platformFacts() const { return platform_; }
    /// The manager's files.
    FolderPrivacyFiles& files() { return *files_; }
    /// Whether a popup script is in place (server, debug data or defaults).
    bool scriptInPlace() const { return scriptInPlace_; }
    /// Whether the wait for the popup script is running.
    bool waiting() const { return waiting_; }
    /// Whether the built-in defaults have been applied in this run.
    bool defaultsApplied() const { return defaultsApplied_; }
    /// The EU bar's height.
    int barHeight() const { return barHeight_; }
    /// How often the EU bar was shown.
    int euBarShows() const { return euBarShows_; }

private:
    explicit PrivacyPolicy(GameContext& ctx);
    // The language the popups are to be fetched in anew ("" when they are in it or on their way).
    std::string languageToFollow() const;
    // Whether onFrame has something to do.
    bool frameWanted() const;
    void onFrame();
    void onPopupAnswer(const platform::HttpResult& result);
    void putScriptInPlace(const std::string& script);
    void loadDefaultGlobVar();
    void fillUnsetFromDefaults();
    void setConsentButtonScale(const ConsentValue& v);
    void learnMore(const std::string& address);
    std::string popupScriptAddress(const std::string& languageCode) const;
    void followLanguage();

    GameContext& ctx_;
    PlatformPrivacy platform_;
    std::unique_ptr<KeyValueConsentStore> store_;
    std::unique_ptr<FolderPrivacyFiles> files_;
    std::unique_ptr<PrivacyPage> page_;
    std::unique_ptr<PrivacyBottomBar> bar_;
    std::unique_ptr<ConsentDisplay> display_;
    std::unique_ptr<CtrlEU> ctrl_;
    engine::DisplayObjectContainer* root_ = nullptr;
    platform::HttpRequest popupRequest_;
    engine::Scope scope_;
    engine::Scope requests_;  // every request the manager sends; their answers never outlive it
    bool scriptInPlace_ = false, waiting_ = false, defaultsApplied_ = false;
    int frames_ = 0;
    // The language the script in place was asked for, the one a request is out for now, and the last one
    // asked for again after a language change (asked once, so an unreachable server isn't asked each frame).
    std::string scriptLanguage_, requestedLanguage_, followedLanguage_;
    bool following_ = false;
    int barHeight_ = BAR_HEIGHT;
    int euBarShows_ = 0;
};

}  // namespace lullen::game
