// Frame scripts of the animated clips, on a small document that records what the clips ask of it.
#include <gtest/gtest.h>

#include <map>

#include "engine/display/Shape.h"
#include "engine/library/SymbolDef.h"
#include "engine/runtime/Runtime.h"
#include "game/clips/Captions.h"
#include "game/clips/HintDemoClip.h"
#include "game/clips/LevelClips.h"
#include "game/clips/StateClips.h"
#include "game/host/LevelHost.h"

using namespace lullen;
using namespace lullen::game;

namespace {

// A document that counts the host operations the clips call.
class RecordingHost : public engine::MovieClip, public LevelHost {
public:
    // Each play method counts into this one map by sound id alone, so a test sees how often a
    // sound was asked for but not on which channel. Reading an id that was never played gives 0,
    // because operator[] inserts a zero entry.
    std::map<std::string, int> sounds;
    std::map<std::string, int> calls;
    int lev_ = 1;
    int lev() const override { return lev_; }
    // Clips change the level number through this call; the tests read lev_ directly to see which
    // level a clip chose.
    void setLev(int n) override { lev_ = n; }
    void removefun() override { ++calls["removefun"]; }
    void screenFun() override {}
    void blastFun() override { ++calls["blastFun"]; }
    void stopblastFun() override { ++calls["stopblastFun"]; }
    void overFun(engine::Event&) override {}
    void outFun(engine::Event&) override {}
    engine::MovieClip* bgClip() override { return level; }
    engine::MovieClip* dis_screen() override { return nullptr; }
    engine::MovieClip* dis_screen1() override { return nullptr; }
    engine::MovieClip* cont_mc() override { return nullptr; }
    void setDocumentButtonMode(bool) override {}
    void playSound(const std::string& id) override { ++sounds[id]; }
    void stopSound() override { ++calls["stopSound"]; }
    void playSound1(const std::string& id) override { ++sounds[id]; }
    void stopSound1() override { ++calls["stopSound1"]; }
    void playSound3(const std::string& id) override { ++sounds[id]; }
    void stopSound3() override { ++calls["stopSound3"]; }
    void playSound4(const std::string& id) override { ++sounds[id]; }
    void stopSound4() override { ++calls["stopSound4"]; }
    void playSound5(const std::string& id) override { ++sounds[id]; }
    void stopSound5() override {}
    void commonSnd(const std::string& id) override { ++sounds[id]; }
    void stopCommon() override {}
    bool wtVar() const override { return false; }
    void setWtVar(bool) override {}
    // The count is kept per text key, so a request for IDS_TR_TRY_AGAIN lands under "locText
    // IDS_TR_TRY_AGAIN". The field itself is left unwritten.
    void locText(const std::shared_ptr<engine::TextField>&, const std::string& key, int, bool,
                 const std::string&) override {
        ++calls["locText " + key];
    }
    // Not owned: the fixture keeps the level alive through its shared pointer and sets this before
    // any clip is placed. Until then bgClip() returns null.
    engine::MovieClip* level = nullptr;
};

// A level that counts its callbacks.
class RecordingLevel : public Scene {
public:
    // Separate from the host's map of the same name, so a callback on the level is not mistaken
    // for one on the document.
    std::map<std::string, int> calls;
    void tweenfun() override { ++calls["tweenfun"]; }
    void tweenfun1() override { ++calls["tweenfun1"]; }
    void repeatfun1() override { ++calls["repeatfun1"]; }
};

// Builds the chain stage, host, level, with the runtime on a manual clock, so frames and timers
// move only when a test advances them. rt_ is declared first and therefore destroyed last, after
// the fixture has let go of its own pointers to the host and level.
class ClipsTest : public ::testing::Test {
protected:
    ClipsTest() : rt_(std::make_unique<engine::ManualClock>()) {
        host_ = std::make_shared<RecordingHost>();
        host_->setRuntime(&rt_);
        level_ = std::make_shared<RecordingLevel>();
        host_->level = level_.get();
        host_->addChild(level_);
        rt_.stage().addChild(host_);
    }
    // A clip of `frames` frames with the given named children (hit areas are drawn rectangles).
    void define(const std::string& cls, int frames, std::vector<std::string> children = {}) {
        engine::SymbolDef d;
        d.className = cls;
        d.totalFrames = frames;
        for (auto& n : children) {
            engine::ChildDef c;
            c.name = n;
            c.kind = engine::ChildKind::Rect;
            // With no offset anywhere in the chain, this 90 by 90 square covers the point (50, 50)
            // that the replay test presses.
            c.rect = {0, 0, 90, 90};
            // The child's span ends on the clip's last frame, so scripts that look it up by name
            // late in the clip still find it.
            c.to = frames;
            c.keys.push_back({});
            d.children.push_back(c);
        }
        rt_.library().add(d);
    }
    // The class must be registered and its symbol defined under the same name before this is
    // called. The clip goes under the level rather than straight under the host, so it has both as
    // ancestors.
    template <class T>
    std::shared_ptr<T> place(const std::string& cls) {
        auto clip = rt_.library().createAs<T>(cls);
        level_->addChild(clip);
        return clip;
    }
    engine::Runtime rt_;
    std::shared_ptr<RecordingHost> host_;
    std::shared_ptr<RecordingLevel> level_;
};

}  // namespace

TEST_F(ClipsTest, SteppingTheChildClipPlaysEveryFrameSound) {
    rt_.library().registerClass<Level5ChildClip>("Level5ChildClip");
    define("Level5ChildClip", 61, {"sonhit", "dust"});
    auto child = place<engine::MovieClip>("Level5ChildClip");
    child->gotoAndStop(29);
    // Nineteen single steps, landing on frames 30 to 48. The sound count below covers the whole
    // time since the clip was made, so it would also include a sound played on the jump to 29.
    for (int f = 30; f <= 48; ++f) child->nextFrame();
    EXPECT_EQ(host_->sounds["dsound"], 5);
    EXPECT_EQ(level_->calls["tweenfun"], 0);
    child->nextFrame();  // 49: the level's tweenfun
    EXPECT_EQ(level_->calls["tweenfun"], 1);
    // The last frame hands over to level 6 2000 ms later, even when the clip is stopped meanwhile.
    child->gotoAndStop(61);
    // The new level number and the blast come at once on entering frame 61; only removefun waits
    // for the timer.
    EXPECT_EQ(host_->lev_, 6);
    EXPECT_EQ(host_->calls["blastFun"], 1);
    child->stop();
    // 1990 ms is just short of the 2000 ms delay and the next 20 ms bring the total to 2010, so
    // the two checks bracket the moment of the call.
    rt_.advance(1990);
    EXPECT_EQ(host_->calls["removefun"], 0);
    rt_.advance(20);
    EXPECT_EQ(host_->calls["removefun"], 1);
}

TEST_F(ClipsTest, JumpsRunTheFrameScripts) {
    rt_.library().registerClass<Level11FigureClip>("Level11FigureClip");
    define("Level11FigureClip", 192, {"place1", "target1", "duck", "ball"});
    auto figure = place<engine::MovieClip>("Level11FigureClip");
    for (int f : {32, 71, 101, 131, 162}) {
        // Shown again before every jump; otherwise the hiding done by the first frame would
        // satisfy the check for all the later ones.
        figure->getChildByName("target1")->setVisible(true);
        figure->gotoAndStop(f);
        EXPECT_FALSE(figure->getChildByName("target1")->visible()) << "frame " << f;
    }
    EXPECT_EQ(host_->calls["stopSound1"], 2);  // frames 101 and 162
}

TEST_F(ClipsTest, HeartbeatsRestOnTheirFrames) {
    rt_.library().registerClass<HeartbeatRestartClip>("HeartbeatRestartClip");
    rt_.library().registerClass<HeartbeatOnceClip>("HeartbeatOnceClip");
    define("HeartbeatRestartClip", 18);
    define("HeartbeatOnceClip", 12);
    auto restart = place<engine::MovieClip>("HeartbeatRestartClip");
    auto once = place<engine::MovieClip>("HeartbeatOnceClip");
    // The loop variable doubles as the expected sound count: one heartbeat per start, so 1 after
    // the first round and 2 after the second.
    for (int start = 1; start <= 2; ++start) {
        restart->gotoAndPlay(2);
        rt_.advance(1000);
        EXPECT_EQ(restart->currentFrame(), 1);
        EXPECT_FALSE(restart->isPlaying());
        EXPECT_EQ(host_->sounds["heartsound"], start);
    }
    once->gotoAndPlay(2);
    rt_.advance(1000);
    // Frame 2 is also where the clip was sent, so the frame number alone would not show that it
    // came to rest; the isPlaying check does.
    EXPECT_EQ(once->currentFrame(), 2);
    EXPECT_FALSE(once->isPlaying());
    // Both clips use the same sound id, so the count goes on from the 2 left by the restarting
    // clip.
    EXPECT_EQ(host_->sounds["heartsound"], 3);
}

TEST_F(ClipsTest, ReplayButtonRestartsTheDemonstration) {
    // The constructor takes arguments, so the class is registered through a factory instead of by
    // type. The 30 passed here matches the symbol's totalFrames below.
    rt_.library().registerClass("HintDemoClip3", [] { return std::make_shared<HintDemoClip>(30, true); });
    define("ReplayButton", 1, {"face"});
    // Built by hand because define() makes only rectangle children, while play1 has to be an
    // instance of another symbol.
    engine::SymbolDef d;
    d.className = "HintDemoClip3";
    d.totalFrames = 30;
    engine::ChildDef button;
    button.name = "play1";
    button.kind = engine::ChildKind::Symbol;
    button.symbol = "ReplayButton";
    button.to = 30;
    button.keys.push_back({});
    d.children.push_back(button);
    rt_.library().add(d);
    auto demo = place<engine::MovieClip>("HintDemoClip3");
    EXPECT_EQ(demo->currentFrame(), 1);
    EXPECT_FALSE(demo->isPlaying());
    demo->gotoAndPlay(2);
    // Long enough to play the 28 steps from frame 2 to frame 30, where the clip has to stop by
    // itself rather than loop.
    rt_.advance(1100);
    EXPECT_EQ(demo->currentFrame(), 30);
    EXPECT_FALSE(demo->isPlaying());
    // From the next tick on, a click on play1 plays again from frame 2, also while it is playing.
    auto& st = rt_.stage();
    // Press and release at the same point make the click. No time is advanced before the check, so
    // the frame read is exactly the one the click jumped to.
    st.pointerDown(50, 50);
    st.pointerUp(50, 50);
    EXPECT_EQ(demo->currentFrame(), 2);
    EXPECT_TRUE(demo->isPlaying());
    // Moves the clip well past frame 2 without reaching its end, so that the second click is seen
    // to restart a clip in mid-play.
    rt_.advance(300);
    EXPECT_GT(demo->currentFrame(), 5);
    st.pointerDown(50, 50);
    st.pointerUp(50, 50);
    EXPECT_EQ(demo->currentFrame(), 2);
}

TEST_F(ClipsTest, CaptionOnASceneFirstFrameWritesOnceTheSceneIsInTheDocument) {
    // A scene whose frame 1 places the try-again caption runs the caption's script while the scene is
    // still being made, before the host adds it to the document.
    rt_.library().registerClass(
        "TestTryAgain", [] { return std::make_shared<CaptionClip>("IDS_TR_TRY_AGAIN", 1, CaptionTiming::Now); });
    // The caption holds a text child named txt, which its script hands to the host's locText.
    engine::SymbolDef caption;
    caption.className = "TestTryAgain";
    engine::ChildDef txt;
    txt.name = "txt";
    txt.kind = engine::ChildKind::Text;
    txt.keys.push_back({});
    caption.children.push_back(txt);
    rt_.library().add(caption);
    engine::SymbolDef scene;
    scene.className = "TestCaptionScene";
    engine::ChildDef placed;
    placed.name = "try_mc";
    placed.kind = engine::ChildKind::Symbol;
    placed.symbol = "TestTryAgain";
    placed.keys.push_back({});
    scene.children.push_back(placed);
    rt_.library().add(scene);

    // The scene has no parent yet, so the caption inside it has no host to ask and the count stays
    // 0. Adding the scene below is what lets the postponed write happen.
    auto made = rt_.library().create("TestCaptionScene");
    EXPECT_EQ(host_->calls["locText IDS_TR_TRY_AGAIN"], 0);
    host_->addChild(made);
    EXPECT_EQ(host_->calls["locText IDS_TR_TRY_AGAIN"], 1);
    // The made pointer keeps the scene alive while it is out of the document, so the same caption
    // instance arrives a second time.
    host_->removeChild(made.get());
    host_->addChild(made);  // written once, not on every arrival
    EXPECT_EQ(host_->calls["locText IDS_TR_TRY_AGAIN"], 1);
}
