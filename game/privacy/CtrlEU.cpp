/*
 * Runs consent scripts: it splits a script into a preamble and popup blocks, applies the preamble,
 * builds popups through the display and executes the command lists found in the script and its
 * elements. Commands go from parseCmdList through runStatement to doResult, which changes table
 * values, sets object properties, saves or switches popups. Because a command can close the popup
 * it came from, PopupPass ends loops over a vanished popup and EntryGuard delays freeing removed
 * objects until the outermost call returns. parse must run before makePopup has an effect. The
 * values live in one table, which save writes to the store and callbackAddress turns into a report
 * address.
 */
#include "game/privacy/CtrlEU.h"

#include <cmath>

#include "game/run/RunRegistry.h"

namespace lullen::game {

namespace {

// The run's class-wide controller.
struct CurrentController {
    // Not owned: the constructor of CtrlEU sets it and the destructor clears it, so it doesn't
    // outlive the controller.
    CtrlEU* ctrl = nullptr;
};

constexpr std::size_t kNone = std::string_view::npos;
// Script text quoted in a log line is cut to this many bytes, so a huge script can't flood the log.
constexpr std::size_t kExcerptBytes = 200;

// The cut steps back while it points at a UTF-8 continuation byte. With a two-byte character at
// bytes 199 and 200, the cut moves from 200 to 199 and the whole character is left out.
std::string excerpt(std::string_view text) {
    if (text.size() <= kExcerptBytes) return std::string(text);
    std::size_t cut = kExcerptBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return std::string(text.substr(0, cut)) + "...";
}

// Brackets and operators are not stops, so callers must pass a position just before or after the
// operator itself.
bool isOperandStop(char c) { return c == ' ' || c == '\t' || c == ';'; }

// The token before `pos`: stops skipped, then back to the next stop or the start.
std::string_view readLeft(std::string_view s, std::size_t pos) {
    // In "int_a = 5;" with `pos` 6 (the "="), the space is skipped, `end` becomes 5, `start` goes
    // back to 0 and the token is "int_a". With nothing before `pos` but stops, the token is empty.
    std::size_t end = pos;
    while (end > 0 && isOperandStop(s[end - 1])) --end;
    std::size_t start = end;
    while (start > 0 && !isOperandStop(s[start - 1])) --start;
    return s.substr(start, end - start);
}

// The token from `pos` on: stops skipped, then up to the next stop or the end.
std::string_view readRight(std::string_view s, std::size_t pos) {
    // Clamped because substr throws when its start lies past the end.
    std::size_t start = std::min(pos, s.size());
    while (start < s.size() && isOperandStop(s[start])) ++start;
    std::size_t end = start;
    while (end < s.size() && !isOperandStop(s[end])) ++end;
    return s.substr(start, end - start);
}

// The index of the bracket that closes the one at `open` (same kind, nesting), or none.
std::size_t matchingClose(std::string_view s, std::size_t open, char opener, char closer) {
    // `open` must be the index of an opener: it raises the depth to 1 first, and a closer met at
    // depth 0 would wrap the unsigned count. In "[a[b]]" from 0 the depth runs 1, 2, 1, 0 and the
    // result is 5.
    std::size_t depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        if (s[i] == opener)
            ++depth;
        else if (s[i] == closer && --depth == 0)
            return i;
    }
    return kNone;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Works on bytes, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". The loop variable is unsigned
// because c >> 4 indexes kHex; a negative char would index before the table.
std::string percentEncode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

// A pass over the open popup (making it, applying an element's parameters, the per-frame pass): it
// belongs to the popup's scope, so a command that replaces or closes the popup ends it.
class PopupPass {
public:
    // The action has no callback and serves only as a token in the popup's scope. A plain flag
    // would not do: after a command opens another popup the flag would be true again, while this
    // handle stays cancelled.
    explicit PopupPass(engine::Scope& popup) : handle_(popup.own(std::make_shared<engine::CancelAction>(nullptr))) {}
    ~PopupPass() { handle_.cancel(); }
    PopupPass(const PopupPass&) = delete;
    PopupPass& operator=(const PopupPass&) = delete;
    /// Whether the popup the pass started on is still open.
    bool popupOpen() const { return handle_.active(); }

private:
    engine::Handle handle_;
};

}  // namespace

// The controller as a script object: its own values, and its buttons and container as sub-objects.
class CtrlEU::ControllerNode : public IScriptNode {
public:
    explicit ControllerNode(CtrlEU& c) : c_(c) {}
    ScriptObjectKind kind() const override { return ScriptObjectKind::Controller; }
    // Only aspectStageWH lives in the controller; other names are passed to the clip, which
    // decides whether it knows them.
    std::optional<ConsentValue> get(std::string_view p) override {
        if (p == "aspectStageWH") return c_.aspectStageWH;
        return c_.display_.controllerClipNode().get(p);  // the clip's display properties
    }
    bool set(std::string_view p, const ConsentValue& v) override {
        if (p != "aspectStageWH") return c_.display_.controllerClipNode().set(p, v);
        c_.aspectStageWH = toNumber(v);
        return true;
    }
    // The sub-objects that a dotted path can enter from the controller. A null result makes
    // walkPath, and so the whole assignment, fail.
    IScriptNode* child(std::string_view p) override {
        if (p == "btnMainConsent") return &c_.display_.mainButtonNode(true);
        if (p == "btnMainPrivacy") return &c_.display_.mainButtonNode(false);
        if (p == "curPopUp") return &c_.display_.containerNode();
        return nullptr;
    }
    bool gotoFrame(const ConsentValue&, bool) override { return false; }

private:
    CtrlEU& c_;
};

// Keeps the display side from freeing removed objects until the outermost call returns.
struct CtrlEU::EntryGuard {
    // Only the outermost call resets the popup count. Nested calls go on counting, which makes
    // kMaxPopupsPerEntry a limit for the whole step, however deep the commands go.
    explicit EntryGuard(CtrlEU& c) : c(c) {
        if (c.entryDepth_++ == 0) c.popupsThisEntry_ = 0;
    }
    // closing_ holds disposed elements whose own calls may still be on the stack, so they are let
    // go only at depth 0, before the display releases what it removed.
    ~EntryGuard() {
        if (--c.entryDepth_ != 0) return;
        c.closing_.clear();
        c.display_.releaseRemoved();
    }
    CtrlEU& c;
};

// One pending piece of a command list run: a list to split, or one statement to run.
struct CtrlEU::ListWork {
    // A view into the text copied by parseCmd or parseCmdList, valid only while that local copy
    // lives.
    std::string_view text;
    int depth = 0;  // conditional blocks around it
    // False once the text is known to be a single statement, which then goes to runStatement.
    bool isList = true;
    bool started = false;  // for lists: the first statement has been handed out
    // `stmtStart` is where the next statement begins, `scanFrom` where the search for its end
    // begins. After the first statement the search starts one character later.
    std::size_t stmtStart = 0, scanFrom = 0;
};

CtrlEU::CtrlEU(IConsentDisplay& display, IConsentStore& store, ConsentLog log, bool loadPrev)
    : display_(display),
      store_(store),
      log_(log),
      table_(log),
      controllerNode_(std::make_unique<ControllerNode>(*this)) {
    // The newest controller of the run takes the place of an earlier one.
    RunRegistry::current().get<CurrentController>().ctrl = this;
    if (loadPrev) load();
    // The consent button starts with zero width; a btnMainConsent statement gives it another
    // scale.
    display_.mainButtonNode(true).set("scaleX", 0.0);
}

// Compares before clearing, so that destroying an older controller leaves a newer one registered.
CtrlEU::~CtrlEU() {
    auto* current = RunRegistry::current().find<CurrentController>();
    if (current && current->ctrl == this) current->ctrl = nullptr;
}

// Null when the run has had no controller or the registered one is gone.
CtrlEU* CtrlEU::INS() {
    auto* current = RunRegistry::current().find<CurrentController>();
    return current ? current->ctrl : nullptr;
}

void CtrlEU::logLine(const std::string& line) const {
    if (log_) log_(line);
}

void CtrlEU::diag(std::string_view message) const { logLine(std::string(kCtrlDiagnostic) + std::string(message)); }

// The flag is shared by the value table and the script: after the first failure of either, later
// ones are silent for this controller.
void CtrlEU::storeFailed(std::string_view what) {
    if (storeFailureSaid_) return;
    storeFailureSaid_ = true;
    diag(std::string(what) + "; they hold only for this run");
}

void CtrlEU::traceValues() const {
    for (const auto& [name, value] : table_.entries()) logLine("\t" + name + " = " + toText(value));
}

void CtrlEU::save() {
    // The table holds for the run whatever the store does; a failure is said once, never reported as saved.
    if (!store_.set(kStoreEntryTable, table_.toStoredText())) storeFailed("save >> the values could not be stored");
    if (traceAllValues) traceValues();
}

// A missing entry leaves the current member as it is, and an unreadable table is not assigned, so
// the values already in table_ survive.
void CtrlEU::load() {
    if (auto script = store_.get(kStoreEntryScript)) defaultSettingsData = std::move(*script);
    if (auto text = store_.get(kStoreEntryTable)) {
        if (auto entries = ConsentTable::parseStoredText(*text))
            table_.assign(std::move(*entries));
        else
            diag("load >> stored values unreadable, kept the table");
    }
}

// "this" stands for the popup container. For an unknown name the result is null, which toValue and
// doResult take as a sign to use the value table instead.
IScriptNode* CtrlEU::element(std::string_view name) {
    if (name == "this") return &display_.containerNode();
    auto it = elements_.find(name);
    return it == elements_.end() ? nullptr : it->second.get();
}

// ---- parse -----------------------------------------------------------------------------------

ConsentParseOutcome CtrlEU::parse(std::string_view scriptIn) {
    EntryGuard guard(*this);
    const std::string script(scriptIn);  // commands may replace the kept script while it runs
    ConsentParseOutcome outcome;
    // Comparing the counter before and after shows whether toGame ran during this call, however
    // many commands led there.
    const int gameBefore = gameCount_;
    // Checked before the preamble runs, since an onStart command may set int_agree and the script
    // would then not be kept.
    if (isUnset(getVal("int_agree"))) {
        defaultSettingsData = script;
        if (!store_.set(kStoreEntryScript, script)) storeFailed("parse >> the script could not be stored");
    }
    // Set before the preamble, because onStart commands may reach makePopup, which does nothing
    // while this is false.
    parsed_ = true;
    // If "popup_group" starts at byte 40, bytes 0 to 39 are the preamble and the rest is the group
    // text. Without that word the whole script is preamble.
    const std::size_t split = script.find("popup_group");
    const std::string_view all(script);
    const std::string_view preamble = all.substr(0, split == kNone ? all.size() : split);
    const std::string_view groups = split == kNone ? std::string_view() : all.substr(split);

    // Items take effect in script order, so onStart runs with only the parameters before it
    // applied. If its commands fail, the parse stops there: no stretching, and the popup list
    // stays as it was.
    for (const ScriptItem& item : parsePrm(preamble)) {
        if (item.name == "onStart") {
            if (!parseCmdList(item.value)) {
                outcome.preambleFailed = true;
                outcome.flowEnded = gameCount_ != gameBefore;
                outcome.popupOpened = framePass_;
                return outcome;
            }
        } else if (!setNestedObj(controllerNode_.get(), item.name, item.value)) {
            diag("mainParse: no parameter in element ''->" + excerpt(groups) + " " + item.name);
        }
    }
    // Comes after the preamble, which can change aspectStageWH and the container properties that
    // the stretch reads.
    screenSizeStretch();
    if (groups.size() >= 2) {
        const auto outer = parseObj(groups);
        popups_ = outer.empty() ? std::vector<ScriptItem>{} : parseObj(outer.front().value);
        // int_agree is read again because onStart may have set it. While it is unset, the first
        // popup in script order opens.
        if (isUnset(getVal("int_agree")) && !popups_.empty()) makePopup(popups_.front().name);
    }
    outcome.flowEnded = gameCount_ != gameBefore;
    outcome.popupOpened = framePass_;
    return outcome;
}

// Swaps the list only after the new script has given at least one popup; on false, the old list
// and the kept script are untouched. The preamble is not run and an open popup keeps its elements
// until the next makePopup.
bool CtrlEU::replacePopups(std::string_view script) {
    const std::size_t split = script.find("popup_group");
    if (split == kNone) return false;
    const auto outer = parseObj(script.substr(split));
    if (outer.empty()) return false;
    auto popups = parseObj(outer.front().value);
    if (popups.empty()) return false;
    popups_ = std::move(popups);
    defaultSettingsData = std::string(script);
    store_.set(kStoreEntryScript, defaultSettingsData);
    return true;
}

void CtrlEU::screenSizeStretch() {
    const auto aspect = display_.deviceAspect();
    // Written as !(x > 0) so that NaN is refused along with zero and negative values, before the
    // division below.
    if (!aspect || !(*aspect > 0)) return;
    IScriptNode& box = display_.containerNode();
    const auto sy = box.get("scaleY");
    const auto x = box.get("x");
    if (!sy || !x) return;
    // Works from the container's present values. With scaleY 1, popupSize 1, aspectStageWH 1.5 and
    // a device aspect of 2, scaleX is 1 * (1.5 / 2) = 0.75, and an x of 100 becomes 75.
    const double scaleY = toNumber(*sy) * popupSize;
    const double scaleX = scaleY * (aspectStageWH / *aspect);
    box.set("scaleY", scaleY);
    box.set("scaleX", scaleX);
    box.set("x", toNumber(*x) * scaleX);
}

// ---- popups ----------------------------------------------------------------------------------

void CtrlEU::makePopup(std::string_view popupName) {
    if (!parsed_) return;
    // Popups that reopen each other from several commands of one list branch out exponentially
    // within the nesting limit; one call from outside may open only so many.
    if (entryDepth_ > 0 && ++popupsThisEntry_ > kMaxPopupsPerEntry) {
        // Logged only on the first refused popup; the count keeps rising, so further refusals in
        // the same step are silent.
        if (popupsThisEntry_ == kMaxPopupsPerEntry + 1) diag("makePopup >> too many popups opened in one step");
        return;
    }
    display_.showPopupLayer();
    framePass_ = true;
    // Must come before the pass is created: removeCurPopup cancels everything in popupScope_,
    // which would end the new pass at once.
    removeCurPopup();
    const PopupPass pass(popupScope_);
    const ScriptItem* popup = nullptr;
    for (const ScriptItem& p : popups_) {
        if (p.name == popupName) {
            popup = &p;
            break;
        }
    }
    if (!popup) {
        diag("findBody >> no key in arr " + excerpt(popupName));
        return;
    }
    const std::string body = popup->value;  // a later parse may replace the popup list
    for (const ScriptItem& el : parseObj(body)) {
        // Applying an element's parameters may run commands, so the pass is checked after each
        // element; going on would add the rest of this body to another popup.
        makeElement(el.name, el.value);
        if (!pass.popupOpen()) return;  // a command switched or closed the popup
    }
    if (traceAllValues) traceValues();
}

void CtrlEU::makeElement(const std::string& name, std::string_view body) {
    const auto params = parsePrm(body);
    const auto kind = elementKindForName(name);
    // An unknown kind costs only this element; makePopup goes on with the next one.
    if (!kind) {
        diag("makeElmClass >> no element kind for " + excerpt(name));
        return;
    }
    const std::shared_ptr<IPopupElement> el = display_.createElement(*kind, name);
    if (!el) {
        diag("makeElmClass >> element not made: " + excerpt(name));
        return;
    }
    // The popup's teardown ends every element it made, also one whose name a later element took over.
    popupScope_.own(std::make_shared<engine::CancelAction>([this, el] {
        // The reference is taken before dispose, because the element may be closing its own popup
        // and still have a call on the stack. EntryGuard drops it later.
        closing_.push_back(el);
        el->dispose();
    }));
    // Registered before its parameters are applied, so commands they trigger can already address
    // the element by name.
    elements_[name] = el;  // a second element of one name replaces the first in the table only
    const PopupPass pass(popupScope_);
    for (const ScriptItem& p : params) {
        if (!setNestedObj(el.get(), p.name, p.value)) diag("no parameter in element '" + name + "'->" + p.name);
        if (!pass.popupOpen()) return;  // the element's popup is gone
    }
}

// The names go first, so nothing run during the teardown can look up an element being disposed.
// The scope's actions still hold the elements until cancelAll runs them.
void CtrlEU::removeCurPopup() {
    elements_.clear();
    popupScope_.cancelAll();  // the popup goes whole: the passes over it end, its elements are disposed
    display_.clearContainer();
}

void CtrlEU::closePopups() {
    framePass_ = false;
    removeCurPopup();
    display_.hidePopupLayer();
}

// int_callback becomes 1 only when unset: a 0 left by callbackAnswered stays, so an answered
// report is not asked for again. The values are saved and the counter raised before the callback,
// and the popup is closed after it.
void CtrlEU::toGame() {
    if (isUnset(getVal("int_callback"))) setVal("int_callback", std::int32_t{1});
    save();
    ++gameCount_;
    if (allFormsClosedFun) allFormsClosedFun();
    closePopups();
}

// "game" and "privacy" are reserved targets, so a popup with one of these names can't be reached
// from here. The target is copied first, as closing a popup may free the text it points into.
void CtrlEU::gotoPopup(std::string_view target) {
    EntryGuard guard(*this);
    const std::string name(target);
    if (name == "game")
        toGame();
    else if (name == "privacy")
        display_.showPrivacyPage();
    else
        makePopup(name);
}

void CtrlEU::popupXY(double nx, double ny) {
    IScriptNode& box = display_.containerNode();
    box.set("x", nx);
    box.set("y", ny);
}

// Goes over a copy of the element table, since a command may add or remove elements and invalidate
// its iterators. The shared pointers also keep the elements alive for the pass.
void CtrlEU::enterFrame() {
    EntryGuard guard(*this);
    if (!framePass_) return;
    const PopupPass pass(popupScope_);
    const std::vector<std::pair<std::string, std::shared_ptr<IPopupElement>>> snapshot(elements_.begin(),
                                                                                       elements_.end());
    for (const auto& [name, el] : snapshot) {
        if (!pass.popupOpen()) return;  // the popup changed under the pass
        if (!isPerFrameKind(el->kind())) continue;
        const auto onEf = el->get("onEf");
        if (!onEf) continue;
        const std::string text = toText(*onEf);
        // The unset test is needed because toText turns an unset value into "null", which is not
        // empty and would be run as a command.
        if (isUnset(*onEf) || text.empty()) continue;
        if (!parseCmdList(text)) return;  // a failing command skips the rest of this frame's pass
    }
}

// Makes the same tests as enterFrame without running anything; a change to one must be made in the
// other, or this answer stops matching what a frame does.
bool CtrlEU::hasFrameScripts() const {
    if (!framePass_) return false;
    for (const auto& [name, el] : elements_) {
        if (!isPerFrameKind(el->kind())) continue;
        const auto onEf = el->get("onEf");
        if (onEf && !isUnset(*onEf) && !toText(*onEf).empty()) return true;
    }
    return false;
}

void CtrlEU::pressPrivacyButton() {
    EntryGuard guard(*this);
    display_.showPrivacyPage();
}

void CtrlEU::pressConsentButton() {
    EntryGuard guard(*this);
    // Set before the popup opens so that its commands can read it. callbackAddress leaves this
    // value out of the report.
    setVal("int_from_menu", std::int32_t{1});
    makePopup("popup_parents_flag");
}

// ---- paths -----------------------------------------------------------------------------------

IScriptNode* CtrlEU::walkPath(IScriptNode* node, std::string_view parentPath) {
    // Each step must be declared as an object property before its child is asked for; an
    // undeclared part or a null child ends the walk with null. An empty path gives the starting
    // node back.
    while (node && !parentPath.empty()) {
        const std::size_t dot = parentPath.find('.');
        const std::string_view part = parentPath.substr(0, dot);
        parentPath = dot == kNone ? std::string_view() : parentPath.substr(dot + 1);
        const PropertyDecl* decl = findProperty(node->kind(), part);
        if (!decl || decl->access != PropertyAccess::Object) return nullptr;
        node = node->child(part);
    }
    return node;
}

// For "curPopUp.x" on the controller the last dot is at 8: walkPath turns "curPopUp" into the
// container, and "x" is set there. Without a target the whole path is a table name, and the result
// is true even if the table stores nothing.
bool CtrlEU::setNestedObj(IScriptNode* target, std::string_view path, const ConsentValue& value) {
    if (!target) {
        setVal(path, value);
        return true;
    }
    const std::size_t lastDot = path.rfind('.');
    IScriptNode* node = lastDot == kNone ? target : walkPath(target, path.substr(0, lastDot));
    if (!node) return false;
    const std::string_view last = lastDot == kNone ? path : path.substr(lastDot + 1);
    // Taken only for a path with a dot; a bare frameS or frameP goes through the declared
    // properties below.
    if (lastDot != kNone && (last == "frameS" || last == "frameP") && isClipKind(node->kind()))
        return node->gotoFrame(value, last == "frameP");
    const PropertyDecl* decl = findProperty(node->kind(), last);
    if (!decl || decl->access == PropertyAccess::Read || decl->access == PropertyAccess::Object) return false;
    // The value takes the property's declared type first: the text "2.5" becomes 2 for an integer
    // property. Unset stays unset.
    return node->set(last, convertTo(value, decl->type));
}

// No result means that the path can't be read, which makes the command list fail; an unset value
// is an ordinary result.
std::optional<ConsentValue> CtrlEU::getNestedObj(IScriptNode* target, std::string_view path) {
    if (!target) return getVal(path);
    const std::size_t lastDot = path.rfind('.');
    IScriptNode* node = lastDot == kNone ? target : walkPath(target, path.substr(0, lastDot));
    if (!node) return std::nullopt;
    const std::string_view last = lastDot == kNone ? path : path.substr(lastDot + 1);
    const PropertyDecl* decl = findProperty(node->kind(), last);
    if (!decl || decl->access == PropertyAccess::Write) return std::nullopt;
    // An object reads as a text such as "[object ...]" and a missing one as unset, so a condition
    // can compare it with null.
    if (decl->access == PropertyAccess::Object) {
        IScriptNode* sub = node->child(last);
        if (!sub) return ConsentValue{Unset{}};
        return ConsentValue{"[object " + std::string(kindName(sub->kind())) + "]"};
    }
    return node->get(last);
}

// ---- commands --------------------------------------------------------------------------------

std::optional<ConsentValue> CtrlEU::toValue(std::string_view token) {
    if (token == "true") return ConsentValue{true};
    if (token == "false") return ConsentValue{false};
    // Must come before the search for a dot, or "1.5" would be taken as property "5" of an element
    // "1".
    if (!token.empty() && ((token[0] >= '0' && token[0] <= '9') || token[0] == '.'))
        return ConsentValue{textToNumber(token)};
    // A bare token with this prefix is a literal, not the table entry of that name: "str_abc"
    // gives "abc".
    if (startsWith(token, "str_")) return ConsentValue{std::string(token.substr(4))};
    // parseCmdList finds a statement only by its ";" or brackets, and readRight has cut the ";"
    // off. "cmd_goto=game" gives "goto=game;", which can then run as a list.
    if (startsWith(token, "cmd_")) return ConsentValue{std::string(token.substr(4)) + ";"};
    const std::size_t dot = token.find('.');
    if (dot == kNone) return getVal(token);
    IScriptNode* el = element(token.substr(0, dot));
    // With an unknown element the part before the dot is dropped: "foo.int_a" reads the table's
    // int_a. doResult writes by the same rule.
    if (!el) return getVal(token.substr(dot + 1));
    return getNestedObj(el, token.substr(dot + 1));
}

std::optional<bool> CtrlEU::checkCondition(std::string_view cond) {
    // Two-character operators come first, or ">=" would be found as ">" and leave "=" at the start
    // of the right operand.
    static constexpr std::string_view kOps[] = {"==", "!=", ">=", "<=", ">", "<"};
    for (std::string_view op : kOps) {
        const std::size_t at = cond.find(op);
        if (at == kNone) continue;
        auto left = toValue(readLeft(cond, at));
        if (!left) return std::nullopt;
        auto right = toValue(readRight(cond, at + op.size()));
        if (!right) return std::nullopt;
        // Equality compares texts, so the integer 1, the number 1.0 and the text "1" are equal,
        // while true and 1 are not. Two unset values are equal.
        const std::string lt = toText(*left), rt = toText(*right);  // unset reads as "null"
        if (op == "==") return lt == rt;
        if (op == "!=") return lt != rt;
        // NaN makes all four ordered comparisons false: with int_a unset, both int_a >= 0 and
        // int_a < 0 fail.
        const double ln = isUnset(*left) ? NAN : toNumber(*left);
        const double rn = isUnset(*right) ? NAN : toNumber(*right);
        if (op == ">=") return ln >= rn;
        if (op == "<=") return ln <= rn;
        if (op == ">") return ln > rn;
        return ln < rn;
    }
    diag("checkCondition >> no operator in " + excerpt(cond));
    return false;
}

// Returns false only when a property path can't be read or set, which stops the command list. A
// statement without "=" is logged and counts as done.
bool CtrlEU::doResult(std::string_view s) {
    const std::size_t eq = s.find('=');
    if (eq == kNone) {
        diag("doResult >> no = in " + excerpt(s));
        return true;
    }
    const std::string_view left = readLeft(s, eq);
    const std::string_view right = readRight(s, eq + 1);
    // save and goto are handled before toValue: save ignores its right side, and the right side of
    // goto is a target name, not a value to look up.
    if (left == "save") {
        save();
        return true;
    }
    if (left == "goto") {
        gotoPopup(right);
        return true;
    }
    auto value = toValue(right);
    if (!value) return false;
    if (left == "tr") {
        logLine("\t" + std::string(right) + " = " + toText(*value));
        return true;
    }
    if (left == "btnMainConsent") {
        const double scale = toNumber(*value);
        display_.mainButtonNode(true).set("scaleX", scale);
        // Stored raw because setVal would convert an "int_" name to an integer, and a scale of 0.5
        // would become 0.
        table_.setRaw("int_btn_consent", scale);
        return true;
    }
    const std::size_t dot = left.find('.');
    if (dot == kNone) {
        setVal(left, *value);
        return true;
    }
    IScriptNode* el = element(left.substr(0, dot));
    if (!el) {
        setVal(left.substr(dot + 1), *value);
        return true;
    }
    return setNestedObj(el, left.substr(dot + 1), *value);
}

// Runs one statement; a holding conditional block is queued as a list in front of the rest.
bool CtrlEU::runStatement(std::string_view s, int depth, std::vector<ListWork>& work) {
    if (s.empty()) return true;
    const std::size_t open = s.find('[');
    // Without a bracket, or with one that is never closed, the statement is run as an assignment.
    const std::size_t close = open == kNone ? kNone : matchingClose(s, open, '[', ']');
    if (close == kNone) return doResult(s);
    if (s.find("if") == kNone) {
        diag("parseCmd >> block without if in " + excerpt(s));
        return true;
    }
    const std::size_t paren = s.find('(');
    const std::size_t parenEnd = paren == kNone ? kNone : matchingClose(s, paren, '(', ')');
    if (parenEnd == kNone) {
        diag("checkCondition >> no condition in " + excerpt(s));
        return true;
    }
    const auto holds = checkCondition(s.substr(paren + 1, parenEnd - paren - 1));
    // An unreadable operand stops the list, while a condition that is merely false skips its block
    // and lets the list go on.
    if (!holds) return false;
    if (!*holds) return true;
    if (depth + 1 > kMaxBlockDepth) {
        diag("parseCmd >> blocks nested too deeply");
        return false;
    }
    // For "if (int_a == 1) [int_b = 2;]" with int_a at 1, the queued text is "int_b = 2;". Pushing
    // may move the vector's items, so callers must not keep a reference into `work` across this
    // call.
    work.push_back(ListWork{s.substr(open + 1, close - open - 1), depth + 1, true});
    return true;
}

bool CtrlEU::parseCmd(std::string_view statement) {
    EntryGuard guard(*this);
    const std::string text(statement);
    std::vector<ListWork> work;
    if (!runStatement(text, 0, work)) return false;
    // runStatement queues at most one item, so the front is the whole block; its text still points
    // into the local copy above.
    if (work.empty()) return true;
    return parseCmdList(work.front().text);  // the block of a holding condition (depth restarts)
}

bool CtrlEU::parseCmdList(std::string_view commands) {
    EntryGuard guard(*this);
    // Counts lists started from within other lists, for example by a command that opens a popup
    // whose parameters run commands; kMaxBlockDepth limits the brackets inside one list.
    if (listDepth_ >= kMaxNestedLists) {
        diag("parseCmdList >> command lists nested too deeply");
        return false;
    }
    struct DepthGuard {
        int& d;
        explicit DepthGuard(int& d) : d(d) { ++d; }
        ~DepthGuard() { --d; }
    } depthGuard(listDepth_);

    const std::string text(commands);  // commands may replace the text they came from
    // Used as a stack: the last item runs first, so a conditional block finishes before the
    // statements that follow it.
    std::vector<ListWork> work;
    work.push_back(ListWork{text, 0, true});

    // The next statement of a list: at "[" up to the character after the matching "]", at ";"
    // up to it; the character after a taken statement begins the next one but is not looked at.
    const auto takeStatement = [this](ListWork& w) -> std::optional<std::string_view> {
        const std::string_view t = w.text;
        for (std::size_t i = w.scanFrom; i < t.size(); ++i) {
            std::size_t end;  // exclusive
            if (t[i] == '[') {
                // Searched from the statement's start, since the scan skips the first character of
                // later statements and that character may itself be the bracket.
                const std::size_t open = t.find('[', w.stmtStart);
                const std::size_t close = matchingClose(t, open, '[', ']');
                if (close == kNone) {
                    diag("subFromBrace >> no closing ] in " + excerpt(t.substr(w.stmtStart)));
                    w.scanFrom = t.size();
                    return std::nullopt;
                }
                // Takes the ";" that usually follows "]" into the same statement; the minimum
                // covers a "]" that ends the text.
                end = std::min(close + 2, t.size());
            } else if (t[i] == ';') {
                end = i + 1;
            } else {
                continue;
            }
            const std::string_view stmt = t.substr(w.stmtStart, end - w.stmtStart);
            w.stmtStart = end;
            // In "a=1;;b=2;" the first statement ends at 4 and the scan resumes at 5, so the next
            // one taken is ";b=2;". It is split again when its own list item is handled.
            w.scanFrom = end + 1;
            return stmt;
        }
        w.scanFrom = t.size();
        return std::nullopt;
    };

    while (!work.empty()) {
        ListWork& w = work.back();
        if (!w.isList) {
            const ListWork item = w;
            work.pop_back();
            // A failure drops everything still queued, including the rest of the enclosing lists.
            if (!runStatement(item.text, item.depth, work)) return false;
            continue;
        }
        if (!w.started) {
            w.started = true;
            const auto first = takeStatement(w);
            // Text with no ";" and no complete block holds no statement and is dropped without
            // running.
            if (!first) {
                work.pop_back();
                continue;
            }
            const std::size_t afterFirstStart = w.stmtStart, afterFirstScan = w.scanFrom;
            // Looks ahead only to tell one statement from several; the positions are put back
            // below so that the second is taken again in its turn. Without the single-statement
            // case, a statement pushed as a list would be split forever.
            const auto second = takeStatement(w);
            if (!second) {
                // Exactly one statement: the whole text runs as it.
                w.isList = false;
                continue;
            }
            w.stmtStart = afterFirstStart;
            w.scanFrom = afterFirstScan;
            const int depth = w.depth;
            work.push_back(ListWork{*first, depth, true});
            continue;
        }
        const auto next = takeStatement(w);
        if (!next) {
            work.pop_back();
            continue;
        }
        const int depth = w.depth;
        work.push_back(ListWork{*next, depth, true});  // w may move: copied what we need first
    }
    return true;
}

// ---- report ----------------------------------------------------------------------------------

std::optional<std::string> CtrlEU::callbackAddress(std::string_view base, bool checkCallBackVar) const {
    if (checkCallBackVar) {
        const ConsentValue* cb = table_.find("int_callback");
        if (!cb || toText(*cb) != "1") return std::nullopt;
    }
    // `base` is joined as it stands, so it must already end with its separator. Entries int_agree
    // 1 and int_callback 1 give "consent.php?int_agree=1&int_callback=1"; unset entries are sent
    // as "null".
    std::string address = std::string(base) + "consent.php?";
    for (const auto& [name, value] : table_.entries()) {
        if (name == "int_from_menu") continue;
        address += percentEncode(name) + "=" + percentEncode(toText(value)) + "&";
    }
    // Removes the last "&", or the "?" when no entry was added.
    address.pop_back();
    return address;
}

// The 0 makes the checked callbackAddress return none, and toGame won't raise it again. Saving it
// lets a later run that loads the table keep this state.
void CtrlEU::callbackAnswered() {
    setVal("int_callback", std::int32_t{0});
    save();
}

}  // namespace lullen::game
