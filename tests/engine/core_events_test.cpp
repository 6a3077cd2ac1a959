// Events: capture, target and bubble phases along the display tree, priorities, stopping,
// preventDefault, and removal by handle, by scope and during delivery.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "engine_support.h"

namespace lullen::engine {
namespace {

class EventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt = test::manualRuntime();
        parent = std::make_shared<Sprite>();
        parent->setName("parent");
        child = std::make_shared<Sprite>();
        child->setName("child");
        parent->addChild(child);
        rt->stage().addChild(parent);
    }
    // A listener that records "<object>:<phase>" (c = capture, t = target, b = bubble).
    Listener rec(const std::string& tag) {
        return [this, tag](Event& e) {
            const char* ph = e.eventPhase() == EventPhase::Capturing  ? "c"
                             : e.eventPhase() == EventPhase::AtTarget ? "t"
                             : e.eventPhase() == EventPhase::Bubbling ? "b"
                                                                      : "?";
            log.push_back(tag + ":" + ph);
            EXPECT_EQ(e.target(), child.get());
        };
    }

    std::unique_ptr<Runtime> rt;
    std::shared_ptr<Sprite> parent, child;
    std::vector<std::string> log;
};

TEST_F(EventsTest, CaptureThenTargetThenBubble) {
    auto& stage = rt->stage();
    stage.addEventListener("ping", rec("stage"), {.useCapture = true});
    stage.addEventListener("ping", rec("stage"));
    parent->addEventListener("ping", rec("parent"), {.useCapture = true});
    parent->addEventListener("ping", rec("parent"));
    child->addEventListener("ping", rec("child"), {.useCapture = true});  // not run at the target
    child->addEventListener("ping", rec("child"));

    Event bubbling("ping", true);
    child->dispatchEvent(bubbling);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:c", "parent:c", "child:t", "parent:b", "stage:b"}));
    EXPECT_EQ(bubbling.eventPhase(), EventPhase::None);
    EXPECT_EQ(bubbling.currentTarget(), nullptr);

    log.clear();
    Event flat("ping", false);
    child->dispatchEvent(flat);
    EXPECT_EQ(log, (std::vector<std::string>{"stage:c", "parent:c", "child:t"}));
}

TEST_F(EventsTest, HigherPriorityFirstThenOrderOfRegistration) {
    std::vector<int> order;
    for (auto entry : std::vector<std::pair<int, int>>{{1, 0}, {2, 5}, {3, -1}, {4, 5}, {5, 0}}) {
        const int id = entry.first;  // a plain copy: clang 14 cannot capture a structured binding
        child->addEventListener("ping", [&order, id](Event&) { order.push_back(id); }, {.priority = entry.second});
    }
    child->dispatch("ping");
    EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 5, 3}));
}

TEST_F(EventsTest, StopPropagationFinishesTheCurrentObjectOnly) {
    parent->addEventListener("ping", [this](Event& e) { log.push_back("p1"), e.stopPropagation(); },
                             {.useCapture = true});
    parent->addEventListener("ping", [this](Event&) { log.push_back("p2"); }, {.useCapture = true});
    child->addEventListener("ping", [this](Event&) { log.push_back("child"); });
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"p1", "p2"}));
}

TEST_F(EventsTest, StopImmediatePropagationSkipsEvenTheSameObjectsOtherListeners) {
    child->addEventListener("ping", [this](Event& e) { log.push_back("c1"), e.stopImmediatePropagation(); });
    child->addEventListener("ping", [this](Event&) { log.push_back("c2"); });
    parent->addEventListener("ping", [this](Event&) { log.push_back("parent"); });
    Event e("ping", true);
    child->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"c1"}));
}

TEST_F(EventsTest, PreventDefaultOnlyOnCancelableEvents) {
    rt->stage().addEventListener("ping", [](Event& e) { e.preventDefault(); });
    Event cancelable("ping", true, true);
    EXPECT_FALSE(child->dispatchEvent(cancelable));
    EXPECT_TRUE(cancelable.isDefaultPrevented());
    Event plain("ping", true, false);
    EXPECT_TRUE(child->dispatchEvent(plain));
    EXPECT_FALSE(plain.isDefaultPrevented());

    // Device keys: a listener on the stage suppresses the default action.
    EXPECT_TRUE(rt->stage().key(DeviceKey::Menu));
    auto h = rt->stage().addEventListener(events::KeyDown, [](Event& e) {
        if (static_cast<KeyboardEvent&>(e).key == DeviceKey::Back) e.preventDefault();
    });
    EXPECT_FALSE(rt->stage().key(DeviceKey::Back));
    EXPECT_TRUE(rt->stage().key(DeviceKey::Search));
}

TEST_F(EventsTest, RemovalByHandleAndByScope) {
    int byHandle = 0, byScope = 0;
    Scope owner;
    Handle h = child->addEventListener("ping", [&](Event&) { ++byHandle; });
    child->addEventListener(
        "ping", [&](Event&) { ++byScope; }, owner);
    child->dispatch("ping");
    EXPECT_TRUE(h.active());
    h.cancel();
    h.cancel();  // twice is harmless
    EXPECT_FALSE(h.active());
    owner.cancelAll();
    child->dispatch("ping");
    EXPECT_EQ(byHandle, 1);
    EXPECT_EQ(byScope, 1);
    EXPECT_FALSE(child->hasEventListener("ping"));

    // A scope that ends removes its listeners too.
    {
        Scope shortLived;
        child->addEventListener(
            "ping", [&](Event&) { ++byScope; }, shortLived);
    }
    child->dispatch("ping");
    EXPECT_EQ(byScope, 1);
}

TEST_F(EventsTest, ChangesDuringDeliveryTakeEffectAsPlanned) {
    Handle second, self;
    int firstRuns = 0, secondRuns = 0, selfRuns = 0, addedRuns = 0;
    self = child->addEventListener("ping", [&](Event&) {
        ++selfRuns;
        self.cancel();  // removes itself while running
    });
    child->addEventListener("ping", [&](Event&) {
        ++firstRuns;
        second.cancel();                                                // a later listener removed now does not run
        child->addEventListener("ping", [&](Event&) { ++addedRuns; });  // waits for the next event
    });
    second = child->addEventListener("ping", [&](Event&) { ++secondRuns; });
    child->dispatch("ping");
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(firstRuns, 1);
    EXPECT_EQ(secondRuns, 0);
    EXPECT_EQ(addedRuns, 0);
    child->dispatch("ping");
    EXPECT_EQ(selfRuns, 1);
    EXPECT_EQ(addedRuns, 1);
}

TEST_F(EventsTest, PathIsFixedWhenDeliveryStarts) {
    // The parent's capture listener takes the child out of the tree; the child and its old
    // ancestors still get the event as planned, and the child survives being removed.
    parent->addEventListener("ping",
                             [this](Event&) {
                                 log.push_back("parent:c");
                                 parent->removeChild(child.get());
                                 child.reset();
                             },
                             {.useCapture = true});
    std::weak_ptr<Sprite> weakChild = child;
    child->addEventListener("ping", [this](Event&) { log.push_back("child:t"); });
    parent->addEventListener("ping", [this](Event&) { log.push_back("parent:b"); });
    Event e("ping", true);
    auto keep = child.get();
    keep->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:c", "child:t", "parent:b"}));
    EXPECT_TRUE(weakChild.expired());
}

TEST(PlainDispatcher, DeliversAtTheTargetOnly) {
    EventDispatcher d;
    std::vector<EventPhase> phases;
    d.addEventListener("x", [&](Event& e) { phases.push_back(e.eventPhase()); });
    d.addEventListener("x", [&](Event&) { phases.push_back(EventPhase::Capturing); }, {.useCapture = true});
    EXPECT_TRUE(d.dispatch("x"));
    EXPECT_EQ(phases, (std::vector<EventPhase>{EventPhase::AtTarget}));
}

TEST(PlainDispatcher, HandleOutlivingItsDispatcherIsInactive) {
    Handle h;
    {
        EventDispatcher d;
        h = d.addEventListener("x", [](Event&) {});
        EXPECT_TRUE(h.active());
    }
    EXPECT_FALSE(h.active());
    h.cancel();
}

TEST(PlainDispatcher, AListWalkedWhileItChangesIsWalkedAsItWasWhenTheEventCame) {
    // The first listener leaves the list and adds others: one at the end (the list is compacted as it
    // joins) and one of a higher priority (at the front). The event in flight reaches exactly the
    // listeners it found; the next one reaches the list as it is now.
    EventDispatcher d;
    std::vector<std::string> runs;
    Handle first = d.addEventListener("x", [&](Event&) {
        runs.push_back("a");
        first.cancel();
        d.addEventListener("x", [&](Event&) { runs.push_back("c"); });
        d.addEventListener("x", [&](Event&) { runs.push_back("p"); }, {.priority = 1});
    });
    d.addEventListener("x", [&](Event&) { runs.push_back("b"); });
    d.dispatch("x");
    EXPECT_EQ(runs, (std::vector<std::string>{"a", "b"}));
    runs.clear();
    d.dispatch("x");
    EXPECT_EQ(runs, (std::vector<std::string>{"p", "b", "c"}));
}

TEST(PlainDispatcher, AOnceListenerRunsOnceEvenWhenItsEventComesAgainWhileItRuns) {
    EventDispatcher d;
    int runs = 0;
    Scope owner;
    const Handle h = d.addEventListener("x",
                                        [&](Event&) {
                                            ++runs;
                                            d.dispatch("x");  // the same event again, from inside the listener
                                        },
                                        owner, {.once = true});
    d.dispatch("x");
    d.dispatch("x");
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(h.active());
    EXPECT_FALSE(d.hasEventListener("x"));
}

}  // namespace
}  // namespace lullen::engine
