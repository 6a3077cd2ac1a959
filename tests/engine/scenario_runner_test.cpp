// The scenario runner against a tiny app: exact gesture counts, waits, failure messages.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenario/ScenarioRunner.h"
#include "platform/log/Log.h"

using namespace lullen::engine;

namespace {

// What the app under test saw. The host owns it and the app only holds a reference, so a test can
// read the numbers after the run has returned.
struct Counts {
    int down = 0, up = 0, moves = 0, movesInside = 0, ticksWhileDown = 0;
    std::vector<Point> movePoints;
};

// A small display tree under "root" on a manual clock, with listeners on the stage that count the
// input a script causes. Each object is there for a particular script or failure message, so
// moving one changes the results expected below.
class TinyApp : public ScenarioApp {
public:
    explicit TinyApp(Counts& c) : rt_(std::make_unique<ManualClock>()), c_(c) {
        doc_ = std::make_shared<Sprite>();
        doc_->setName("root");
        pad_ = std::make_shared<Sprite>();
        pad_->setName("pad");
        pad_->addChild(
            std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{0, 0, 200, 100}, RectDrawing::Style{})));
        // The pad covers stage x 100 to 300 and y 100 to 200, and root.pad.x reads 100, the value
        // many scripts compare with.
        pad_->setPosition(100, 100);
        doc_->addChild(pad_);
        auto hidden = std::make_shared<Sprite>();
        hidden->setName("hidden");
        hidden->setVisible(false);
        doc_->addChild(hidden);
        // A button placed below the stage, and one with a lid drawn over it.
        addBox("faraway", {100, 900, 50, 50});
        // Spans x 400 to 500 and y 100 to 200. The lid spans 380 to 520 and 80 to 220 and is added
        // later, so it lies above every point of this box and takes its presses.
        addBox("buried", {400, 100, 100, 100});
        addBox("lid", {380, 80, 140, 140});
        // Gives the script's "expect log contains" a line to find; it is matched there as "[tiny]
        // started".
        lullen::platform::log("tiny", "started");
        rt_.stage().addChild(doc_);
        auto& st = rt_.stage();
        st.addEventListener(events::MouseDown, [this](Event&) { ++c_.down; });
        st.addEventListener(events::MouseUp, [this](Event&) { ++c_.up; });
        st.addEventListener(events::MouseMove, [this](Event& e) {
            auto& m = static_cast<MouseEvent&>(e);
            ++c_.moves;
            c_.movePoints.push_back({m.stageX, m.stageY});
            // Counts the move only if its point hits the pad, which tells the moves of a rub from
            // those that pass elsewhere.
            if (pad_->hitTestPoint(m.stageX, m.stageY)) ++c_.movesInside;
        });
        rt_.timers().everyFrame(
            [this] {
                // Samples the pointer once per frame tick, so holding for 4 ticks must add exactly
                // 4.
                if (rt_.stage().pointerIsDown()) ++c_.ticksWhileDown;
            },
            scope_);
        // After 500 ms a late object appears.
        rt_.timers().after(
            500,
            [this] {
                auto late = std::make_shared<Sprite>();
                late->setName("late");
                doc_->addChild(late);
            },
            scope_);
    }
    // The rectangle goes into the drawing and the sprite's own position is left alone. Unlike the
    // pad, the box is therefore not found by its x and y, only by where its shape is drawn.
    void addBox(const char* name, Rect r) {
        auto s = std::make_shared<Sprite>();
        s->setName(name);
        s->addChild(std::make_shared<Shape>(std::make_shared<RectDrawing>(r, RectDrawing::Style{})));
        doc_->addChild(s);
    }
    // "owner.ready" belongs to the late object: it has no owner before that appears.
    std::optional<ScenarioValue> read(const std::string& path, std::string& error) override {
        // This text already starts with "no" and is expected in the failure message as it stands.
        if (path == "popup.x") {
            error = "no element \"x\" in the open popup";
            return std::nullopt;
        }
        // An empty result without an error text is not a failure in itself: paths such as
        // root.pad.x come through here too and are still resolved by the runner.
        if (path != "owner.ready") return std::nullopt;
        if (!doc_->getChildByName("late")) {
            // Without a leading "no", this text is reported as "there is no owner yet". Under
            // `until` the same answer means keep waiting, under `expect` it fails the line.
            error = "owner yet";
            return std::nullopt;
        }
        return ScenarioValue{true};
    }
    Runtime& runtime() override { return rt_; }
    DisplayObject* document() override { return doc_.get(); }
    bool snapshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    // Declared first and so destroyed last: the tree and the scope that holds the timers go before
    // the runtime they belong to.
    Runtime rt_;
    Counts& c_;
    Scope scope_;
    std::shared_ptr<Sprite> doc_, pad_;
};

// Starts a new TinyApp for each `app` line. The start count and the data folders add up over all
// runs of one host, while the counts are those of the latest app.
class TinyHost : public ScenarioHost {
public:
    Counts counts;
    int starts = 0;
    std::vector<std::string> dataDirs;
    std::string startLog;  ///< diagnostics the app writes as it starts
    std::unique_ptr<ScenarioApp> start(const std::vector<std::string>&, const std::string& dataDir,
                                       std::string&) override {
        ++starts;
        dataDirs.push_back(dataDir);
        // Written before the app is built, yet `expect log clean` must see it, so the runner has
        // to be collecting the log by the time it calls start.
        if (!startLog.empty()) lullen::platform::logLine(startLog);
        // Assigned in place, so the address the app gets a reference to stays the same from start
        // to start.
        counts = {};
        return std::make_unique<TinyApp>(counts);
    }
};

// Runs a script with a new runner, so only the host carries over between calls. Returns the
// runner's code, 0 for a pass and 1 for a failure, and replaces message with the error text, in
// which the script goes by the name "t.scn".
int run(TinyHost& host, const std::string& text, std::string& message, const std::string& baseDir = "/tmp") {
    ScenarioRunner r(host, {});
    std::ostringstream err;
    int rc = r.runText(text, "t.scn", baseDir, err);
    message = err.str();
    return rc;
}

}  // namespace

// Each run starts a new app, so the counts begin at zero for every gesture.
TEST(ScenarioRunner, GesturesSendExactCounts) {
    TinyHost host;
    std::string msg;
    // The rub presses at (10, 10), outside the pad, then makes 7 moves that all land on it and
    // does not release, hence one down and no up. The 4 earlier moves stay off the pad.
    ASSERT_EQ(run(host, "app\nmove 0 0 4\nrub 10 10 over root.pad 7\n", msg), 0) << msg;
    EXPECT_EQ(host.counts.moves, 4 + 7);
    EXPECT_EQ(host.counts.movesInside, 7);
    EXPECT_EQ(host.counts.down, 1);
    EXPECT_EQ(host.counts.up, 0);
    // The moves of `move` are evenly spaced towards the target and end on it.
    EXPECT_DOUBLE_EQ(host.counts.movePoints[3].x, 0);

    ASSERT_EQ(run(host, "app\nhold root.pad 4\n", msg), 0) << msg;
    // A hold presses, lets 4 frame ticks pass and releases.
    EXPECT_EQ(host.counts.ticksWhileDown, 4);
    EXPECT_EQ(host.counts.up, 1);

    ASSERT_EQ(run(host, "app\ndrag root.pad to 600 400 5\n", msg), 0) << msg;
    // The 5 moves include the final one, which lands on the target.
    EXPECT_EQ(host.counts.moves, 5);
    EXPECT_DOUBLE_EQ(host.counts.movePoints.back().x, 600);
}

// 1000 ms give 30 ticks, and 3 frames more make 33. The late object comes at 500 ms, inside the
// 1000 ms limit, so both `until` lines pass with the clock at 500 or beyond.
TEST(ScenarioRunner, WaitsAndClock) {
    TinyHost host;
    std::string msg;
    EXPECT_EQ(
        run(host, "app\nwait 1000\nexpect ticks == 30\nexpect clock == 1000\nframes 3\nexpect ticks == 33\n", msg), 0)
        << msg;
    // `until` waits for an object that does not exist yet.
    EXPECT_EQ(run(host, "app\nuntil root.late.visible == true within 1000\nexpect clock >= 500\n", msg), 0) << msg;
    // ... and for a value whose owner does not exist yet.
    EXPECT_EQ(run(host, "app\nuntil owner.ready == true within 1000\nexpect clock >= 500\n", msg), 0) << msg;
    // A second `app` starts again from zero.
    TinyHost again;
    // The second app has a clock of its own, so the 100 ms waited in the first do not show.
    EXPECT_EQ(run(again, "app\nwait 100\napp\nexpect clock == 0\n", msg), 0) << msg;
    EXPECT_EQ(again.starts, 2);
}

TEST(ScenarioRunner, RepeatRunsItsBlockThatManyTimes) {
    TinyHost host;
    std::string msg;
    // Nested blocks: 3 rounds of one tap and 2 × 2 moves; the lines after the block run once.
    ASSERT_EQ(run(host, "app\nrepeat 3\ntap root.pad\nrepeat 2\nmove 0 0 2\ndone\ndone\nwait 100\n", msg), 0) << msg;
    EXPECT_EQ(host.counts.down, 3);
    EXPECT_EQ(host.counts.moves, 3 * 2 * 2);
    EXPECT_EQ(host.starts, 1);
    // A failure inside a later round names the line of the block.
    EXPECT_EQ(run(host, "app\nrepeat 5\nwait 100\nexpect clock < 250\ndone\n", msg), 1);
    EXPECT_NE(msg.find("t.scn:4: expect clock < 250: clock is 300"), std::string::npos) << msg;
}

// The pad sprite draws nothing itself; its child shape does. A press that lands on a child
// therefore counts as reaching the named object, whereas one that lands on another object above it
// is a failure.
TEST(ScenarioRunner, TapsReachWhatIsDrawnThere) {
    TinyHost host;
    std::string msg;
    // The lid takes the press; a point on the pad reaches it through its drawn shape.
    EXPECT_EQ(run(host, "app\ntap root.lid\ntap root.pad\nexpect log contains \"[tiny] started\"\n", msg), 0) << msg;
    EXPECT_EQ(host.counts.down, 2);
}

TEST(ScenarioRunner, FailuresNameTheLineAndWhatWasFound) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"app\n\n# note\nexpect root.pad.x == 5\n", "t.scn:4: expect root.pad.x == 5: root.pad.x is 100"},
        {"app\nexpect root.ghost.x == 5\n", "t.scn:2: expect root.ghost.x == 5: there is no root.ghost"},
        {"app\ntap root.hidden\n", "t.scn:2: tap root.hidden: root.hidden is not shown"},
        {"app\nuntil root.pad.x == 1 within 100\n", "still not so after 100 ms: root.pad.x is 100"},
        {"wait 10\n", "no app is running"},
        {"app\nfly away\n", "unknown command \"fly\""},
        {"app\nexpect log contains \"never said\"\n", "the log has no such line"},
        {"app\nexpect owner.ready == true\n", "t.scn:2: expect owner.ready == true: there is no owner yet"},
        {"app\ntap root.faraway\n", "t.scn:2: tap root.faraway: root.faraway is outside the stage"},
        {"app\ntap root.buried\n", "tap root.buried: a press on root.buried goes to root.lid, which lies above it"},
        {"app\npress root.buried\n", "a press on root.buried goes to root.lid"},
        {"app\nhold root.buried 3\n", "a press on root.buried goes to root.lid"},
        {"app\ndrag root.buried to root.pad\n", "a press on root.buried goes to root.lid"},
        {"app\nrub root.faraway over root.pad 3\n", "root.faraway is outside the stage"},
        {"app\nexpect root.pad.x == \"open\n", "never closed"},
        {"app\nrepeat 2\nwait 10\n", "t.scn:4: end of file: a repeat block has no `done`"},
        {"app\ndone\n", "t.scn:2: done: `done` without a `repeat`"},
        {"app\nrepeat 0\ndone\n", "repeat needs a count from 1 to 1000000000, found \"0\""},
        {"app\nrepeat many\ndone\n", "repeat needs a count from 1 to 1000000000"},
        // Numbers that no loop or integer can take fail at once with one line.
        {"app\nrepeat 1000000000000\ndone\n", "repeat needs a count from 1 to 1000000000"},
        {"app\nwait 1e18\n", "t.scn:2: wait 1e18: MS must be a number from 0 to 86400000, found \"1e18\""},
        {"app\nframes 1e11\n", "N must be a number from 0 to 10000000, found \"1e11\""},
        {"app\nhold root.pad 1e12\n", "TICKS must be a number from 0 to 10000000"},
        {"app\nuntil root.pad.x == 1 within 1e300\n", "the limit must be a number from 0 to 86400000"},
        {"app\nrub root.pad over root.pad 1e10\n", "MOVES must be a number from 0 to 10000000"},
        {"app\ntap 99999 99999\n", "t.scn:2: tap 99999 99999: 99999 99999 is outside the stage"},
        {"app\npress -1 5\n", "-1 5 is outside the stage"},
        {"app\nexpect popup.x == 1\n", "t.scn:2: expect popup.x == 1: no element \"x\" in the open popup"},
        {"app\nexpect log count \"never said\" >= 1\n", "the log holds it 0 times"},
        {"app\nexpect log count \"x\" 1\n", "usage: log count"},
        {"table X\n1\napp\n", "t.scn:1: the table has no `do`"},
        {"table \"X\n1\ndo\napp\nend\n", "t.scn:1: a text that is never closed"},
        {"table X\n1\ndo\napp\n", "t.scn:1: the table has no `end`"},
        {"table X Y\n1\ndo\napp\nend\n", "t.scn:2: a row needs 2 values, found 1"},
        {"table X\n1\ndo\ntable Y\nend\n", "t.scn:4: tables do not nest"},
        {"app\nend\n", "t.scn:2: `end` without a `table`"},
    };
    for (const auto& c : cases) {
        // A new host per case, so no case sees the starts or counts of another.
        TinyHost host;
        std::string msg;
        EXPECT_EQ(run(host, c.text, msg), 1) << c.text;
        EXPECT_NE(msg.find(c.message), std::string::npos) << "got: " << msg;
        // Some reasons bring their own "no" and others get it from "there is no"; this catches a
        // message that ends up with both.
        EXPECT_EQ(msg.find("no no "), std::string::npos) << msg;
    }
}

TEST(ScenarioRunner, TablesRunTheirLinesOncePerRowOnFreshData) {
    TinyHost host;
    std::string msg;
    // Two rows and the `app` after the table make three starts. The quoted "a b" is one value
    // despite its space, and $TEXT is also filled in between quotes.
    const char* table =
        "table X TEXT\n"
        "  100 \"a b\"\n"
        "  100 c\n"
        "do\n"
        "  app\n"
        "  expect root.pad.x == $X\n"
        "  expect root.pad.name != \"$TEXT\"\n"
        "end\n"
        "app\n";
    ASSERT_EQ(run(host, table, msg), 0) << msg;
    // Must hold before the folders are indexed below, since each start adds one entry.
    ASSERT_EQ(host.starts, 3);
    EXPECT_NE(host.dataDirs[0], host.dataDirs[1]);

    // A failing row is named with its values and the body's line.
    TinyHost failing;
    EXPECT_EQ(run(failing, "table X\n100\n7\ndo\napp\nexpect root.pad.x == $X\nend\n", msg), 1);
    EXPECT_NE(msg.find("t.scn:6 (X=7): expect root.pad.x == 7: root.pad.x is 100"), std::string::npos) << msg;
    EXPECT_EQ(failing.starts, 2);
}

TEST(ScenarioRunner, IncludeRunsAFileWithItsValuesFromItsOwnFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("scenario-include-" + std::to_string(::getpid()));
    fs::create_directories(dir / "steps");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a script reads it. The folder must already exist.
    auto write = [&](const fs::path& file, const char* text) { std::ofstream(dir / file) << text; };
    // The inner file is named relative to the outer one and sees the outer one's values.
    write("steps/pad.inc", "# the pad\nexpect root.pad.x == $X\ninclude inner.inc\n");
    write("steps/inner.inc", "tap root.$PART\n");
    // Includes itself, so only the limit on nesting can end it.
    write("steps/loop.inc", "include loop.inc\n");

    TinyHost host;
    std::string msg;
    // The assignment may be quoted as a whole. X is used in pad.inc and PART in inner.inc, so the
    // single tap shows that the values reach the inner file.
    EXPECT_EQ(run(host, "app\ninclude steps/pad.inc X=100 \"PART=pad\"\n", msg, dir.string()), 0) << msg;
    EXPECT_EQ(host.counts.down, 1);
    EXPECT_EQ(host.counts.up, 1);

    struct Case {
        const char* text;
        const char* message;
    };
    // An error inside an included file names the including line first, then the file and line
    // within it, with $X as written there. The extra ".." steps stop at the root folder, so that
    // path ends at the device file.
    const Case cases[] = {
        {"app\ninclude steps/pad.inc X=5 PART=pad\n",
         "t.scn:2: include steps/pad.inc X=5 PART=pad: steps/pad.inc:2: expect root.pad.x == $X: root.pad.x is 100"},
        {"app\ninclude steps/pad.inc PART=pad\n", "$X has no value"},
        {"app\ninclude steps/pad.inc X\n", "\"X\" is not NAME=VALUE"},
        {"app\ninclude steps/none.inc\n", "cannot open"},
        {"app\ninclude steps/loop.inc\n", "includes nest deeper than 8"},
        {"app\ninclude steps\n", "steps is a folder, not a file"},
        {"app\ninclude ../../../../../../../../dev/zero\n", "is not a regular file"},
        {"app\ninclude steps/huge.inc\n", "huge.inc is larger than 1048576 bytes"},
    };
    // One byte over the limit: 1048576 + 1. It must be written before the loop below runs the case
    // that includes it.
    std::ofstream(dir / "steps/huge.inc") << std::string((1u << 20) + 1, '#');
    for (const auto& c : cases) {
        EXPECT_EQ(run(host, c.text, msg, dir.string()), 1) << c.text;
        EXPECT_NE(msg.find(c.message), std::string::npos) << msg;
    }
    fs::remove_all(dir);
}

TEST(ScenarioRunner, AFileThatIsNoScenarioFails) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("scenario-files-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Opening the stream creates the file, and nothing is written to it.
    std::ofstream(dir / "empty.scn");
    std::ofstream(dir / "notes.scn") << "# only a comment\n\n";
    // One byte over the limit and nothing but a comment, so if the size were not checked the
    // message would be that there are no commands.
    std::ofstream(dir / "big.scn") << std::string((1u << 20) + 1, '#');
    std::ofstream(dir / "good.scn") << "app\n";
    struct Case {
        fs::path path;
        const char* message;
    };
    const Case cases[] = {
        {dir, "is a folder, not a file"},
        {"/dev/zero", "/dev/zero: is not a regular file"},
        {dir / "missing.scn", "cannot open the scenario file"},
        {dir / "empty.scn", "the scenario holds no commands"},
        {dir / "notes.scn", "the scenario holds no commands"},
        {dir / "big.scn", "is larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        TinyHost host;
        ScenarioRunner r(host, {});
        std::ostringstream err;
        EXPECT_EQ(r.runFile(c.path.string(), err), 1) << c.path;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        // The file is turned down before any app is started.
        EXPECT_EQ(host.starts, 0);
    }
    // The counterpart to the cases above: a readable file with a single command passes and starts
    // one app.
    TinyHost host;
    ScenarioRunner r(host, {});
    std::ostringstream err;
    EXPECT_EQ(r.runFile((dir / "good.scn").string(), err), 0) << err.str();
    EXPECT_EQ(host.starts, 1);
    fs::remove_all(dir);
}

// One host runs all four scripts. `except` excuses a warning that contains the quoted text; the
// bare word pad is refused for its form, although the warning does contain it. The last run
// passes, so warnings from the earlier runs do not count against it.
TEST(ScenarioRunner, LogCleanFindsWarningLinesThatAreNotExpected) {
    TinyHost host;
    host.startLog = "[tiny] the pad FAILED to load";
    std::string msg;
    EXPECT_EQ(run(host, "app\nexpect log clean\n", msg), 1);
    EXPECT_NE(msg.find("the log warns: [tiny] the pad FAILED to load"), std::string::npos) << msg;
    EXPECT_EQ(run(host, "app\nexpect log clean except \"pad FAILED\"\n", msg), 0) << msg;
    EXPECT_EQ(run(host, "app\nexpect log clean except pad\n", msg), 1);
    EXPECT_NE(msg.find("takes quoted texts"), std::string::npos) << msg;
    host.startLog = "[tiny] ready";
    EXPECT_EQ(run(host, "app\nexpect log clean\n", msg), 0) << msg;
}

namespace {

// One button that takes presses until it is hidden 500 ms in, over a stage that listens for nothing.
class OneButtonApp : public ScenarioApp {
public:
    OneButtonApp() : rt_(std::make_unique<ManualClock>()) {
        doc_ = std::make_shared<Sprite>();
        doc_->setName("root");
        auto button = std::make_shared<Sprite>();
        button->setName("button");
        button->addChild(
            std::make_shared<Shape>(std::make_shared<RectDrawing>(Rect{600, 300, 80, 80}, RectDrawing::Style{})));
        // The handler does nothing; that the button has a listener at all is what makes it take
        // presses.
        button->addEventListener(
            events::Click, [](Event&) {}, scope_);
        doc_->addChild(button);
        rt_.stage().addChild(doc_);
        // The lambda holds its own shared pointer, so the button is still there when the timer
        // fires.
        rt_.timers().after(
            500, [button] { button->setVisible(false); }, scope_);
    }
    Runtime& runtime() override { return rt_; }
    DisplayObject* document() override { return doc_.get(); }
    bool snapshot(const std::string&, std::string& error) override {
        error = "none";
        return false;
    }

private:
    Runtime rt_;
    Scope scope_;
    std::shared_ptr<Sprite> doc_;
};

class OneButtonHost : public ScenarioHost {
public:
    std::unique_ptr<ScenarioApp> start(const std::vector<std::string>&, const std::string&, std::string&) override {
        return std::make_unique<OneButtonApp>();
    }
};

}  // namespace

// The wait of 600 ms goes past the 500 ms at which the button is hidden. TinyApp would not do
// here, because its stage listens for presses itself and something would be listening throughout.
TEST(ScenarioRunner, TakesPressesWhileSomethingDrawnListensForThem) {
    OneButtonHost host;
    ScenarioRunner r(host, {});
    std::ostringstream err;
    EXPECT_EQ(
        r.runText("app\nexpect takesPresses == true\nwait 600\nexpect takesPresses == false\n", "t.scn", "/tmp", err),
        0)
        << err.str();
}
