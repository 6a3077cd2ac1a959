// Tweens: default ease-out, completion, per-property overwrite, and lifetimes tied to the target
// and to owner scopes.
#include <gtest/gtest.h>

#include "engine_support.h"

namespace lullen::engine {
namespace {

// The sprite has two owners, the fixture and the stage's child list; a test that wants it
// destroyed must release both.
class TweensTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::manualRuntime();
        item = test::boxSprite("item", 0, 0, 10, 10);
        rt->stage().addChild(item);
    }
    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Sprite> item;
};

TEST(EaseCurves, EndsAndMiddle) {
    for (Ease e : {Ease::Linear, Ease::EaseOut, Ease::EaseIn, Ease::EaseInOut}) {
        EXPECT_DOUBLE_EQ(easeValue(e, 0), 0);
        EXPECT_DOUBLE_EQ(easeValue(e, 1), 1);
    }
    // The curves are quadratic: ease-in gives 0.5 * 0.5 = 0.25, and ease-out mirrors it as 1 -
    // 0.25 = 0.75.
    EXPECT_DOUBLE_EQ(easeValue(Ease::EaseOut, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(easeValue(Ease::EaseIn, 0.5), 0.25);
}

TEST_F(TweensTest, DefaultEaseOutThenExactEndValueAndOneCompletion) {
    int done = 0;
    rt->tweens().to(item, 1.0, {{TweenProp::X, 100}, {TweenProp::Alpha, 0}}, [&] { ++done; });
    rt->advance(500);
    // Ease-out has covered three quarters of the way at half time (linear would be half).
    EXPECT_NEAR(item->x(), 75, 1.5);
    // Alpha runs from 1 down to 0, so three quarters of the way leaves 0.25. The tolerance is 1.5
    // percent of the span, as for x.
    EXPECT_NEAR(item->alpha(), 0.25, 0.015);
    EXPECT_EQ(done, 0);
    rt->advance(600);
    // Exact equality holds because the tween is past its 1000 ms, so the last step has to land on
    // the end value itself.
    EXPECT_DOUBLE_EQ(item->x(), 100);
    EXPECT_DOUBLE_EQ(item->alpha(), 0);
    EXPECT_EQ(done, 1);
    rt->advance(1000);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(rt->tweens().isTweening(item.get()));
}

TEST_F(TweensTest, EveryTweenablePropertyReachesItsValue) {
    auto other = test::boxSprite("other", 0, 0, 20, 40);
    rt->stage().addChild(other);
    rt->tweens().to(item, 0.3,
                    {{TweenProp::Y, -20}, {TweenProp::Rotation, 90}, {TweenProp::ScaleX, 2}, {TweenProp::ScaleY, 3}});
    // Starting from a 20 by 40 box, the width halves and the height doubles. These sizes are
    // compared with a small tolerance, unlike the properties above.
    rt->tweens().to(other, 0.3, {{TweenProp::Width, 10}, {TweenProp::Height, 80}});
    rt->advance(400);
    EXPECT_DOUBLE_EQ(item->y(), -20);
    EXPECT_DOUBLE_EQ(item->rotation(), 90);
    EXPECT_DOUBLE_EQ(item->scaleX(), 2);
    EXPECT_DOUBLE_EQ(item->scaleY(), 3);
    EXPECT_NEAR(other->width(), 10, 1e-9);
    EXPECT_NEAR(other->height(), 80, 1e-9);
}

TEST_F(TweensTest, NewTweenOfAPropertyReplacesTheRunningOneWhoseCompletionNeverRuns) {
    int first = 0, second = 0;
    Handle h = rt->tweens().to(item, 1.0, {{TweenProp::X, 100}}, [&] { ++first; });
    rt->advance(300);
    rt->tweens().to(item, 0.5, {{TweenProp::X, -50}}, [&] { ++second; });
    // The old tween had x as its only property, so it ends as soon as the new one is made, before
    // any time passes.
    EXPECT_FALSE(h.active());
    rt->advance(2000);
    EXPECT_DOUBLE_EQ(item->x(), -50);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(TweensTest, PartlyOverlappedTweenKeepsItsOtherPropertyAndCompletes) {
    int first = 0, second = 0;
    rt->tweens().to(item, 1.0, {{TweenProp::X, 100}, {TweenProp::Alpha, 0}}, [&] { ++first; });
    rt->advance(200);
    // The new tween takes over x alone; the first goes on with alpha and still owes its
    // completion.
    rt->tweens().to(item, 0.4, {{TweenProp::X, 10}}, [&] { ++second; });
    rt->advance(500);
    EXPECT_DOUBLE_EQ(item->x(), 10);  // the newer tween is done and nothing moves x any more
    // At 700 ms the first tween has 300 ms left, so alpha hasn't reached 0. By 1200 ms it is done,
    // and x would stand at 100 had it kept that property.
    EXPECT_GT(item->alpha(), 0);
    EXPECT_EQ(second, 1);
    rt->advance(500);
    EXPECT_DOUBLE_EQ(item->x(), 10);
    EXPECT_DOUBLE_EQ(item->alpha(), 0);
    EXPECT_EQ(first, 1);
}

TEST_F(TweensTest, ATweenOfAnotherObjectOrPropertyIsLeftAlone) {
    auto other = test::boxSprite("other", 0, 0, 10, 10);
    int a = 0, b = 0;
    rt->tweens().to(item, 0.5, {{TweenProp::X, 100}}, [&] { ++a; });
    rt->tweens().to(other, 0.5, {{TweenProp::X, 100}}, [&] { ++b; });
    // Same target but another property: this must not displace the x tween, whose completion is
    // counted in a.
    rt->tweens().to(item, 0.5, {{TweenProp::Y, 100}});
    rt->advance(600);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(TweensTest, CompletionMayChainATweenOfTheSameProperty) {
    int legs = 0;
    rt->tweens().to(item, 0.2, {{TweenProp::X, 50}}, [&] {
        ++legs;
        // Starts a tween of x from inside the completion of another tween of x. The finished one
        // must neither displace the new one nor be displaced by it.
        rt->tweens().to(item, 0.2, {{TweenProp::X, 0}}, [&] { ++legs; });
    });
    rt->advance(300);
    EXPECT_EQ(legs, 1);
    // The first leg ends at about 200 ms, so at 300 the second is on its way back from 50.
    EXPECT_LT(item->x(), 50);
    rt->advance(300);
    EXPECT_EQ(legs, 2);
    EXPECT_DOUBLE_EQ(item->x(), 0);
}

TEST_F(TweensTest, TweenDiesWithItsTarget) {
    int done = 0;
    std::weak_ptr<Sprite> weak = item;
    rt->tweens().to(item, 0.5, {{TweenProp::X, 100}}, [&] { ++done; });
    rt->stage().removeChild(item.get());
    // The stage let go of the sprite on the line before; this drops the last strong reference the
    // test knows of.
    item.reset();
    EXPECT_TRUE(weak.expired());  // the tween does not keep its target alive
    rt->advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(rt->tweens().activeCount(), 0u);
}

TEST_F(TweensTest, CancelledByTheTargetsScopeAnOwnerScopeOrKill) {
    int done = 0;
    auto b = test::boxSprite("b", 0, 0, 10, 10);
    auto c = test::boxSprite("c", 0, 0, 10, 10);
    Scope scene;
    rt->tweens().to(item, 0.5, {{TweenProp::X, 100}}, [&] { ++done; });
    rt->tweens().to(
        b, 0.5, {{TweenProp::X, 100}}, [&] { ++done; }, Ease::EaseOut, scene);
    rt->tweens().to(c, 0.5, {{TweenProp::X, 100}}, [&] { ++done; });
    // Three ways to cancel with no time in between: the target's own scope, the scope passed to
    // the tween, and a kill by target. None may run a completion or move x from 0.
    item->disposeTree();
    scene.cancelAll();
    rt->tweens().killTweensOf(c.get());
    rt->advance(1000);
    EXPECT_EQ(done, 0);
    EXPECT_DOUBLE_EQ(item->x(), 0);
    EXPECT_DOUBLE_EQ(b->x(), 0);
    EXPECT_DOUBLE_EQ(c->x(), 0);
}

}  // namespace
}  // namespace lullen::engine
