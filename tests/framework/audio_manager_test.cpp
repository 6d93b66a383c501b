/*
 * Drives the audio manager in a simulated world and checks it at three places: the stored
 * preferences, the manager's two audio sources and the records of the headless output. Most tests
 * get the manager from Started(), which runs the framework start-up and one frame, then call it
 * and read the effect at once. Played() and MusicActions() both read the output records, which
 * pile up over a test, so a test that cares only about later sounds clears them first. Preferences
 * outlive the manager, which lets one test play a first run and a following one.
 */
#include "framework/audio/audio_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "engine/storage/preferences.h"
#include "framework/core/gi.h"
#include "tests/support/test_world.h"

namespace ZembraFramework {
namespace {

using Engine::Preferences;
using Action = Engine::HeadlessAudioBackend::Action;

class AudioManagerTest : public Testing::TestWorld {
 protected:
  // The manager as the framework start-up makes it, after its first frame.
  AudioManager& Started() {
    // Init makes the manager and the Step gives it its first frame; the tests read volumes and
    // switches only after both.
    GI::Init();
    Step();
    return *AudioManager::Instance();
  }
  Engine::HeadlessAudioBackend& Output() { return *Engine::AudioSystem::Current().Headless(); }
  std::vector<std::string> Played() { return Output().PlayedClips(); }
  // Keeps only the records of the clip "Audio/Bg", in the order they happened, so effects played
  // in the same test don't disturb the comparison.
  std::vector<Action> MusicActions() {
    std::vector<Action> actions;
    for (const auto& r : Output().Records())
      if (r.clip == "Audio/Bg") actions.push_back(r.action);
    return actions;
  }
};

TEST_F(AudioManagerTest, GIInitCreatesThePersistentManagerWithItsTwoPlayers) {
  GI::Init();
  Engine::GameObject* object = world->Find("AudioManager");
  ASSERT_TRUE(object);
  AudioManager* manager = AudioManager::Instance();
  ASSERT_EQ(manager, object->GetComponent<AudioManager>());
  EXPECT_EQ(GI::Audio(), manager);
  EXPECT_EQ(GI::AudioMgr(), manager);
  EXPECT_TRUE(object->GetScene()->IsPersistent());
  ASSERT_TRUE(manager->_audioBackground && manager->_audioDialog);
  // Only the music source starts by itself when enabled. Switching music on enables this source,
  // and the tests below expect that to start the chosen music.
  EXPECT_TRUE(manager->_audioBackground->playOnEnable);
  EXPECT_FALSE(manager->_audioDialog->playOnEnable);

  // A second one stays unregistered and inert.
  GI::Init();
  Step();
  EXPECT_EQ(AudioManager::Instance(), manager);
  // Two managers but still two audio sources: the second manager has added no players of its own.
  EXPECT_EQ(world->FindAll<AudioManager>().size(), 2u);
  EXPECT_EQ(world->FindAll<Engine::AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, FirstRunStoresVolumesOfPointEightLaterRunsReadThem) {
  AudioManager& first = Started();
  // Preference keys are stored data, so the literals here have to match the manager's letter for
  // letter, spelling included.
  EXPECT_EQ(Preferences::GetInt("AudioManagerFirstLauch"), 1);
  EXPECT_EQ(Preferences::GetFloat("zb_bgmVolumeKey"), 0.8f);
  EXPECT_EQ(Preferences::GetFloat("zb_effectVolumeKey"), 0.8f);
  EXPECT_EQ(first.VolumeBGM(), 0.8f);
  EXPECT_EQ(first._audioBackground->Volume(), 0.8f);
  EXPECT_TRUE(first.SwitchBGMAudio());
  EXPECT_TRUE(first.SwitchEffectAudio());

  // The next run keeps the stored values, switches included.
  Preferences::SetFloat("zb_bgmVolumeKey", 0.3f);
  // Deliberately above the range, to show that values read at start-up are clamped just as those
  // passed to a setter are. The 0.3 above lies inside the range and must come back unchanged.
  Preferences::SetFloat("zb_effectVolumeKey", 1.5f);
  Preferences::SetInt("zb_switchBGMKey", 1);
  Preferences::SetInt("zb_SwitchEffectAudioKey", 1);
  Restart();
  // A fresh process would start with no manager; stand in for it with a fresh object.
  Engine::GameObject* object = world->CreateObject("AudioManager");
  object->AddComponent<AudioManager>();
  AudioManager* later = object->GetComponent<AudioManager>();
  // No frame has run yet, so the component registers itself while it is being added. The values
  // are checked only after the Step below.
  ASSERT_EQ(AudioManager::Instance(), later);
  Step();
  EXPECT_EQ(later->VolumeBGM(), 0.3f);
  EXPECT_EQ(later->VolumeEffect(), 1.0f);
  EXPECT_EQ(Preferences::GetFloat("zb_effectVolumeKey"), 1.0f) << "clamped and stored again";
  EXPECT_FALSE(later->SwitchBGMAudio());
  EXPECT_FALSE(later->SwitchEffectAudio());
  EXPECT_FALSE(later->_audioBackground->IsEnabled());
}

TEST_F(AudioManagerTest, VolumesAreClampedAndStored) {
  AudioManager& manager = Started();
  struct Case {
    // The flag picks the setter, getter and key to test; `set` goes in and `stored` is expected
    // from both the getter and the preferences.
    const char* name;
    bool music;
    float set;
    float stored;
  };
  const std::vector<Case> cases = {
      {"music above 1", true, 1.7f, 1.0f},
      {"music inside", true, 0.25f, 0.25f},
      {"effects below 0", false, -0.2f, 0.0f},
      {"effects inside", false, 0.5f, 0.5f},
  };
  // All cases share one manager, so each leaves its volume behind for what follows. Music is also
  // checked on its source, because a change must reach music that is already playing.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.music) {
      manager.SetVolumeBGM(c.set);
      EXPECT_EQ(manager.VolumeBGM(), c.stored);
      EXPECT_EQ(manager._audioBackground->Volume(), c.stored);
      EXPECT_EQ(Preferences::GetFloat("zb_bgmVolumeKey"), c.stored);
    } else {
      manager.SetVolumeEffect(c.set);
      EXPECT_EQ(manager.VolumeEffect(), c.stored);
      EXPECT_EQ(Preferences::GetFloat("zb_effectVolumeKey"), c.stored);
    }
  }
  // Relies on the last effects case having left the volume at 0.5; reordering the table changes
  // the expected number.
  manager.PlayOneShot("Audio/Click");
  EXPECT_EQ(Output().Records().back().volume, 0.5f) << "effects take their volume at play";
}

TEST_F(AudioManagerTest, SwitchesAreStoredAsZeroForOnAndOneForOff) {
  AudioManager& manager = Started();
  manager.SetSwitchBGMAudio(false);
  manager.SetSwitchEffectAudio(false);
  // The default of -1 tells a missing key from a stored 0, which matters below where 0 is the
  // value expected for "on".
  EXPECT_EQ(Preferences::GetInt("zb_switchBGMKey", -1), 1);
  EXPECT_EQ(Preferences::GetInt("zb_SwitchEffectAudioKey", -1), 1);
  EXPECT_FALSE(manager._audioBackground->IsEnabled());
  manager.SetSwitchBGMAudio(true);
  manager.SetSwitchEffectAudio(true);
  EXPECT_EQ(Preferences::GetInt("zb_switchBGMKey", -1), 0);
  EXPECT_EQ(Preferences::GetInt("zb_SwitchEffectAudioKey", -1), 0);
  EXPECT_TRUE(manager._audioBackground->IsEnabled());
}

TEST_F(AudioManagerTest, MusicByPathIgnoresTheLastPathAndMissingMusicIsLoggedOnce) {
  AudioManager& manager = Started();
  manager.PlayBGM("Audio/Bg", true);
  manager.PlayBGM("Audio/Bg", true);
  // A second Play or a Stop in this list would mean that the repeated request had restarted the
  // music.
  EXPECT_EQ(MusicActions(), std::vector<Action>{Action::Play});
  EXPECT_TRUE(manager._audioBackground->IsPlaying());
  EXPECT_TRUE(manager._audioBackground->Loop());

  // The path is remembered even though no clip is found. The second call therefore counts as a
  // repeat and returns before the lookup, which is why one message is logged and not two.
  manager.PlayBGM("Audio/NoSuchMusic", true);
  manager.PlayBGM("Audio/NoSuchMusic", true);
  EXPECT_EQ(log.Count("音效[Audio/NoSuchMusic]未找到，请检测"), 1u);
  EXPECT_EQ(manager.lastBGMPath, "Audio/NoSuchMusic");
  EXPECT_TRUE(manager._audioBackground->IsPlaying()) << "the old music goes on";
  // An empty path is dropped before it can replace the remembered one.
  manager.PlayBGM("", true);
  EXPECT_EQ(manager.lastBGMPath, "Audio/NoSuchMusic");
}

TEST_F(AudioManagerTest, MusicChosenWhileOffStartsWhenSwitchedOn) {
  AudioManager& manager = Started();
  manager.SetSwitchBGMAudio(false);
  manager.PlayBGM("Audio/Bg", true);
  // While music is off the request is kept but nothing reaches the output; switching on then plays
  // it without another PlayBGM.
  EXPECT_TRUE(Played().empty());
  manager.SetSwitchBGMAudio(true);
  EXPECT_EQ(Played(), std::vector<std::string>{"Audio/Bg"});

  // The settings panel's way back after a stop: the same path is ignored, the switch restarts it.
  manager.StopBGM();
  manager.SetSwitchBGMAudio(false);
  manager.SetSwitchBGMAudio(true);
  // The path is still the last one, so this call adds no fourth action; the second Play in the
  // list comes from the switch alone.
  manager.PlayBGM("Audio/Bg", true);
  EXPECT_EQ(MusicActions(), (std::vector<Action>{Action::Play, Action::Stop, Action::Play}));
}

TEST_F(AudioManagerTest, PauseStopAndRestartControlTheMusic) {
  AudioManager& manager = Started();
  manager.PlayBGM("Audio/Bg", true);
  manager.PauseBGM();
  EXPECT_TRUE(manager._audioBackground->IsPaused());
  manager.RestartBGM();
  EXPECT_TRUE(manager._audioBackground->IsPlaying());
  manager.StopBGM();
  EXPECT_FALSE(manager._audioBackground->IsPlaying());
  manager.SetSwitchBGMAudio(false);
  // RestartBGM respects the switch: with music off it leaves the source silent, although a clip
  // has been chosen.
  manager.RestartBGM();
  EXPECT_FALSE(manager._audioBackground->IsPlaying()) << "music off: no restart";
}

TEST_F(AudioManagerTest, EffectsReplaceOrOverlayAndMissingOnesAreLogged) {
  AudioManager& manager = Started();
  manager.PlayOneShot("Audio/Coins");
  manager.PlayOneShot("Audio/Click");
  manager.Play("Audio/Win");
  manager.Play("Audio/Die");
  EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/Coins", "Audio/Click", "Audio/Win", "Audio/Die"}));
  size_t voices = 0;
  // The comparison adds 1 for each voice of the manager and 0 for others. Four sounds were
  // started, but Die took the place of Win, leaving Coins, Click and Die.
  for (const auto& [id, v] : Output().Voices()) voices += v.request.source == "AudioManager";
  EXPECT_EQ(voices, 3u) << "two one-shots overlay; the second Play replaced the first";

  struct Case {
    const char* name;
    std::function<void()> play;
    const char* logged;
  };
  // A path and a clip pointer fail with different messages, because a null clip has no path to
  // name. The lambdas hold the manager by reference and run only inside this test.
  const std::vector<Case> cases = {
      {"Play path", [&] { manager.Play("Audio/Nope"); }, "音效[Audio/Nope]未找到，请检测"},
      {"PlayOneShot path", [&] { manager.PlayOneShot("Audio/Nope"); }, "音效[Audio/Nope]未找到，请检测"},
      {"Play clip", [&] { manager.Play(Engine::AudioClipPtr{}); }, "音效_clip为 null，请检测"},
      {"PlayOneShot clip", [&] { manager.PlayOneShot(Engine::AudioClipPtr{}); }, "音效_clip为 null，请检测"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases in a row expect the same text, so without clearing, an old line could pass for a
    // new one.
    log.Clear();
    c.play();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, c.logged);
  }

  // Effects off: silence, and no complaint about missing sounds.
  manager.SetSwitchEffectAudio(false);
  log.Clear();
  // Played() would otherwise still return the four sounds from the start of the test.
  Output().ClearRecords();
  // The switch is tested before the clip is looked up or compared with null, so a missing sound
  // gives no error while effects are off.
  manager.PlayOneShot("Audio/Nope");
  manager.Play("Audio/Click");
  manager.Play(Engine::AudioClipPtr{});
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(Played().empty());
}

TEST_F(AudioManagerTest, TheLoadingSceneOnAFreshDataFolderStoresTheFirstRunKeys) {
  // The bootstrap object alone, as the SDK creates it from the game's loading scene.
  assets.Write("Scenes/Bootstrap.scene",
               R"({"objects": [{"name": "GameLoader", "components": [{"type": "GameLoader"}]}]})");
  // No call to GI::Init here: loading the scene and running one frame must be enough to bring up
  // the manager and store its defaults.
  world->LoadSceneNow("Bootstrap");
  Step();
  EXPECT_EQ(Preferences::GetInt("AudioManagerFirstLauch"), 1);
  EXPECT_EQ(Preferences::GetFloat("zb_bgmVolumeKey"), 0.8f);
  EXPECT_EQ(Preferences::GetFloat("zb_effectVolumeKey"), 0.8f);
}

}  // namespace
}  // namespace ZembraFramework
