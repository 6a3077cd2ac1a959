#pragma once
// A fixture that runs the game on the real document and library with a manual clock, in its own
// temporary folders, with the consent server unreachable (so the consent defaults apply).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "game/game_time.h"
#include "game/shell/Mainclass.h"

namespace lullen::game {

class ShellAppTest : public ::testing::Test {
protected:
    void TearDown() override {
        app_.reset();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    /// Starts the game on level `startLevel`, or at its boot with 0; `adjust` may change the options first.
    void start(int startLevel, const std::function<void(Options&)>& adjust = {}) {
        if (dir_.empty()) {
            dir_ = std::filesystem::temp_directory_path() /
                   ("lullen-shell-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
            std::filesystem::create_directories(dir_);
        }
        Options o;
        o.dataDir = (dir_ / "data").string();
        o.documentsDir = (dir_ / "docs").string();
        o.homeDir = dir_.string();
        o.consentBase = "http://127.0.0.1:9/";  // nothing listens
        o.startLevel = startLevel;
        if (adjust) adjust(o);
        app_ = std::make_unique<GameApp>(o, std::make_unique<engine::ManualClock>());
        host_ = dynamic_cast<Mainclass*>(app_->document());
        ASSERT_NE(host_, nullptr);
    }
    /// Game time passes in frame-sized steps, network answers delivered between them.
    void wait(double ms) { test_support::runGame(*app_, ms); }
    template <class F>
    void waitFor(F done, double limitMs) {
        ASSERT_TRUE(test_support::runGameUntil(*app_, done, limitMs)) << "timed out";
    }
    engine::Runtime& rt() { return app_->runtime(); }

    std::filesystem::path dir_;
    std::unique_ptr<GameApp> app_;
    Mainclass* host_ = nullptr;
};

}  // namespace lullen::game
