// The game's audio output opens once its first frame is shown: until then the boot and the menu play by
// the record alone, and what plays by the record is heard from the moment the output opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "game/run/GameApp.h"
#include "game/shell/Mainclass.h"
#include "game/shell/SoundManager.h"

namespace lullen::game {
namespace {

TEST(AudioStart, TheMenuMusicAskedForBeforeTheFirstFrameIsHeardOnceItIsShown) {
    const auto dir = std::filesystem::temp_directory_path() / ("lullen-audio-start-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        Options o;
        o.dataDir = (dir / "data").string();
        o.documentsDir = (dir / "docs").string();
        o.homeDir = dir.string();
        o.consentBase = "http://127.0.0.1:9/";  // nothing listens: the consent defaults apply
        GameApp app(o, std::make_unique<engine::ManualClock>());
        auto* main = dynamic_cast<Mainclass*>(app.document());
        ASSERT_NE(main, nullptr);
        const auto& mixer = main->sound().mixer();
        auto& rt = app.runtime();
        EXPECT_TRUE(mixer.outputPending());
        // No frame is shown here: the game reaches its menu and starts the music by the record only.
        for (int ms = 0; ms < 15000 && !mixer.isPlaying(SoundManager::kMusic); ms += 100) rt.advance(100);
        ASSERT_TRUE(mixer.isPlaying(SoundManager::kMusic)) << "the menu's music did not start";
        EXPECT_TRUE(mixer.outputPending());
        EXPECT_FALSE(Mix_PlayingMusic());

        rt.frameShown();
        EXPECT_TRUE(mixer.live()) << "dummy output did not open";
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(main->sound().sou * MIX_MAX_VOLUME + 0.5));
        EXPECT_EQ(mixer.startedCount(SoundManager::kMusic), 1);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace lullen::game
