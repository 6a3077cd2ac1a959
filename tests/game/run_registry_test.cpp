// The per-run registry: one entry per type, torn down newest first, and the class-wide accessors of the
// game answering through the current registry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "game/orbicast/OrbiCast.h"
#include "game/privacy/AdId.h"
#include "game/privacy/BootUp.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/run/RunRegistry.h"

namespace lullen::game {
namespace {

std::vector<std::string> gEnded;

template <int N>
struct Entry {
    explicit Entry(std::string n = "e" + std::to_string(N)) : name(std::move(n)) {}
    ~Entry() { gEnded.push_back(name); }
    std::string name;
};

// An entry whose destructor looks at the registry while it is being emptied.
struct Curious {
    ~Curious() { gEnded.push_back(RunRegistry::current().find<Entry<1>>() ? "curious saw e1" : "curious saw none"); }
};

TEST(RunRegistry, EntriesEndNewestFirstAndOncePerType) {
    gEnded.clear();
    {
        RunRegistry run;
        RunRegistry::Current current(run);
        run.get<Entry<1>>();
        run.get<Curious>();
        run.emplace<Entry<2>>("first e2");
        EXPECT_EQ(&run.get<Entry<1>>(), run.find<Entry<1>>());  // get finds what exists
        run.emplace<Entry<2>>("second e2");                     // replaces, and counts as newest
        EXPECT_EQ(gEnded, std::vector<std::string>{"first e2"});
        EXPECT_EQ(run.size(), 3u);
        EXPECT_EQ(run.find<Entry<3>>(), nullptr);
    }
    EXPECT_EQ(gEnded, (std::vector<std::string>{"first e2", "second e2", "curious saw e1", "e1"}));
}

TEST(RunRegistry, TheMostRecentLiveRunIsCurrentWhateverOrderRunsEndIn) {
    RunRegistry a, b;
    RunRegistry& outside = RunRegistry::current();
    auto currentA = std::make_unique<RunRegistry::Current>(a);
    auto currentB = std::make_unique<RunRegistry::Current>(b);
    EXPECT_EQ(&RunRegistry::current(), &b);
    currentA.reset();  // an older run ends first
    EXPECT_EQ(&RunRegistry::current(), &b);
    currentB.reset();
    EXPECT_EQ(&RunRegistry::current(), &outside);
}

TEST(RunRegistry, ClassWideAccessorsBelongToTheCurrentRun) {
    RunRegistry first;
    {
        RunRegistry::Current current(first);
        EXPECT_THROW(BootUp::instance(), std::logic_error);
        EXPECT_THROW(AdId::instance(), std::logic_error);
        EXPECT_EQ(PrivacyPolicy::existing(), nullptr);
        EXPECT_EQ(CtrlEU::INS(), nullptr);
        OrbiCast::setMoreGamesEnable(true);
        EXPECT_TRUE(OrbiCast::moreGamesEnable());
    }
    RunRegistry second;
    RunRegistry::Current current(second);
    EXPECT_FALSE(OrbiCast::moreGamesEnable());  // a new run starts from nothing
    EXPECT_FALSE(OrbiCast::started());
    EXPECT_EQ(OrbiCast::key(), "");
    try {
        AdId::instance();
        FAIL() << "AdId::instance() answered before init()";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Call init method first");
    }
}

}  // namespace
}  // namespace lullen::game
