// Owner scopes: one cancellation ends the timers, tweens and listeners a component registered, and
// disposing a subtree ends those of every object in it.
#include <gtest/gtest.h>

#include "engine/display/MovieClip.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

class ScopeTest : public ::testing::Test {
protected:
    void SetUp() override { rt = test::manualRuntime(); }
    // Registers a timer, a frame callback, a tween of `moved` and a stage listener, all owned by `s`;
    // each bumps `fired` when it runs.
    void registerAll(Scope& s, const std::shared_ptr<DisplayObject>& moved) {
        rt->timers().after(
            50, [this] { ++fired; }, s);
        rt->timers().everyFrame([this] { ++fired; }, s);
        rt->tweens().to(
            moved, 0.1, {{TweenProp::X, 100}}, [this] { ++fired; }, Ease::EaseOut, s);
        rt->stage().addEventListener(
            "ping", [this](Event&) { ++fired; }, s);
    }
    std::unique_ptr<Runtime> rt;
    int fired = 0;
};

TEST_F(ScopeTest, CancellingAScopeCancelsTimersTweensAndListeners) {
    auto moved = test::boxSprite("m", 0, 0, 5, 5);
    rt->stage().addChild(moved);
    Scope scene;
    registerAll(scene, moved);
    EXPECT_EQ(scene.activeCount(), 4u);
    scene.cancelAll();
    rt->advance(500);
    rt->stage().dispatch("ping");
    EXPECT_EQ(fired, 0);
    EXPECT_DOUBLE_EQ(moved->x(), 0);
    // The scope can be used again.
    rt->timers().after(
        10, [this] { ++fired; }, scene);
    rt->advance(20);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scene.activeCount(), 0u);
}

TEST_F(ScopeTest, DisposeTreeCancelsTheScopesOfTheWholeSubtreeOnly) {
    auto scene = std::make_shared<MovieClip>();
    auto child = test::boxSprite("child", 0, 0, 5, 5);
    auto grandchild = test::boxSprite("grandchild", 0, 0, 5, 5);
    child->addChild(grandchild);
    scene->addChild(child);
    auto sibling = test::boxSprite("sibling", 0, 0, 5, 5);
    rt->stage().addChild(scene);
    rt->stage().addChild(sibling);

    registerAll(scene->scope(), child);
    registerAll(grandchild->scope(), grandchild);
    int siblingFired = 0;
    rt->timers().after(
        50, [&] { ++siblingFired; }, sibling->scope());

    scene->disposeTree();
    rt->advance(500);
    rt->stage().dispatch("ping");
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(siblingFired, 1);
}

TEST_F(ScopeTest, DisposeLeavesTheStageThenCancelsThenDetaches) {
    // The scene's own "removed from stage" listener still runs (its scope stands until the stage is left),
    // then nothing the scene or its children own runs again, and the scene is out of the tree.
    auto scene = std::make_shared<MovieClip>();
    auto child = test::boxSprite("child", 0, 0, 5, 5);
    scene->addChild(child);
    rt->stage().addChild(scene);
    DisplayObject* raw = scene.get();
    std::vector<std::string> seen;
    scene->addEventListener(
        events::RemovedFromStage,
        [&](Event&) { seen.push_back(std::string("left the stage, parent ") + (raw->parent() ? "kept" : "gone")); },
        scene->scope());
    registerAll(child->scope(), child);
    std::weak_ptr<MovieClip> weak = scene;
    scene.reset();  // the stage holds the last reference
    raw->dispose();
    EXPECT_EQ(seen, std::vector<std::string>{"left the stage, parent kept"});
    EXPECT_TRUE(weak.expired());
    rt->advance(500);
    rt->stage().dispatch("ping");
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(rt->stage().numChildren(), 0);
}

TEST_F(ScopeTest, DestroyedScopeCancelsAndCancelActionRunsOnce) {
    int cancels = 0;
    auto action = std::make_shared<CancelAction>([&] { ++cancels; });
    {
        Scope s;
        Handle h = s.own(action);
        EXPECT_TRUE(h.active());
    }
    EXPECT_EQ(cancels, 1);
    action->cancel();
    EXPECT_EQ(cancels, 1);
}

TEST_F(ScopeTest, EndingTheRuntimeEndsWhatTheTreeOwns) {
    EventDispatcher outside;  // something that outlives the runtime
    int heard = 0;
    auto node = test::boxSprite("node", 0, 0, 5, 5);
    rt->stage().addChild(node);
    outside.addEventListener(
        "ping", [&](Event&) { ++heard; }, node->scope());
    outside.dispatch("ping");
    rt.reset();
    outside.dispatch("ping");
    EXPECT_EQ(heard, 1);
}

}  // namespace
}  // namespace lullen::engine
