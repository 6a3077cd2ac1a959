// The device bridge over the run's native extensions: its singleton errors, the calls it makes, the status
// messages it turns into events, and the stand-in extension behind it.
#include <gtest/gtest.h>

#include "../platform/temp_folder.h"
#include "game/orbicast/extension/OrbicastExtension.h"
#include "game/run/RunRegistry.h"
#include "platform/extension/PromoExtensionStandIn.h"

using namespace lullen;
using lullen::game::extension::Orbicast;
using lullen::game::extension::PackageManagerEvent;

namespace {

// An extension that can send any status message and fail the calls the bridge can do without.
class ScriptedExtension final : public platform::NativeExtensionContext {
public:
    // Keeps an answer of false apart from a failed call: isSupported succeeds with false, and
    // every other name fails.
    platform::Outcome<nlohmann::json> call(const std::string& name, const nlohmann::json&) override {
        if (name == "isSupported") return platform::Outcome<nlohmann::json>::success(false);
        return platform::Outcome<nlohmann::json>::failure("not here");
    }
    void send(const std::string& code, const std::string& text) { sendStatus(code, text); }
};

// Gives each test its own run, database folder and set of extensions. The order of the members
// matters: they are destroyed from the last to the first, so the extensions go before the database
// they point to, and the database before its folder.
class Bridge : public ::testing::Test {
protected:
    // The run has to exist before usePlatform(), because the platform is remembered per run. The
    // factory captures a plain pointer to the database, which the fixture keeps alive.
    void SetUp() override {
        newRun();
        db_ = platform::KeyValueDatabase::openInFolder(tmp_.path());
        auto* db = db_.get();
        extensions_.provide(platform::PromoExtensionStandIn::kId,
                            [db] { return std::make_shared<platform::PromoExtensionStandIn>(*db); });
        Orbicast::usePlatform(&extensions_);
    }
    // current_ was built on *registry_, so it has to go first.
    void TearDown() override {
        current_.reset();
        registry_.reset();
    }
    // A fresh run: the bridge and its platform are forgotten.
    void newRun() {
        // Released before registry_ is replaced, since the assignment below destroys the registry
        // it refers to.
        current_.reset();
        registry_ = std::make_unique<game::RunRegistry>();
        current_ = std::make_unique<game::RunRegistry::Current>(*registry_);
    }
    std::unique_ptr<game::RunRegistry> registry_;
    std::unique_ptr<game::RunRegistry::Current> current_;
    test_support::TempFolder tmp_;
    std::unique_ptr<platform::KeyValueDatabase> db_;
    platform::NativeExtensions extensions_;
    engine::Scope scope_;
};

TEST_F(Bridge, SingletonErrors) {
    try {
        Orbicast direct;
        // Reached only if the constructor did not throw. FAIL() also ends the test there.
        FAIL() << "direct construction worked";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "The singleton has already been created. Use Orbicast.service to access the functionality");
    }
    // The unavailable extension is a separate error with its own type, runtime_error instead of
    // logic_error.
    extensions_.setUnavailable(true);
    try {
        Orbicast::service();
        FAIL() << "opened an unavailable extension";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The native extension context could not be created");
    }
    extensions_.setUnavailable(false);
    // The failed attempt above must leave nothing behind that blocks a later one in the same run.
    EXPECT_NO_THROW(Orbicast::init());
}

TEST_F(Bridge, AnswersFromTheStandIn) {
    auto& b = Orbicast::service();
    EXPECT_TRUE(Orbicast::isSupported());
    EXPECT_EQ(b.version(), "1.0.119");
    EXPECT_EQ(b.nativeVersion(), "1.0.119");
    EXPECT_EQ(b.implementation(), "lullen-desktop");
    std::string id = b.uniqueId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_THROW(b.uniqueId("advertising"), std::runtime_error);
    // The identifier stays the same for this install, across bridges and runs.
    b.dispose();
    // The new run has forgotten the platform, so it is set again below. The extensions and the
    // database stay the same objects, which is how the identifier can survive.
    newRun();
    Orbicast::usePlatform(&extensions_);
    EXPECT_EQ(Orbicast::service().uniqueId(), id);
}

TEST_F(Bridge, FailedCallsGiveTheDefaults) {
    extensions_.provide(Orbicast::EXT_CONTEXT_ID, [] { return std::make_shared<ScriptedExtension>(); });
    auto& b = Orbicast::service();
    EXPECT_FALSE(Orbicast::isSupported());
    // The call fails, so the bridge gives its own default. The false from isSupported() above was
    // a real answer.
    EXPECT_EQ(b.nativeVersion(), "0");
    EXPECT_EQ(b.implementation(), "unknown");
    // An identifier has no usable default, so here the failure reaches the caller.
    EXPECT_THROW(b.uniqueId(), std::runtime_error);
}

TEST_F(Bridge, PackageRemovalsArriveOnlyAfterSubscribing) {
    auto& b = Orbicast::service();
    // opened() gives the context that service() has just opened, so the test drives the same
    // object the bridge listens to.
    auto ext = std::dynamic_pointer_cast<platform::PromoExtensionStandIn>(extensions_.opened(Orbicast::EXT_CONTEXT_ID));
    ASSERT_TRUE(ext);
    std::vector<std::string> removed;
    ext->reportPackageRemoved("com.early.game");
    extensions_.poll();
    // Subscribing on the bridge is what makes the extension listen for removals. The handler reads
    // the name from a clone, so the copy has to carry it too.
    b.addEventListener(
        PackageManagerEvent::PACKAGE_REMOVED,
        [&](engine::Event& e) { removed.push_back(static_cast<PackageManagerEvent&>(e).clone().packageName); }, scope_);
    EXPECT_TRUE(ext->listensForRemovals());
    ext->reportPackageRemoved("com.quillora.puppybath");
    EXPECT_TRUE(removed.empty());  // delivered from the next poll
    extensions_.poll();
    // The exact list also shows that the early removal is not delivered afterwards.
    EXPECT_EQ(removed, std::vector<std::string>{"com.quillora.puppybath"});
}

TEST_F(Bridge, StatusMessagesBecomeEventsOrAreIgnored) {
    // The test keeps its own reference to the extension, and the factory hands out this same
    // object instead of a new one.
    auto scripted = std::make_shared<ScriptedExtension>();
    extensions_.provide(Orbicast::EXT_CONTEXT_ID, [scripted] { return scripted; });
    auto& b = Orbicast::service();
    std::vector<std::string> seen;
    b.addEventListener(
        Orbicast::ERROR, [&](engine::Event& e) { seen.push_back("error:" + static_cast<engine::TextEvent&>(e).text); },
        scope_);
    b.addEventListener(
        PackageManagerEvent::PACKAGE_REMOVED,
        [&](engine::Event& e) { seen.push_back("removed:" + static_cast<PackageManagerEvent&>(e).packageName); },
        scope_);
    // Five messages give two events: the text that is not JSON, the package name that is a number
    // and the unknown code are dropped without stopping the messages after them.
    scripted->send("extension:error", "disk full");
    scripted->send("packagemanager:packageremoved", "not json");
    scripted->send("packagemanager:packageremoved", R"({"packageName":7})");
    scripted->send("packagemanager:packageremoved", R"({"packageName":"a.b"})");
    scripted->send("something:else", "x");
    // Delivers the waiting messages in the order they were sent, which the comparison below relies
    // on.
    extensions_.poll();
    EXPECT_EQ(seen, (std::vector<std::string>{"error:disk full", "removed:a.b"}));
}

}  // namespace
