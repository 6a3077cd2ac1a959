// A promotion world for tests: temporary folders, the local services on loopback and a game app on one
// manual clock. The app shows the demo scene, so the client is started by the test itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/display/PathLookup.h"
#include "engine/runtime/Runtime.h"
#include "game/orbicast/MoreGamesApp.h"
#include "game/orbicast/OrbiCast.h"
#include "game/parentgate/CheckOnShow.h"
#include "game/parentgate/GrownUpCheck.h"
#include "game/parentgate/RunLinks.h"
#include "game/run/GameApp.h"
#include "platform/net/HttpClientHooks.h"
#include "services/LocalServices.h"

namespace lullen::test_support {

class PromoWorld : public ::testing::Test {
protected:
    static constexpr const char* kKey = "5f0c9a1e7b3d4c2a8e6f1b0d9c7a3e21";

    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() / ("lullen-promo-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "promo");
        std::filesystem::copy_file(LULLEN_SOURCE_DIR "/services/data/promo/games.json", dir_ / "promo/games.json");
        options_ = services::ServicesOptions::withData(LULLEN_SOURCE_DIR "/services/data");
        options_.promoDir = dir_ / "promo";
    }
    void TearDown() override {
        scope_.cancelAll();
        app_.reset();
        if (services_) services_->stop();
        services_.reset();
        std::filesystem::remove_all(dir_);
    }

    /// Writes a file into the promotion service's folder (answer overrides such as auth.json).
    void servePromoFile(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / "promo" / name) << text;
    }

    /// The next startApp() starts the services again, reading the promotion folder anew.
    void restartServices() {
        app_.reset();
        if (services_) services_->stop();
        services_.reset();
    }

    /// Starts the services (once) and a fresh app on the same folders; the previous app ends first.
    /// `privateFolder` names the game's own storage folder; games of one device share documents and home.
    void startApp(const std::string& gameKey = kKey, const std::string& privateFolder = "data") {
        app_.reset();
        if (!services_) {
            services_ = std::make_unique<services::LocalServices>(
                options_, [this] { return app_ ? app_->runtime().clock().nowMs() : std::int64_t{0}; });
            std::string why;
            ASSERT_TRUE(services_->start(&why)) << why;
        }
        game::Options o;
        o.scene = "DemoScene";
        o.headless = true;
        o.gameKey = gameKey;
        o.dataDir = (dir_ / privateFolder).string();
        o.documentsDir = (dir_ / "documents").string();
        o.homeDir = (dir_ / "home").string();
        o.promoBase = services_->promoBase();
        app_ = std::make_unique<game::GameApp>(o, std::make_unique<engine::ManualClock>());
        services_->attach(app_->http());
    }

    /// Starts the client as the preloader does.
    void startClient(int bannerVersion = 2, int bannerAlign = 0) {
        game::OrbiCast::init(app_->context(), app_->options().gameKey, bannerVersion, bannerAlign);
        game::OrbiCast::initByEvent();
    }

    void wait(double ms) {
        auto& rt = app_->runtime();
        double end = rt.clock().now() + ms;
        while (rt.clock().now() < end) {
            rt.advance(std::min(rt.frameInterval(), end - rt.clock().now()));
            platform::HttpClientHooks::settle(app_->http());
            app_->http().poll();
        }
    }
    template <class F>
    bool waitFor(F done, double limitMs) {
        double end = app_->runtime().clock().now() + limitMs;
        while (!done() && app_->runtime().clock().now() < end) wait(app_->runtime().frameInterval());
        return done();
    }
    std::size_t requests(const std::string& text) const { return services_->countRequestsContaining(text); }
    engine::Stage& stage() { return app_->runtime().stage(); }
    /// The addresses the run's opener handed on (recorded: the test app is headless).
    const std::vector<std::string>& opened() { return game::runUrlOpener(app_->context()).opened(); }
    /// Types the answer of the grown-ups' check on show on its keys, then OK, as a grown-up would; false when
    /// no check shows.
    bool solveGate() {
        auto* check = game::checkOnShow(app_->registry());
        if (!check) return false;
        auto tap = [&](const std::string& path) {
            auto part = engine::findByPath(*check->clip(), path);
            if (!part) return;
            auto at = part->getBounds(&stage()).center();
            stage().pointerDown(at.x, at.y);
            stage().pointerUp(at.x, at.y);
        };
        for (char d : std::to_string(check->answer())) tap("key." + std::string(1, d));
        tap("ok");
        wait(100);
        return true;
    }
    game::MoreGamesApp& window() { return *game::OrbiCast::moreGames(); }

    std::filesystem::path dir_;
    services::ServicesOptions options_;
    std::unique_ptr<services::LocalServices> services_;
    std::unique_ptr<game::GameApp> app_;
    engine::Scope scope_;  ///< the test's own listeners
};

}  // namespace lullen::test_support
