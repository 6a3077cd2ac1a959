/*
 * Plays a scripted text of commands against a running app in game time and returns 0 when it
 * passes, 1 when it stops at the first failure. runFile() reads the text, runText() expands its
 * tables, runs its `repeat` rounds and hands the other lines to execute(), which presses, waits or
 * checks conditions through evaluate() and readPath(). Commands share the app, the last pointer
 * position, the folder for file arguments and the captured log, so their order matters: most need
 * a prior `app`. A command fails by throwing, and runText() turns that into one message with the
 * line's number.
 */
#include "engine/scenario/ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/runtime/KeyMap.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenario/ScenarioTable.h"
#include "engine/text/TextField.h"
#include "platform/files/FileAccess.h"
#include "platform/log/Log.h"
#include "platform/text/NumberText.h"

namespace lullen::engine {

namespace fs = std::filesystem;

namespace {

// Game time, not real time: `until` compares the runtime's clock with this when the line has no
// `within` part.
constexpr double kDefaultUntilMs = 60000;
// Also what ends a file that includes itself, since include() counts the files open at that
// moment.
constexpr int kMaxIncludeDepth = 8;
// What marks a diagnostics line as a warning for `log clean` (compared in lower case).
constexpr const char* kWarningWords[] = {"error", "fail", "warn", "cannot", "can't", "no part", "no frame", "no level"};

bool isOp(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

// Tells a point from an object path in a target: `tap 10 20` starts with a number, `tap menu.play`
// does not.
bool isNumber(const std::string& s) {
    auto v = parseLiteral(s);
    return v && std::holds_alternative<double>(*v);
}

// The largest count of frames, ticks, moves or steps a command takes, and the longest wait (a day of game time):
// bounds that no scenario needs to reach, so a mistyped number fails instead of running until killed.
constexpr std::int64_t kMaxCount = 10'000'000;
constexpr std::int64_t kMaxMs = 24LL * 3600 * 1000;
// The most rounds of a `repeat` block (a soak runs until it is stopped, well below this).
constexpr std::int64_t kMaxRounds = 1'000'000'000;

// The result is an int, so a `max` passed here must fit one; both limits in use do (10,000,000 and
// 86,400,000). A bad number throws std::runtime_error rather than Failure, which the loops in
// runText() and include() catch through std::exception.
int toInt(const std::string& s, const std::string& what, std::int64_t max = kMaxCount) {
    auto v = parseLiteral(s);
    const auto n = v && std::holds_alternative<double>(*v) ? platform::truncatedWithin(std::get<double>(*v), 0, max)
                                                           : std::nullopt;
    if (!n)
        throw std::runtime_error(what + " must be a number from 0 to " + std::to_string(max) + ", found \"" + s + "\"");
    return static_cast<int>(*n);
}

// The display properties a condition can read.
std::optional<ScenarioValue> property(DisplayObject& o, const std::string& p) {
    // Nullopt means the name is not known for this kind of object, and readPath() then asks the
    // app. The names for clips and texts further down are therefore unknown on a plain object
    // instead of reading as zero or empty.
    if (p == "x") return o.x();
    if (p == "y") return o.y();
    if (p == "alpha") return o.alpha();
    if (p == "visible") return o.visible();
    if (p == "scaleX") return o.scaleX();
    if (p == "scaleY") return o.scaleY();
    if (p == "rotation") return o.rotation();
    if (p == "width") return o.width();
    if (p == "height") return o.height();
    if (p == "name") return o.name();
    if (p == "numChildren") {
        // An object that cannot hold children reports 0 instead of failing, so a condition on the
        // count works on a leaf too.
        auto* c = o.asContainer();
        return c ? double(c->numChildren()) : 0.0;
    }
    if (p == "mouseEnabled") return o.mouseEnabled();
    // Says only that the object is attached to a stage; a hidden object still gives true, unlike
    // in shownOnStage().
    if (p == "onStage") return o.stage() != nullptr;
    if (p == "filters") return double(o.filters().size());
    if (auto* mc = dynamic_cast<MovieClip*>(&o)) {
        if (p == "currentFrame") return double(mc->currentFrame());
        if (p == "totalFrames") return double(mc->totalFrames());
        if (p == "isPlaying") return mc->isPlaying();
        if (p == "currentLabel") {
            auto l = mc->currentLabel();
            // A clip without a current label gives the default value, not an empty text, so the
            // two can be told apart in a condition.
            return l.empty() ? ScenarioValue{} : ScenarioValue{l};
        }
    }
    if (auto* tf = dynamic_cast<TextField*>(&o)) {
        if (p == "text") return tf->text();
        if (p == "numLines") return double(tf->numLines());
        if (p == "textWidth") return tf->textWidth();
    }
    return std::nullopt;
}

// What a failed lookup says: "there is no " and what was missing, unless the host's text says "no ..." itself.
std::string missingMessage(const std::string& missingPart) {
    return missingPart.rfind("no ", 0) == 0 ? missingPart : "there is no " + missingPart;
}

// The largest scenario or included file: far more than any hand-written one, little enough to read at once.
constexpr std::uintmax_t kMaxScenarioBytes = 1u << 20;

// Reads a scenario file whole: a regular file of at most kMaxScenarioBytes (a folder or a device is refused).
bool readScenarioFile(const fs::path& path, std::string& text, std::string& error) {
    auto read = platform::readRegularFile(path, kMaxScenarioBytes);
    if (!read.ok()) {
        // include() compares its error with this exact wording to build its own message, so the
        // two texts must be changed together.
        error = read.error == "there is no such file" ? "cannot open the scenario file" : read.error;
        return false;
    }
    text = std::move(*read.value);
    return true;
}

// The object must be attached to a stage, and neither it nor a parent up to the root may be
// hidden. Only the visible flags count here: an object with alpha 0 passes. `o` must not be null.
bool shownOnStage(const DisplayObject* o) {
    if (!o->stage()) return false;
    for (; o; o = o->parent())
        if (!o->visible()) return false;
    return true;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& host, Options opt) : host_(host), opt_(std::move(opt)) {}

// The app goes first because it was started on the data folder that is removed next. Only a folder
// made by makeOwnDataDir() is deleted, so one given in the options survives, and the error code
// keeps a failed removal from throwing out of the destructor.
ScenarioRunner::~ScenarioRunner() {
    app_.reset();
    if (ownDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
    }
}

// Returns 1 when the file cannot be read or holds no commands, otherwise what runText() returns.
int ScenarioRunner::runFile(const std::string& path, std::ostream& err) {
    std::string text, error;
    if (!readScenarioFile(path, text, error)) {
        err << path << ": " << error << "\n";
        return 1;
    }
    // A file without a single command would pass without testing anything: a mistyped path must not.
    int errorLine = 0;
    // The expansion here only counts commands; runText() expands the text again to run it. A table
    // error is let through on purpose, because runText() reports it with its line number.
    if (expandTables(text, error, errorLine).empty() && error.empty()) {
        err << path << ": the scenario holds no commands\n";
        return 1;
    }
    // The path is made absolute before its folder is taken, so a bare file name still gives a real
    // folder for `include` and for pictures.
    return runText(text, path, fs::absolute(path).parent_path().string(), err);
}

// Only what was logged since the last `app` command, as logStart_ marks that place in the capture.
// After a failed run the capture is gone and the text is empty; after a passing one it can still
// be read.
std::string ScenarioRunner::logText() const { return log_ ? log_->text(logStart_) : std::string{}; }

std::string ScenarioRunner::capturedLog() const { return logText(); }

// The loop walks the expanded lines by index so that `done` can jump back. `repeat` and `done` are
// handled here because they change that index; execute() has no branch for them, and so lines run
// through include() cannot use them.
int ScenarioRunner::runText(const std::string& text, const std::string& name, const std::string& baseDir,
                            std::ostream& err) {
    baseDir_ = baseDir;
    if (opt_.dataDir.empty()) {
        if (!makeOwnDataDir()) {
            err << name << ": cannot make a temporary data folder\n";
            return 1;
        }
    } else {
        dataDir_ = opt_.dataDir;
    }
    // Diagnostics are collected for `log contains` and shown only if the scenario fails.
    log_ = std::make_unique<platform::LogCapture>(true);

    std::string tableError;
    int tableErrorLine = 0;
    auto lines = expandTables(text, tableError, tableErrorLine);
    if (!tableError.empty()) {
        err << name << ":" << tableErrorLine << ": " << tableError << "\n";
        // With the lines cleared and the status already 1, the loop below does not start and the
        // method ends in the normal way.
        lines.clear();
    }
    int status = tableError.empty() ? 0 : 1;
    // Open `repeat` blocks: the line after each `repeat` and the rounds still to run.
    struct Round {
        std::size_t body;
        std::int64_t left;
    };
    std::vector<Round> rounds;
    // The index goes one past the last line so that a `repeat` still open there becomes a failure
    // with a place of its own; with no open block that extra turn just leaves the loop.
    for (std::size_t at = 0; at <= lines.size() && status == 0; ++at) {
        const bool pastEnd = at == lines.size();
        if (pastEnd && rounds.empty()) break;
        const ScenarioLine line =
            pastEnd ? ScenarioLine{lines.empty() ? 0 : lines.back().number + 1, "end of file", "", false} : lines[at];
        std::string error;
        auto words = splitWords(line.text, error);
        try {
            if (pastEnd) throw Failure{"a repeat block has no `done`"};
            // Has to come before the line runs, since it throws away the app and the data the
            // previous row left behind.
            if (line.rowStart) startRow();
            // The split error is checked before the first word is looked at, because a failed
            // split need not have produced one.
            if (!error.empty()) throw Failure{error};
            if (words[0] == "repeat") {
                const auto n = words.size() == 2 ? platform::readWholeNumberWithin(words[1], 1, kMaxRounds, "repeat")
                                                 : platform::Outcome<std::int64_t>::failure("repeat needs a count");
                if (!n.ok())
                    throw Failure{"repeat needs a count from 1 to " + std::to_string(kMaxRounds) + ", found \"" +
                                  (words.size() == 2 ? words[1] : std::string()) + "\""};
                // The entry keeps the index of the first line of the body and the full count; the
                // round about to start is included in it.
                rounds.push_back({at + 1, *n.value});
            } else if (words[0] == "done" && words.size() == 1) {
                if (rounds.empty()) throw Failure{"`done` without a `repeat`"};
                // With `repeat 3` the count goes 3, 2, 1, 0: the first two `done` jump back and
                // the third closes the block, so the body runs three times. Nested blocks work
                // because only the innermost entry is touched.
                if (--rounds.back().left > 0) {
                    // One less than the body's first line, because the loop's own increment is
                    // applied before the next line is read.
                    at = rounds.back().body - 1;
                    // Each round collects its own diagnostics, so a long run's log does not grow without end.
                    log_ = std::make_unique<platform::LogCapture>(true);
                    // The new capture starts empty, so a start position measured in the old one no
                    // longer applies. After this, `log` conditions see only what was logged in the
                    // current round, even when the app was started before the block.
                    logStart_ = 0;
                } else {
                    rounds.pop_back();
                }
            } else {
                execute(words);
            }
        } catch (const Failure& f) {
            error = f.message;
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (!error.empty()) {
            // The text is copied out before the capture is destroyed, and the capture must be gone
            // before the lines are logged again, or they would be collected instead of shown.
            std::string log = log_->text();
            log_.reset();
            // The lines held back while the run went well now go out through the sink, each with its tag.
            if (!log.empty()) {
                platform::log("scenario", "the diagnostics of the failed run follow");
                std::istringstream lines(log);
                for (std::string held; std::getline(lines, held);) platform::logLine(held);
            }
            err << name << ":" << line.number << (line.row.empty() ? "" : " (" + line.row + ")") << ": " << line.text
                << ": " << error << "\n";
            status = 1;
            break;
        }
    }
    // The app ends here on success and failure alike, while its data folder stays until the runner
    // itself is destroyed.
    app_.reset();
    return status;
}

// mkdtemp() writes the chosen name over the X characters, so it needs a writable buffer ending in
// a zero, not the string itself. The folder is marked as owned only once it exists, as that mark
// is what permits its removal.
bool ScenarioRunner::makeOwnDataDir() {
    std::string pattern = (fs::temp_directory_path() / "lullen-scenario-XXXXXX").string();
    std::vector<char> tmpl(pattern.begin(), pattern.end());
    tmpl.push_back('\0');
    if (!mkdtemp(tmpl.data())) return false;
    dataDir_ = tmpl.data();
    ownDataDir_ = true;
    return true;
}

void ScenarioRunner::startRow() {
    // Each row of a table runs as a scenario of its own: no app, and a fresh data folder unless one was given.
    app_.reset();
    if (!ownDataDir_) return;
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    if (!makeOwnDataDir()) throw Failure{"cannot make a temporary data folder"};
}

void ScenarioRunner::requireApp(const std::string& what) {
    if (!app_) throw Failure{"no app is running (start one with `app` before `" + what + "`)"};
}

// Steps by a quarter of a frame until the tick count changes, then lets the app deliver pending
// work. The guard gives up after 1000 quarters, 250 frame lengths, so a runtime whose ticks stand
// still cannot hang the scenario.
void ScenarioRunner::stepFrame() {
    auto& rt = app_->runtime();
    long long before = rt.ticks();
    // Advance to the next frame tick (timers due before it fire on the way).
    for (int guard = 0; rt.ticks() == before && guard < 1000; ++guard) rt.advance(rt.frameInterval() / 4);
    app_->settle();
}

// The walk starts at the stage, at an object the app names by a prefix, or at the document, and
// then goes down child by child. `root.menu.play` skips the first name and `menu.play` starts with
// a child of the document; both reach the same object. On failure the result is null and
// `missingPart` holds the path up to the first name not found, such as `menu.play` when only
// `menu` exists.
DisplayObject* ScenarioRunner::findObject(const std::string& path, std::string& missingPart) {
    std::vector<std::string> names;
    std::stringstream ss(path);
    for (std::string part; std::getline(ss, part, '.');) names.push_back(part);
    if (names.empty()) {
        missingPart = "object in an empty path";
        return nullptr;
    }
    DisplayObject* cur = nullptr;
    std::size_t i = 0;
    std::string error;
    if (names[0] == "stage") {
        cur = &app_->runtime().stage();
        i = 1;
    } else if (auto* special = app_->resolvePrefix(names, i, error)) {
        // `i` now holds the number of names the prefix used up, and the walk goes on with the name
        // after them.
        cur = special;
    } else if (!error.empty()) {
        missingPart = error;
        return nullptr;
    } else {
        cur = app_->document();
        i = (names[0] == "root" || names[0] == "document") ? 1 : 0;
    }
    std::string walked;
    for (std::size_t k = 0; k < i; ++k) walked += (k ? "." : "") + names[k];
    for (; i < names.size(); ++i) {
        walked += (walked.empty() ? "" : ".") + names[i];
        // An object that cannot hold children is treated like a missing child, so a path that goes
        // on below a leaf ends with the same message.
        auto* c = cur ? cur->asContainer() : nullptr;
        auto next = c ? c->getChildByName(names[i]) : nullptr;
        if (!next) {
            missingPart = walked;
            return nullptr;
        }
        cur = next.get();
    }
    return cur;
}

// Tries the runner's own words, then the app's extension paths, and last an object's property. A
// missing owner sets `missing`, which makes a condition false and lets `until` go on waiting; a
// path that is wrong in itself throws, which ends the scenario at once.
ScenarioValue ScenarioRunner::readPath(const std::string& path, bool& missing, std::string& missingPart) {
    missing = false;
    // The clock and the ticks count from the last `app` command, so a second app in the same
    // scenario starts near zero again.
    if (path == "clock") return app_->runtime().clock().now() - appStartMs_;
    if (path == "ticks") return double(app_->runtime().ticks() - appStartTicks_);
    if (path == "exitRequested") return app_->runtime().exitRequested();
    if (path == "takesPresses") return stageTakesPresses();
    std::string error;
    // Three outcomes: a value with an error is a wrong path and fails, no value with an error is
    // something not there yet, and neither means the path is not the app's and is read as an
    // object's property.
    if (auto v = app_->read(path, error)) {
        if (!error.empty()) throw Failure{error};
        return *v;
    }
    if (!error.empty()) {
        missing = true;
        missingPart = error;
        return {};
    }
    // The last dot separates the property, so `menu.play.x` reads `x` of the object `menu.play`.
    auto dot = path.rfind('.');
    if (dot == std::string::npos) throw Failure{"\"" + path + "\" is not a path to a property (OBJECT.PROPERTY)"};
    std::string objPath = path.substr(0, dot), prop = path.substr(dot + 1);
    DisplayObject* o = findObject(objPath, missingPart);
    if (!o) {
        missing = true;
        return {};
    }
    auto v = property(*o, prop);
    // The app is asked only for names the list above does not know, so it cannot replace a
    // built-in property.
    if (!v) v = app_->objectProperty(*o, prop);
    if (!v) throw Failure{"\"" + prop + "\" is not a property that can be read from " + objPath};
    return *v;
}

// Returns whether the condition in the words from index `from` on holds. When it does not, `found`
// says what was there instead, for the message of `expect` or `until`. A condition that is badly
// written throws, so `until` does not wait on a typing error.
bool ScenarioRunner::evaluate(const std::vector<std::string>& w, std::size_t from, std::string& found) {
    std::vector<std::string> c(w.begin() + from, w.end());
    if (c.size() >= 3 && c[0] == "log" && c[1] == "contains") {
        auto text = parseLiteral(c[2]);
        if (!text || !std::holds_alternative<std::string>(*text)) throw Failure{"`log contains` takes a quoted text"};
        bool ok = logText().find(std::get<std::string>(*text)) != std::string::npos;
        if (!ok) found = "the log has no such line";
        return ok;
    }
    if (c.size() >= 3 && c[0] == "log" && c[1] == "count") {
        auto text = parseLiteral(c[2]);
        auto want = c.size() == 5 ? parseLiteral(c[4]) : std::nullopt;
        if (!text || !std::holds_alternative<std::string>(*text) || c.size() != 5 || !isOp(c[3]) || !want ||
            !std::holds_alternative<double>(*want))
            throw Failure{"usage: log count \"TEXT\" OP N"};
        const std::string log = logText(), &needle = std::get<std::string>(*text);
        double n = 0;
        // Counts without overlap by going on behind each hit: "aa" is found twice in "aaaa". The
        // test for an empty text is needed because the search would otherwise find the same place
        // for ever.
        for (auto at = log.find(needle); !needle.empty() && at != std::string::npos;
             at = log.find(needle, at + needle.size()))
            ++n;
        bool ok = compareValues(n, c[3], *want);
        if (!ok) found = "the log holds it " + describe(n) + " times";
        return ok;
    }
    if (c.size() >= 2 && c[0] == "log" && c[1] == "clean") return logClean(c, found);
    std::string error;
    // The host is asked before the PATH OP VALUE form is required, so its conditions may have a
    // shape of their own.
    if (auto r = host_.condition(c, app_.get(), error)) {
        if (!error.empty()) throw Failure{error};
        if (!*r) found = "it is not so";
        return *r;
    }
    if (!error.empty()) throw Failure{error};
    if (c.size() != 3 || !isOp(c[1])) throw Failure{"expected a condition PATH OP VALUE"};
    auto want = parseLiteral(c[2]);
    if (!want) throw Failure{"\"" + c[2] + "\" is not a value (number, \"text\", true, false or null)"};
    bool missing;
    std::string missingPart;
    ScenarioValue got = readPath(c[0], missing, missingPart);
    // A missing object makes the condition false whatever the operator, so `!=` does not pass
    // merely because there is nothing to compare.
    if (missing) {
        found = missingMessage(missingPart);
        return false;
    }
    bool ok = compareValues(got, c[1], *want);
    if (!ok) found = c[0] + " is " + describe(got);
    return ok;
}

// Fails on the first line that holds a warning word and no allowed text. The words `log clean`
// come first in `c`, then `except`, so the texts start at index 3.
bool ScenarioRunner::logClean(const std::vector<std::string>& c, std::string& found) {
    std::vector<std::string> allowed;
    if (c.size() > 2 && c[2] != "except") throw Failure{"usage: log clean [except \"TEXT\"...]"};
    for (std::size_t i = 3; i < c.size(); ++i) {
        auto text = parseLiteral(c[i]);
        if (!text || !std::holds_alternative<std::string>(*text))
            throw Failure{"`log clean except` takes quoted texts"};
        allowed.push_back(std::get<std::string>(*text));
    }
    std::istringstream log(logText());
    for (std::string line; std::getline(log, line);) {
        // Warning words are looked for in a lower-case copy, but the allowed texts are matched
        // against the line as written, so their case counts.
        std::string lower = line;
        // The cast matters: std::tolower() is undefined for the negative values that bytes above
        // 127 can have in a signed char.
        for (auto& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        bool warns = std::any_of(std::begin(kWarningWords), std::end(kWarningWords),
                                 [&](const char* word) { return lower.find(word) != std::string::npos; });
        bool expected = std::any_of(allowed.begin(), allowed.end(),
                                    [&](const std::string& a) { return line.find(a) != std::string::npos; });
        if (warns && !expected) {
            found = "the log warns: " + line;
            return false;
        }
    }
    return true;
}

// Turns a path into the stage point a finger would aim at. The app is asked first, for a part
// drawn inside an object, and otherwise it is the centre of the object's bounds. The object has to
// be shown in both cases, but only a press also has to reach it, so a drag may end on something
// that is covered.
Point ScenarioRunner::targetPoint(const std::string& path, bool pressed) {
    std::string spotError;
    Point at;
    if (DisplayObject* o = app_->spot(path, at.x, at.y, spotError)) {
        if (!shownOnStage(o)) throw Failure{path + " is not shown (it or a parent is hidden or off the stage)"};
        if (pressed) requireReach(path, *o, at);
        return at;
    }
    if (!spotError.empty()) throw Failure{missingMessage(spotError)};
    std::string missingPart;
    DisplayObject* o = findObject(path, missingPart);
    if (!o) throw Failure{missingMessage(missingPart)};
    if (!shownOnStage(o)) throw Failure{path + " is not shown (it or a parent is hidden or off the stage)"};
    Point p = o->getBounds(nullptr).center();
    if (pressed) requireReach(path, *o, p);
    return p;
}

// Whether a finger can still get the game on: a press somewhere on the stage (tried on a grid of 16-unit
// steps) reaches an object that listens for presses, or one of its ancestors does.
bool ScenarioRunner::stageTakesPresses() {
    auto& stage = app_->runtime().stage();
    constexpr double kStep = 16;
    // Points lie in the middle of their grid cells: a stage 1280 units wide is tried at 8, 24, 40
    // and so on to 1272, which makes 80 columns. The search stops at the first point that works.
    for (double y = kStep / 2; y < stage.stageHeight(); y += kStep) {
        for (double x = kStep / 2; x < stage.stageWidth(); x += kStep) {
            for (DisplayObject* o = stage.hitTarget(x, y); o; o = o->parent()) {
                if (o->hasEventListener(events::MouseDown) || o->hasEventListener(events::MouseUp) ||
                    o->hasEventListener(events::Click))
                    return true;
            }
        }
    }
    return false;
}

// A finger on `p` must press `o`: the point lies on the stage, and the object the stage gives the press to is
// `o` or inside it, or an ancestor that takes presses for `o` where `o` itself is drawn.
void ScenarioRunner::requireReach(const std::string& path, DisplayObject& o, Point p) {
    auto& stage = app_->runtime().stage();
    auto at = [&] { return " (its centre is at " + describe(p.x) + " " + describe(p.y) + ")"; };
    // The right and bottom edges are outside: on a stage 1280 wide, 1279.5 is still on it and 1280
    // is not.
    if (p.x < 0 || p.y < 0 || p.x >= stage.stageWidth() || p.y >= stage.stageHeight())
        throw Failure{path + " is outside the stage, where no finger reaches" + at()};
    DisplayObject* taker = stage.hitTarget(p.x, p.y);
    // An object counts as inside itself, since the walk up the parents starts with the object.
    auto inside = [](const DisplayObject* inner, const DisplayObject* outer) {
        for (; inner; inner = inner->parent())
            if (inner == outer) return true;
        return false;
    };
    // The plain case: the press lands on the object or on a child of it, such as the label on a
    // button.
    if (inside(taker, &o)) return;
    // A parent may take the press for the object, but only where the object itself is hit, not in
    // a gap within its bounds. The stage is left out because it is an ancestor of what is shown on
    // it, and a press that falls through to it has reached nothing.
    if (taker != &stage && inside(&o, taker) && o.hitTestPoint(p.x, p.y, true)) return;
    if (taker == &stage) throw Failure{"a press on " + path + " reaches nothing that takes it" + at()};
    throw Failure{"a press on " + path + " goes to " + taker->path() + ", which lies above it" + at()};
}

// Reads a target at `w[i]` and moves `i` behind it, by two words for a point and one for a path.
// In `drag 10 20 to menu.ball 5` the first call goes from 1 to 3, where `to` is expected, and the
// second from 4 to 5, where the step count stands.
Point ScenarioRunner::targetPoint(const std::vector<std::string>& w, std::size_t& i, bool pressed) {
    if (i >= w.size()) throw Failure{"a target is missing (an object path or X Y)"};
    if (isNumber(w[i])) {
        if (i + 1 >= w.size() || !isNumber(w[i + 1])) throw Failure{"a point needs X and Y"};
        Point p{std::get<double>(*parseLiteral(w[i])), std::get<double>(*parseLiteral(w[i + 1]))};
        auto& stage = app_->runtime().stage();
        // A finger presses only on the stage; `move` and `release` may aim beyond it.
        const bool onStage = p.x >= 0 && p.y >= 0 && p.x < stage.stageWidth() && p.y < stage.stageHeight();
        if (pressed && !onStage)
            throw Failure{w[i] + " " + w[i + 1] + " is outside the stage, where no finger reaches"};
        // For a press the stage test above has already refused such numbers; this covers `move`
        // and `release`, where a point outside the stage is allowed.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw Failure{"a point needs finite X and Y"};
        i += 2;
        return p;
    }
    return targetPoint(w[i++], pressed);
}

// Replaces each $NAME in a line of an included file before the line is split, so a value with
// spaces becomes several words unless the line puts it in quotes. Inserted text is not scanned
// again, so a `$` within a value stays as it is.
std::string ScenarioRunner::withValues(const std::string& line) const {
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != '$') {
            out += line[i++];
            continue;
        }
        // A name runs over letters, digits and underscores: with who=gate, `tap $who.ok` becomes
        // `tap gate.ok`. A lone `$` has an empty name, which include() never accepts, so it fails
        // below.
        std::size_t end = i + 1;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
        std::string name = line.substr(i + 1, end - i - 1);
        // The innermost include that names it gives the value: an included file passes its own on.
        auto given = std::find_if(includeValues_.rbegin(), includeValues_.rend(),
                                  [&](const auto& values) { return values.count(name) > 0; });
        if (given == includeValues_.rend())
            throw Failure{"$" + name + " has no value (give it as include FILE " + name + "=VALUE)"};
        out += given->at(name);
        i = end;
    }
    return out;
}

void ScenarioRunner::include(const std::vector<std::string>& w) {
    if (w.size() < 2) throw Failure{"usage: include FILE [NAME=VALUE]..."};
    // There is one map of values for each include that is open, even when it passes none, so the
    // size is the depth: with eight open, a ninth is refused.
    if (int(includeValues_.size()) >= kMaxIncludeDepth)
        throw Failure{"includes nest deeper than " + std::to_string(kMaxIncludeDepth)};
    std::map<std::string, std::string> values;
    for (std::size_t i = 2; i < w.size(); ++i) {
        // NAME=VALUE, or "NAME=VALUE" quoted whole when the value has spaces.
        auto literal = parseLiteral(w[i]);
        std::string word =
            literal && std::holds_alternative<std::string>(*literal) ? std::get<std::string>(*literal) : w[i];
        // Only the first `=` separates, so `a=b=c` gives `a` the value `b=c`, and `a=` gives it an
        // empty one. When a name is given twice, the later value wins.
        auto eq = word.find('=');
        if (eq == std::string::npos || eq == 0) throw Failure{"\"" + word + "\" is not NAME=VALUE"};
        values[word.substr(0, eq)] = word.substr(eq + 1);
    }
    // An absolute file name replaces the folder altogether, as the path operator does.
    fs::path path = fs::path(baseDir_) / w[1];
    std::string text, readError;
    if (!readScenarioFile(path, text, readError))
        throw Failure{readError == "cannot open the scenario file" ? "cannot open " + path.string()
                                                                   : path.string() + " " + readError};
    std::istringstream in(text);
    // The included file's own file arguments are relative to its folder; the includer's come back after it.
    struct Nesting {
        // Declared before outerDir because members are initialised in this order and outerDir is
        // read through it.
        ScenarioRunner& r;
        std::string outerDir;
        Nesting(ScenarioRunner& runner, std::string dir, std::map<std::string, std::string> values)
            : r(runner), outerDir(r.baseDir_) {
            r.baseDir_ = std::move(dir);
            r.includeValues_.push_back(std::move(values));
        }
        // Runs when a line throws as well as at the end of the file. Without the pop, a runner
        // used again would find old values and have less depth left.
        ~Nesting() {
            r.baseDir_ = outerDir;
            r.includeValues_.pop_back();
        }
    } nesting(*this, path.parent_path().string(), std::move(values));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Drops the carriage return of a file with Windows line ends, which would otherwise stick
        // to the last word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        // Blank lines and comments are dropped here, as this text does not go through
        // expandTables(); a table in an included file is therefore not expanded.
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        try {
            auto words = splitWords(withValues(line.substr(first)), error);
            if (error.empty()) execute(words);
        } catch (const Failure& f) {
            error = f.message;
        } catch (const std::exception& e) {
            error = e.what();
        }
        // The line is shown as written, with its $NAME, and each level puts its own place in
        // front: a failure two files deep reads like `a:4: include b: b:2: tap x: ...`.
        if (!error.empty())
            throw Failure{w[1] + ":" + std::to_string(number) + ": " + line.substr(first) + ": " + error};
    }
}

// `w` must hold at least one word. `include` and `app` come first, then the host's commands, and
// only what is left needs a running app.
void ScenarioRunner::execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "include") {
        include(w);
        return;
    }
    if (cmd == "app") {
        app_.reset();  // a second `app` ends the running one as if it had exited
        // Marked before the start, so that the app's start-up messages count for `log` conditions
        // and those of the app before it do not.
        logStart_ = log_ ? log_->size() : 0;
        std::string error;
        app_ = host_.start(std::vector<std::string>(w.begin() + 1, w.end()), dataDir_, error);
        if (!app_) throw Failure{"the app did not start: " + error};
        appStartMs_ = app_->runtime().clock().now();
        appStartTicks_ = app_->runtime().ticks();
        app_->settle();
        return;
    }
    std::string error;
    // The host is asked before the built-in commands and before an app is required. Its commands
    // can therefore run ahead of `app`, with a null app, and a word it accepts takes precedence
    // over a built-in one.
    if (host_.command(w, baseDir_, app_.get(), error)) {
        if (!error.empty()) throw Failure{error};
        return;
    }
    if (!error.empty()) throw Failure{error};
    requireApp(cmd);
    auto& rt = app_->runtime();
    auto& stage = rt.stage();
    if (cmd == "wait") {
        if (w.size() != 2) throw Failure{"usage: wait MS"};
        double ms = toInt(w[1], "MS", kMaxMs);
        // Advance in frame-sized steps so pending network work is delivered between ticks.
        double end = rt.clock().now() + ms;
        while (rt.clock().now() < end) {
            // The last step is cut to what remains, so the wait ends on time: with frames of 40
            // ms, `wait 100` advances 40, 40 and 20.
            rt.advance(std::min(rt.frameInterval(), end - rt.clock().now()));
            app_->settle();
        }
    } else if (cmd == "frames") {
        if (w.size() != 2) throw Failure{"usage: frames N"};
        int n = toInt(w[1], "N");
        for (int k = 0; k < n; ++k) stepFrame();
    } else if (cmd == "until") {
        std::vector<std::string> c = w;
        double limit = kDefaultUntilMs;
        // Takes an ending such as `within 2000` off the copy, as evaluate() would see the extra
        // words as part of the condition.
        if (c.size() >= 3 && c[c.size() - 2] == "within") {
            limit = toInt(c.back(), "the limit", kMaxMs);
            c.resize(c.size() - 2);
        }
        double start = rt.clock().now();
        std::string found;
        // The condition is tested before time moves, so one that already holds costs no frame, and
        // it is tested once more after the last step before the limit ends the wait.
        while (!evaluate(c, 1, found)) {
            if (rt.clock().now() - start >= limit)
                throw Failure{"still not so after " + std::to_string(int(limit)) + " ms: " + found};
            stepFrame();
        }
    } else if (cmd == "expect") {
        std::string found;
        if (!evaluate(w, 1, found)) throw Failure{found};
    } else if (cmd == "tap" || cmd == "press") {
        std::size_t i = 1;
        pointer_ = targetPoint(w, i, true);
        stage.pointerDown(pointer_.x, pointer_.y);
        // `press` leaves the pointer down, and a later `release` lifts it; commands in between act
        // as if under a held finger.
        if (cmd == "tap") stage.pointerUp(pointer_.x, pointer_.y);
    } else if (cmd == "release") {
        // Without a target the finger lifts where the last pointer command left it.
        if (w.size() > 1) {
            std::size_t i = 1;
            pointer_ = targetPoint(w, i);
        }
        stage.pointerUp(pointer_.x, pointer_.y);
    } else if (cmd == "move") {
        std::size_t i = 1;
        Point to = targetPoint(w, i);
        int steps = i < w.size() ? toInt(w[i], "STEPS") : 1;
        Point from = pointer_;
        // From 0 to 100 in 4 steps the pointer goes to 25, 50, 75 and 100. No frame passes in
        // between, so the app gets the moves within one tick. A count of 0 sends nothing and
        // leaves the pointer where it was.
        for (int k = 1; k <= steps; ++k) {
            double t = double(k) / steps;
            pointer_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            stage.pointerMove(pointer_.x, pointer_.y);
        }
    } else if (cmd == "drag") {
        std::size_t i = 1;
        Point from = targetPoint(w, i, true);
        if (i >= w.size() || w[i] != "to") throw Failure{"usage: drag TARGET to TARGET [STEPS]"};
        ++i;
        // Both ends are worked out before the press, so the path stays the same even if the press
        // or the drag moves the objects.
        Point to = targetPoint(w, i);
        // At least one step, since the loop divides by this count and the object under the finger
        // should see a move before the release.
        int steps = i < w.size() ? std::max(1, toInt(w[i], "STEPS")) : 10;
        pointer_ = from;
        stage.pointerDown(from.x, from.y);
        for (int k = 1; k <= steps; ++k) {
            double t = double(k) / steps;
            pointer_ = {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
            stage.pointerMove(pointer_.x, pointer_.y);
        }
        // Set outright so that the release falls exactly on the target, free of rounding in the
        // last step.
        pointer_ = to;
        stage.pointerUp(to.x, to.y);
    } else if (cmd == "rub") {
        std::size_t i = 1;
        Point from = targetPoint(w, i, true);
        if (i >= w.size() || w[i] != "over") throw Failure{"usage: rub TARGET over TARGET MOVES"};
        ++i;
        std::string missingPart;
        // The area is looked up as an object because its whole rectangle is needed, so it cannot
        // be given as X and Y.
        DisplayObject* area = findObject(w[i], missingPart);
        if (!area) throw Failure{missingMessage(missingPart)};
        if (!shownOnStage(area)) throw Failure{w[i] + " is not shown"};
        Rect r = area->getBounds(nullptr);
        ++i;
        if (i >= w.size()) throw Failure{"usage: rub TARGET over TARGET MOVES"};
        int moves = toInt(w[i], "MOVES");
        pointer_ = from;
        stage.pointerDown(from.x, from.y);
        // A zig-zag across the middle of the area: every move lands inside it, each on a new point.
        for (int k = 0; k < moves; ++k) {
            // Even moves land at 0.35 to 0.41 of the width and odd ones at 0.65 to 0.71, while the
            // height goes through 0.3, 0.4, 0.5, 0.6 and 0.7. In an area 100 wide the first three
            // are at 35, 66 and 37. The pattern repeats after 70 moves. The pointer stays down at
            // the end, until a `release`.
            double fx = 0.25 + 0.5 * ((k % 2) ? 0.8 : 0.2) + 0.01 * (k % 7);
            double fy = 0.3 + 0.4 * double(k % 5) / 4.0;
            pointer_ = {r.x + r.width * std::min(fx, 0.9), r.y + r.height * fy};
            stage.pointerMove(pointer_.x, pointer_.y);
        }
    } else if (cmd == "hold") {
        std::size_t i = 1;
        pointer_ = targetPoint(w, i, true);
        if (i >= w.size()) throw Failure{"usage: hold TARGET TICKS"};
        // Read before the press, so a bad number fails without leaving the pointer down.
        int ticks = toInt(w[i], "TICKS");
        stage.pointerDown(pointer_.x, pointer_.y);
        for (int k = 0; k < ticks; ++k) stepFrame();
        stage.pointerUp(pointer_.x, pointer_.y);
    } else if (cmd == "key") {
        if (w.size() != 2) throw Failure{"usage: key back|menu|search|other|NAME"};
        if (w[1] == "back" || w[1] == "menu" || w[1] == "search" || w[1] == "other") {
            stage.key(w[1] == "back"     ? DeviceKey::Back
                      : w[1] == "menu"   ? DeviceKey::Menu
                      : w[1] == "search" ? DeviceKey::Search
                                         : DeviceKey::Other);
        } else {
            // A keyboard's key by name goes the way the window sends it: as a device key, or not at all.
            const int code = keyCodeNamed(w[1]);
            if (code == 0) throw Failure{"unknown key \"" + w[1] + "\""};
            if (auto k = deviceKeyFor(code)) stage.key(*k, code);
        }
    } else if (cmd == "background" || cmd == "foreground") {
        rt.setActive(cmd == "foreground");
    } else if (cmd == "tilt") {
        if (w.size() != 2) throw Failure{"usage: tilt X | tilt none"};
        if (w[1] == "none") {
            rt.accelerometer().setSupported(false);
        } else {
            auto v = parseLiteral(w[1]);
            if (!v || !std::holds_alternative<double>(*v)) throw Failure{"tilt takes a number of g or none"};
            // Turns the sensor on again, so a number after `tilt none` takes effect. Only the
            // first axis comes from the scenario; the other two stay at 0 and -1.
            rt.accelerometer().setSupported(true);
            rt.accelerometer().report(std::get<double>(*v), 0, -1);
        }
    } else if (cmd == "snap") {
        if (w.size() != 2) throw Failure{"usage: snap FILE.png"};
        // Without an output folder the picture goes next to the scenario file being run, which
        // within an include is the included one.
        std::string dir = opt_.outDir.empty() ? baseDir_ : opt_.outDir;
        fs::create_directories(dir);
        std::string err;
        if (!app_->snapshot(dir + "/" + w[1], err)) throw Failure{"no picture: " + err};
    } else if (!playerCommand(w)) {
        throw Failure{"unknown command \"" + cmd + "\""};
    }
    // `include`, `app` and the host's commands have returned before this point; the lines of an
    // included file settle one by one as they run.
    if (app_) app_->settle();
}

}  // namespace lullen::engine
