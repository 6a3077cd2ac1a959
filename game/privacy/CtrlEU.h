// The consent popup controller: owns the consent table and runs the popup script against it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Scope.h"
#include "game/privacy/ConsentLog.h"
#include "game/privacy/ConsentStorage.h"
#include "game/privacy/ConsentTable.h"
#include "game/privacy/ScriptHost.h"
#include "game/privacy/ScriptScanner.h"

namespace lullen::game {

/// The script applied when the popup script can't be fetched in time. Nobody was asked, so nothing is
/// allowed that needs consent: no interest-based adverts, child-directed treatment; `int_agree` stays unset,
/// so the popups are asked at the next start with a network.
inline constexpr std::string_view kConsentDefaultsScript =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=0; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=1; int_coppa_eu=0; int_parental_check=0; goto=game;'";

/// The values the defaults script sets (the rest it leaves unset).
inline constexpr std::pair<std::string_view, std::int32_t> kConsentDefaultValues[] = {
    {"int_callback", 0}, {"int_iba", 0}, {"int_coppa", 1}, {"int_coppa_eu", 0}, {"int_parental_check", 0}};

/// The controller's script before any other was kept (the defaults without `int_coppa_eu`).
inline constexpr std::string_view kConsentBuiltInScript =
    "btnMainConsent.scaleX:'0', onStart:' int_callback=0; int_iba=0; int_age=null; str_country=null; "
    "int_agree=null; int_coppa=1; int_parental_check=0; goto=game;'";

/// Prefix of the controller's diagnostic lines.
inline constexpr std::string_view kCtrlDiagnostic = "\t!!!\t[CtrlEU]:";

/// What one parse did.
struct ConsentParseOutcome {
    bool preambleFailed = false;  ///< a command of the preamble's onStart failed; the parse stopped
    bool popupOpened = false;     ///< a popup is open when the parse returns
    bool flowEnded = false;       ///< the "game" target was reached during the parse
};

/// The popup controller: the consent value table, its persistence, and the popup script.
class CtrlEU {
public:
    /// Nested conditional blocks deeper than this fail the command list.
    static constexpr int kMaxBlockDepth = 32;
    /// Command lists started from inside a running command list (an element's onStart opening a
    /// popup whose elements run commands, …) deeper than this fail.
    static constexpr int kMaxNestedLists = 16;
    /// Popups one call from outside (a press, a frame, the script's start) may open.
    static constexpr int kMaxPopupsPerEntry = 64;

    /// A controller over `display` and `store`; with `loadPrev` the stored state is loaded first.
    CtrlEU(IConsentDisplay& display, IConsentStore& store, ConsentLog log = {}, bool loadPrev = true);
    /// Stops being the run's controller when it still is.
    ~CtrlEU();
    CtrlEU(const CtrlEU&) = delete;
    CtrlEU& operator=(const CtrlEU&) = delete;

    /// The run's most recently created controller (elements run their command lists through it); null when none.
    static CtrlEU* INS();

    // Settings that the privacy manager passes on.
    double popupSize = 1;                                    ///< extra scale of the popup container
    bool traceAllValues = false;                             ///< log all values at each popup and each save
    std::function<void()> allFormsClosedFun;                 ///< called whenever the flow reaches "game"
    double aspectStageWH = 1;                                ///< the host stage's design width ÷ height
    std::string defaultSettingsData{kConsentBuiltInScript};  ///< the script kept for later starts

    /// Typed read of a consent value.
    ConsentValue getVal(std::string_view name) const { return table_.getVal(name); }
    /// Typed write of a consent value.
    void setVal(std::string_view name, const ConsentValue& value) { table_.setVal(name, value); }
    /// The value table.
    const ConsentTable& table() const { return table_; }
    /// Writes the table to the store.
    void save();
    /// Reads the stored script and table; a stored table that can't be read leaves the table as it is.
    void load();

    /// Parses a popup script: sets the preamble's values, runs its onStart, and opens the first
    /// popup while consent is still to be asked.
    ConsentParseOutcome parse(std::string_view script);
    /// Takes the popups of another version of the script in place (the same flow in another language):
    /// the popup list is replaced and the script kept for later starts, but its preamble does not run and
    /// no popup opens or changes. False, and nothing changes, when the text declares no popups.
    bool replacePopups(std::string_view script);
    /// Runs a command list; false when a command failed and the rest was abandoned.
    bool parseCmdList(std::string_view commands);
    /// Runs one statement; false when it failed.
    bool parseCmd(std::string_view statement);
    /// Goes to a target: "game", "privacy" or a popup name.
    void gotoPopup(std::string_view target);
    /// Puts the popup container at (nx, ny).
    void popupXY(double nx, double ny);
    /// The per-frame pass: runs every per-frame element's onEf while popups are open.
    void enterFrame();
    /// A press on the privacy button.
    void pressPrivacyButton();
    /// A press on the consent button: marks the visit as from the menu and opens the settings popup.
    void pressConsentButton();

    /// The report's address under `baseAddress`, or none when `checkCallBackVar` is set and no
    /// report is due. Names and values are percent-encoded.
    std::optional<std::string> callbackAddress(std::string_view baseAddress, bool checkCallBackVar = true) const;
    /// Records that the consent server answered a report.
    void callbackAnswered();

    /// Whether a script has been parsed.
    bool parsed() const { return parsed_; }
    /// Whether popups are open (the per-frame pass is installed).
    bool popupsOpen() const { return framePass_; }
    /// Whether the per-frame pass has something to run: popups open and an element with an onEf script.
    bool hasFrameScripts() const;
    /// How often the flow has reached "game".
    int gameReachedCount() const { return gameCount_; }
    /// The popup list of the last parsed script.
    const std::vector<ScriptItem>& popups() const { return popups_; }
    /// The element of the open popup under `name` ("this" for the container), or null.
    IScriptNode* element(std::string_view name);

private:
    struct EntryGuard;
    struct ListWork;

    void diag(std::string_view message) const;
    void logLine(const std::string& line) const;
    void traceValues() const;

    void makePopup(std::string_view popupName);
    void makeElement(const std::string& name, std::string_view body);
    void removeCurPopup();
    void toGame();
    void closePopups();
    void screenSizeStretch();

    bool setNestedObj(IScriptNode* target, std::string_view path, const ConsentValue& value);
    std::optional<ConsentValue> getNestedObj(IScriptNode* target, std::string_view path);
    IScriptNode* walkPath(IScriptNode* from, std::string_view parentPath);
    bool doResult(std::string_view statement);
    std::optional<ConsentValue> toValue(std::string_view token);
    std::optional<bool> checkCondition(std::string_view condition);
    bool runStatement(std::string_view statement, int depth, std::vector<ListWork>& work);

    IConsentDisplay& display_;
    void storeFailed(std::string_view what);
    bool storeFailureSaid_ = false;  ///< a failed store write has been logged (once a run)
    IConsentStore& store_;
    ConsentLog log_;
    ConsentTable table_;
    bool parsed_ = false;
    bool framePass_ = false;
    int gameCount_ = 0;
    int entryDepth_ = 0;
    int popupsThisEntry_ = 0;
    int listDepth_ = 0;
    std::vector<ScriptItem> popups_;
    std::map<std::string, std::shared_ptr<IPopupElement>, std::less<>> elements_;
    std::vector<std::shared_ptr<IPopupElement>> closing_;  // torn down, kept until the outermost call returns
    engine::Scope popupScope_;  // the open popup: its elements' teardown and every pass over them
    class ControllerNode;
    friend class ControllerNode;
    std::unique_ptr<IScriptNode> controllerNode_;
};

}  // namespace lullen::game
