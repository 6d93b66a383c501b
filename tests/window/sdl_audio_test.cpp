/*
 * Plays sounds through the framework's AudioManager and checks what arrives at the SDL mixer.
 * SetUp opens the backend, hands it to the engine's AudioSystem and then creates the manager. The
 * tests call the manager and read the backend's counters, which tell a sound that was started from
 * one that was merely requested.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/window/sdl_audio_backend.h"
#include "framework/audio/audio_manager.h"
#include "tests/support/test_world.h"

namespace Testing {
namespace {

// The mixer on SDL's dummy driver: it mixes without a sound card, so what the
// backend started can be read back from its own counters and channels.
class SdlAudioTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The driver has to be in the environment before Open, because SDL reads it when its audio
    // starts.
    auto backend = std::make_unique<Engine::SdlAudioBackend>();
    std::string error;
    ASSERT_TRUE(backend->Open(error)) << error;
    // Ownership passes to the AudioSystem on the next line; this plain pointer is kept for reading
    // the counters.
    audio = backend.get();
    Engine::AudioSystem::Current().SetBackend(std::move(backend));
    manager = world->CreateObject("AudioManager")->AddComponent<ZembraFramework::AudioManager>();
    Step();
  }
  Engine::SdlAudioBackend* audio = nullptr;
  ZembraFramework::AudioManager* manager = nullptr;
};

TEST_F(SdlAudioTest, ClickPlaysOnceThroughTheMixer) {
  manager->PlayOneShot("Audio/Click");
  EXPECT_EQ(audio->Stats().startsByClip.at("Audio/Click"), 1);
  EXPECT_EQ(audio->Stats().oneShots, 1);
  EXPECT_EQ(audio->Stats().voicesStarted, 1);
  Step();
  EXPECT_EQ(audio->Stats().voicesStarted, 1) << "frames do not replay it";
}

TEST_F(SdlAudioTest, LoopingMusicKeepsPlayingUntilSwitchedOff) {
  manager->PlayBGM("Audio/Bg", true);
  Engine::AudioSource* music = manager->_audioBackground.Get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(audio->Stats().startsByClip.at("Audio/Bg"), 1);
  Step(3);
  EXPECT_TRUE(music->IsPlaying()) << "a looping clip holds its mixer channel";
  manager->SetSwitchBGMAudio(false);
  Step();
  EXPECT_FALSE(music->IsPlaying()) << "switched off, the music stops";
  manager->SetSwitchBGMAudio(true);
  // The count is already 2 with no frame in between, so the restart happens within the switch call
  // itself.
  EXPECT_EQ(audio->Stats().startsByClip.at("Audio/Bg"), 2) << "switched on, it starts again from the beginning";
}

TEST_F(SdlAudioTest, MutedEffectsNeverReachTheMixer) {
  manager->SetSwitchEffectAudio(false);
  manager->PlayOneShot("Audio/Click");
  manager->Play("Audio/Click");
  // Both ways of playing an effect are tried, and a single voice from either would show here.
  EXPECT_EQ(audio->Stats().voicesStarted, 0);
}

}  // namespace
}  // namespace Testing
