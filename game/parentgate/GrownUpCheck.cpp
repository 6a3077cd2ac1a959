/*
 * Runs one check on its clip: the keys build up an entry, OK compares it with the task's answer,
 * and the result leads to the passed hook, a new task or the lock. The state decides whether a key
 * counts, and it is set before the display is refreshed because showEntry() reads it. The wrong
 * answers and the lock's end live in the run's registry and outlast this object, while its
 * listeners and the lock's timer belong to its scope and end with it.
 */
#include "game/parentgate/GrownUpCheck.h"

#include "engine/core/Event.h"
#include "engine/display/PathLookup.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/text/TextField.h"
#include "game/localization/LocalizationGAMETITLE.h"
#include "game/parentgate/CheckOnShow.h"
#include "game/parentgate/GateWording.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {

using namespace lullen::engine;

namespace {
constexpr double kKeyDimmed = 0.35;

// A text of the game's tables, or the English one when the table has none.
std::string tableText(std::string_view key, const char* english) {
    auto text = LocalizationGAMETITLE::INS().getTxt(key);
    return text && !text->empty() ? *text : english;
}
}  // namespace

GrownUpCheck::GrownUpCheck(Runtime& rt, RunRegistry& run, Hooks hooks)
    : rt_(rt), run_(run), lock_(run.get<GateLock>()), hooks_(std::move(hooks)), random_(std::random_device{}()) {
    clip_ = rt_.library().create("McParentGate");
    // An empty clip stands in when the library gives none, so clip() is not null; the keys are
    // then reported as missing.
    if (!clip_) clip_ = std::make_shared<MovieClip>();
    run_.get<CheckOnShow>().check = this;
    for (int d = 0; d <= 9; ++d) {
        const std::string key = "key." + std::to_string(d);
        if (auto label = findByPath<TextField>(*clip_, key + ".txt")) label->setText(std::to_string(d));
        listen(key, [this, d] { pressDigit(d); });
    }
    listen("clear", [this] { pressClear(); });
    listen("ok", [this] { pressOk(); });
    listen("btnClose", [this] {
        if (hooks_.closePressed) hooks_.closePressed();
    });
    fit("txtTitle", tableText(GameTitleStrings::IDS_TR_GATE_TITLE, "For grown-ups"), 1);
    // A lock can run out while no check is there to run its timer. The count would then still be
    // 3, and the next wrong answer would lock again at once.
    if (lock_.wrong >= GateTaskGenerator::kTriesPerCheck && rt_.clock().now() >= lock_.lockedUntil) lock_.wrong = 0;
    if (rt_.clock().now() < lock_.lockedUntil)
        showLocked();
    else
        newTask(false);
}

GrownUpCheck::~GrownUpCheck() {
    scope_.cancelAll();
    // A newer check may have taken the entry already, as ParentGate lets a closed check go a timer
    // step later, so only this check's own pointer is cleared.
    if (auto* shown = run_.find<CheckOnShow>(); shown && shown->check == this) shown->check = nullptr;
}

GrownUpCheck* checkOnShow(RunRegistry& run) {
    auto* shown = run.find<CheckOnShow>();
    // A check that is closed but not yet destroyed is off the stage and doesn't count.
    if (!shown || !shown->check || !shown->check->clip()->stage()) return nullptr;
    return shown->check;
}

void GrownUpCheck::listen(const std::string& path, std::function<void()> fn) {
    auto part = findByPath(*clip_, path);
    if (!part) {
        reportMissingPart(*clip_, path, "a key");
        return;
    }
    part->addEventListener(
        events::Click,
        [fn = std::move(fn)](Event& e) {
            e.stopImmediatePropagation();
            fn();
        },
        scope_);
}

void GrownUpCheck::fit(const char* part, const std::string& text, int maxLines) {
    auto field = findByPath<TextField>(*clip_, part);
    if (!field) return;
    LocalizationGAMETITLE::INS().writeInArea(field, text, maxLines);
}

void GrownUpCheck::newTask(bool afterWrong) {
    state_ = State::Asking;
    task_ = generator_.next(random_);
    entry_.clear();
    auto& loc = LocalizationGAMETITLE::INS();
    std::string sentence = gateTaskSentence(
        task_, tableText(GameTitleStrings::IDS_TR_GATE_TYPE_NUMBER, "Type the number {0}"),
        tableText(GameTitleStrings::IDS_TR_GATE_TIMES, "How much is {0} times {1}?"), loc.caseLocale());
    fit("txtTask", sentence, 3);
    fit("txtMessage", afterWrong ? tableText(GameTitleStrings::IDS_TR_GATE_WRONG, "Not quite. Here is a new one.") : "",
        2);
    setKeysEnabled(true);
    showEntry();
}

void GrownUpCheck::showLocked() {
    state_ = State::Locked;
    entry_.clear();
    // The lock's words take the task's place, big; there is nothing to type.
    fit("txtTask", tableText(GameTitleStrings::IDS_TR_GATE_LOCKED, "Too many tries. Please wait a minute."), 3);
    fit("txtMessage", "", 1);
    setKeysEnabled(false);
    showEntry();
    // Waits only for what is left: a check opened 20000 ms into a lock of 60000 waits 40000.
    // Destroying the check drops the timer, and the next check's constructor then sees to the
    // count.
    rt_.timers().after(
        std::max(0.0, lock_.lockedUntil - rt_.clock().now()),
        [this] {
            lock_.wrong = 0;
            newTask(false);
        },
        scope_);
}

void GrownUpCheck::showEntry() {
    if (auto field = findByPath<TextField>(*clip_, "txtEntry")) {
        field->setText(entry_);
        field->setVisible(state_ != State::Locked);
    }
    if (auto box = findByPath(*clip_, "entryBox")) box->setVisible(state_ != State::Locked);
}

void GrownUpCheck::setKeysEnabled(bool on) {
    // "key" holds the ten digits, so its children have to be switched off as well. btnClose is not
    // in the list and still works during a lock.
    for (const char* part : {"key", "clear", "ok"}) {
        auto keys = findByPath(*clip_, part);
        if (!keys) continue;
        keys->setAlpha(on ? 1 : kKeyDimmed);
        keys->setMouseEnabled(on);
        if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(keys)) c->setMouseChildren(on);
    }
}

void GrownUpCheck::pressDigit(int digit) {
    if (state_ != State::Asking || entry_.size() >= GateTaskGenerator::kMaxDigits) return;
    entry_ += static_cast<char>('0' + digit);
    showEntry();
}

void GrownUpCheck::pressClear() {
    if (state_ != State::Asking) return;
    entry_.clear();
    showEntry();
}

void GrownUpCheck::pressOk() {
    if (state_ != State::Asking || entry_.empty()) return;
    // One to four digits can't make stoi throw, and leading zeros drop out: "0108" passes for 108.
    if (std::stoi(entry_) == task_.answer) {
        state_ = State::Passed;
        lock_.wrong = 0;
        if (hooks_.passed) hooks_.passed();  // may destroy this check
        return;
    }
    // The count is the run's, so the third wrong answer locks even when the first two were given
    // to an earlier check. At 5000 ms the lock is set to end at 65000.
    if (++lock_.wrong >= GateTaskGenerator::kTriesPerCheck) {
        lock_.lockedUntil = rt_.clock().now() + GateLock::kLockMs;
        showLocked();
        return;
    }
    newTask(true);
}

}  // namespace lullen::game
