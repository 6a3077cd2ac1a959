// The game's audio output opens once its first frame is shown: until then the boot and the menu play by
// the record alone, and what plays by the record is heard from the moment the output opens.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"
#include "game/shell/SoundManager.h"
#include "game/shell_app_world.h"

namespace lullen::game {
namespace {

using AudioStart = ShellAppTest;

TEST_F(AudioStart, TheMenuMusicAskedForBeforeTheFirstFrameIsHeardOnceItIsShown) {
    start(0);
    const auto& mixer = host_->sound().mixer();
    EXPECT_TRUE(mixer.outputPending());
    // No frame is shown here: the game reaches its menu and starts the music by the record only.
    waitFor([&] { return mixer.isPlaying(SoundManager::kMusic); }, 15000);
    EXPECT_TRUE(mixer.outputPending());
    EXPECT_FALSE(Mix_PlayingMusic());

    rt().frameShown();
    EXPECT_TRUE(mixer.live()) << "dummy output did not open";
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), static_cast<int>(host_->sound().sou * MIX_MAX_VOLUME + 0.5));
    EXPECT_EQ(mixer.startedCount(SoundManager::kMusic), 1);
}

}  // namespace
}  // namespace lullen::game
