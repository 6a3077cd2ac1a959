// A whole consent world for tests: runtime on a manual clock, the real symbol library, a key-value
// database in a temporary folder, the local services on loopback and the game's HTTP client.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "engine/library/SymbolDef.h"
#include "engine/runtime/Runtime.h"
#include "game/privacy/BootUp.h"
#include "game/privacy/ConsentDebug.h"
#include "game/privacy/ConsentDisplay.h"
#include "game/privacy/ConsentStores.h"
#include "game/privacy/ConsentTable.h"
#include "game/privacy/CtrlEU.h"
#include "game/privacy/PrivacyPolicy.h"
#include "game/run/GameContext.h"
#include "game/run/RunRegistry.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpClientHooks.h"
#include "platform/storage/KeyValueDatabase.h"
#include "services/LocalServices.h"

namespace lullen::game::testing {

/// One run of the consent code against the local services.
class ConsentWorld : public ::testing::Test {
protected:
    std::filesystem::path dir;
    services::ServicesOptions serviceOptions = services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data");
    Options options;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<platform::KeyValueDatabase> db;
    std::unique_ptr<services::LocalServices> services;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<GameContext> ctx;
    std::shared_ptr<engine::MovieClip> doc, bar;
    std::shared_ptr<BootUp> gate;
    engine::Scope scope;
    std::vector<std::string> log;
    int acquired = 0;
    std::unique_ptr<RunRegistry> registry;
    std::unique_ptr<RunRegistry::Current> currentRun;

    /// Ends the run's class-wide objects (newest first), so that what follows starts from nothing as a new app
    /// run does; the registry itself stays, as the context refers to it.
    void newRun() {
        if (registry) {
            registry->clear();
            return;
        }
        registry = std::make_unique<RunRegistry>();
        currentRun = std::make_unique<RunRegistry::Current>(*registry);
    }

    void SetUp() override {
        newRun();
        log.clear();
        acquired = 0;
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("lullen-consent-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        db = std::make_unique<platform::KeyValueDatabase>(dir / "lullen.db");
    }

    void TearDown() override {
        registry->clear();
        gate.reset();
        doc.reset();
        bar.reset();
        scope.cancelAll();
        rt.reset();
        http.reset();
        if (services) services->stop();
        services.reset();
        db.reset();
        currentRun.reset();
        registry.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    /// Serves `file` (below services/data/consent) as the popup script.
    void serve(const std::string& file) {
        serviceOptions.popupScript = std::filesystem::path(LULLEN_SOURCE_DIR "/services/data/consent") / file;
    }
    /// Serves a script text.
    void serveText(const std::string& script) {
        const auto path = dir / "script.txt";
        std::ofstream(path) << script;
        serviceOptions.popupScript = path;
    }
    /// Stores a consent table as an earlier run left it.
    void storeTable(const std::vector<std::pair<std::string, ConsentValue>>& values) {
        ConsentTable t;
        for (const auto& [n, v] : values) t.setVal(n, v);
        KeyValueConsentStore(*db).set(kStoreEntryTable, t.toStoredText());
    }

    /// Stores `file` (below services/data/consent) as the script an earlier run kept.
    void storeScript(const std::string& file) {
        std::ifstream in(std::filesystem::path(LULLEN_SOURCE_DIR "/services/data/consent") / file);
        KeyValueConsentStore(*db).set(kStoreEntryScript, std::string(std::istreambuf_iterator<char>(in), {}));
    }

    /// Starts the runtime, services and client, and a document with its preloader bar.
    void startWorld() {
        setConsentDebugSink([this](const std::string& l) { log.push_back(l); });
        rt =
            std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(), LULLEN_SOURCE_DIR "/assets/art");
        rt->library().loadFolder(LULLEN_SOURCE_DIR "/assets/library");
        engine::SymbolDef barDef;
        barDef.className = "TestBarContent";
        barDef.totalFrames = 2;
        rt->library().add(barDef);
        auto* r = rt.get();
        services = std::make_unique<services::LocalServices>(serviceOptions, [r] { return r->clock().nowMs(); });
        std::string error;
        ASSERT_TRUE(services->start(&error)) << error;
        http = std::make_unique<platform::HttpClient>([r] { return r->clock().nowMs(); });
        services->attach(*http);
        rt->addPoller([this] { http->poll(); }, scope);
        options.consentBase = services->consentBase();
        options.privacyPageUrl = services->privacyPageUrl();
        platform::DeviceOptions dev;
        dev.platformVersion = "LNX 6.1-test";
        dev.screen = platform::ScreenSize{1280, 768, 96};
        ctx.reset(new GameContext{*registry, *rt, options, platform::Folders(dir, dir, dir), *db, *http,
                                  platform::detectDeviceFacts(dev), LULLEN_SOURCE_DIR "/assets", dir});
        doc = std::make_shared<engine::MovieClip>();
        doc->setName("root");
        bar = rt->library().create("TestBarContent");
        bar->setName("bar_content");
        bar->gotoAndStop(2);
        doc->addChild(bar);
        rt->stage().addChild(doc);
    }

    /// Creates the gate and adds it to the document, as the boot frame does.
    void bootGate() {
        gate = BootUp::init(*ctx);
        gate->addEventListener(
            BootUp::CONSENT_ACQUIRE, [this](engine::Event&) { ++acquired; }, scope);
        doc->addChild(gate);
    }

    /// One frame: the network settles, then one frame interval of game time passes.
    void frame() {
        platform::HttpClientHooks::settle(*http);
        rt->advance(rt->frameInterval());
    }
    /// Runs frames until `done` holds or `limit` frames have run; returns the frames run.
    template <class F>
    int framesUntil(F done, int limit = 400) {
        int n = 0;
        while (!done() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    /// Lets the network and `n` frames pass.
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    PrivacyPolicy& pp() {
        if (!PrivacyPolicy::existing()) throw std::runtime_error("the privacy manager has not started");
        return *PrivacyPolicy::existing();
    }
    /// Whether the manager has started and popups are open.
    bool popupsOpen() {
        auto* m = PrivacyPolicy::existing();
        return m && m->controller() && m->controller()->popupsOpen();
    }
    std::string value(const char* name) { return toText(pp().getGlobalValue(name)); }
    bool logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    /// The table as the database keeps it.
    ConsentTable::Entries storedTable() {
        auto text = KeyValueConsentStore(*db).get(kStoreEntryTable);
        if (!text) return {};
        return ConsentTable::parseStoredText(*text).value_or(ConsentTable::Entries{});
    }
    /// Presses the stage at the centre of `o`.
    void pressOn(const engine::DisplayObject& o) {
        const engine::Rect b = o.getBounds(nullptr);
        rt->stage().pointerDown(b.x + b.width / 2, b.y + b.height / 2);
        rt->stage().pointerUp(b.x + b.width / 2, b.y + b.height / 2);
    }
    std::size_t scriptRequests() { return services->countRequestsContaining("application_id="); }
};

/// A controller over the real display and library, on a memory store, in a started world.
class ConsentDisplayWorld : public ConsentWorld {
protected:
    void SetUp() override {
        ConsentWorld::SetUp();
        startWorld();
        display = std::make_unique<ConsentDisplay>(rt->library(), platform::ScreenSize{}, *registry);
        ctrl = std::make_unique<CtrlEU>(*display, store, consentDebugLog(), false);
        display->attach(*ctrl);
        doc->addChild(display->controllerClip());
    }
    void TearDown() override {
        ctrl.reset();
        display.reset();
        ConsentWorld::TearDown();
    }
    /// Makes an element of `kind` in the popup container, as a popup does.
    template <class T>
    T& make(ScriptObjectKind kind, const char* name) {
        return dynamic_cast<T&>(*display->createElement(kind, name));
    }
    MemoryConsentStore store;
    std::unique_ptr<ConsentDisplay> display;
    std::unique_ptr<CtrlEU> ctrl;
};

}  // namespace lullen::game::testing
