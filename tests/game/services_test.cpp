/*
 * Covers three services around a level: grading the device into a quality tier, watching for a
 * lost connection, and the switches for music, sound and vibration. The first two are driven by
 * overwriting the engine's shared device facts, so their fixtures reset them after each test. The
 * settings tests toggle a switch or store a preference, then compare the stored value, the
 * GameConfig flag and the panel, which have to agree. Sounds are counted from what the audio
 * backend recorded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/ui_events.h"
#include "game/config/game_config.h"
#include "game/level/device_performance_util.h"
#include "game/level/internet_manager.h"
#include "game/settings/setting_panel.h"
#include "tests/game/game_level_test.h"

namespace {

using Testing::GameLevelTest;

class DeviceTier : public Testing::TestWorld {
 protected:
  void TearDown() override {
    // The facts are shared by the whole process, so without this reset a test's made-up hardware
    // would carry over into the next one.
    Engine::Device::Reset();
    TestWorld::TearDown();
  }
};

TEST_F(DeviceTier, VendorCoresAndMemoryPickTheTierAndItsQuality) {
  // The vendor, cores and two memory sizes are the input; the tier and the values after it are
  // what Init must produce.
  struct Case {
    const char* name;
    int vendor, cores, graphicsMB, systemMB;
    DevicePerformanceLevel tier;
    int pixelLights, antiAliasing, vSync;
    Engine::ShadowQuality shadows;
  };
  // One weak point is enough for Low: the 0x8086 vendor, four cores, graphics memory below 2000 or
  // system memory below 4000. High needs both memory limits, 6000 and 8000, so 5999/8000 and
  // 6000/7999 stay at Mid.
  const Case cases[] = {
      {"intel graphics, any memory", 0x8086, 8, 8000, 16000, DevicePerformanceLevel::Low, 2, 0, 0,
       Engine::ShadowQuality::Disable},
      {"four cores", 0x10DE, 4, 8000, 16000, DevicePerformanceLevel::Low, 2, 0, 0, Engine::ShadowQuality::Disable},
      {"8 cores, 6000/7999", 0x10DE, 8, 6000, 7999, DevicePerformanceLevel::Mid, 4, 2, 2,
       Engine::ShadowQuality::HardOnly},
      {"8 cores, 6000/8000", 0x10DE, 8, 6000, 8000, DevicePerformanceLevel::High, 4, 8, 2, Engine::ShadowQuality::All},
      {"little memory", 0x10DE, 8, 1999, 16000, DevicePerformanceLevel::Low, 2, 0, 0, Engine::ShadowQuality::Disable},
      // The edges of each rule.
      {"five cores, the fewest above low", 0x10DE, 5, 8000, 16000, DevicePerformanceLevel::High, 4, 8, 2,
       Engine::ShadowQuality::All},
      {"2000/4000, the least for mid", 0x10DE, 8, 2000, 4000, DevicePerformanceLevel::Mid, 4, 2, 2,
       Engine::ShadowQuality::HardOnly},
      {"2000/3999", 0x10DE, 8, 2000, 3999, DevicePerformanceLevel::Low, 2, 0, 0, Engine::ShadowQuality::Disable},
      {"5999/8000", 0x10DE, 8, 5999, 8000, DevicePerformanceLevel::Mid, 4, 2, 2, Engine::ShadowQuality::HardOnly},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A reference to the live facts: the assignments below take effect for the calls that follow.
    Engine::DeviceFacts& d = Engine::Device::Facts();
    d.graphicsVendorId = c.vendor;
    d.processorCount = c.cores;
    d.graphicsMemoryMB = c.graphicsMB;
    d.systemMemoryMB = c.systemMB;
    EXPECT_EQ(DevicePerformanceUtil::GetDevicePerformanceLevel(), c.tier);
    // Several cases share a tier, so a name logged by an earlier case could satisfy the check if
    // the log were not cleared.
    log.Clear();
    DevicePerformanceUtil::Init();
    EXPECT_TRUE(log.Contains(DevicePerformanceLevelName(c.tier)));
    const Engine::QualityValues& q = Engine::QualitySettings::Current().values;
    EXPECT_EQ(q.pixelLightCount, c.pixelLights);
    EXPECT_EQ(q.antiAliasing, c.antiAliasing);
    EXPECT_EQ(q.vSyncCount, c.vSync);
    EXPECT_EQ(q.shadows, c.shadows);
    EXPECT_EQ(q.softParticles, c.tier == DevicePerformanceLevel::High);
    EXPECT_EQ(q.realtimeReflectionProbes, c.tier != DevicePerformanceLevel::Low);
    EXPECT_EQ(q.billboardsFaceCameraPosition, c.tier != DevicePerformanceLevel::Low);
  }
}

TEST_F(DeviceTier, ThePresetFormSelectsTheEnginePresetGivenForTheTier) {
  Engine::Device::Facts().processorCount = 2;  // Low
  // The arguments are the presets for the tiers, lowest first. Only the Low one is 1, so reaching
  // level 1 shows which argument was used.
  DevicePerformanceUtil::ModifySettingsBasedOnPerformance(1, 2, 2);
  EXPECT_EQ(Engine::QualitySettings::Current().Level(), 1);
}

class Network : public GameLevelTest {
 protected:
  void TearDown() override {
    Engine::Device::Reset();
    GameLevelTest::TearDown();
  }
  // Writes internetReachability alone. The retry test also sets probedReachability where the value
  // should pass for the machine's own answer.
  void Reachable(bool on) {
    Engine::Device::Facts().internetReachability =
        on ? Engine::NetworkReachability::ReachableViaCarrierDataNetwork : Engine::NetworkReachability::NotReachable;
  }
};

TEST_F(Network, EachLossOfConnectionShowsThePanelAndPlaysOnce) {
  LoadLevel(0);
  InternetManager* watcher = InternetManager::Instance();
  ASSERT_NE(watcher, nullptr);
  Reachable(false);
  // Thirty frames offline must give one sound and one log line, so the watcher has to react to the
  // change and not to each offline frame.
  Step(30);
  EXPECT_TRUE(watcher->noInternetPanel->ActiveSelf());
  EXPECT_EQ(PlayedCount("Audio/WifiError"), 1);
  EXPECT_EQ(log.Count("No internet connection."), 1u);
  Reachable(true);
  Step();
  EXPECT_FALSE(watcher->noInternetPanel->ActiveSelf());
  Reachable(false);
  Step(5);
  // One sound for each of the two losses, although the second also lasted several frames.
  EXPECT_EQ(PlayedCount("Audio/WifiError"), 2);
}

// The panel's retry asks again at once. A value a test (or the runner) set stands, so
// the try fails and says so; the machine's own answer is renewed, so on a machine that
// is online again the panel goes.
TEST_F(Network, RetryAsksAgainAndThePanelStaysOnlyWhileStillOffline) {
  LoadLevel(0);
  InternetManager* watcher = InternetManager::Instance();
  ASSERT_NE(watcher, nullptr);
  Engine::GameObject* retry = world->FindByPath("InternetManager/NoInternetPanel/RetryButton");
  ASSERT_NE(retry, nullptr) << "the panel has its retry button";
  Reachable(false);
  Step();
  ASSERT_TRUE(watcher->noInternetPanel->ActiveSelf());
  world->System<Engine::UIEvents>().Click(*retry);
  Step();
  EXPECT_TRUE(watcher->noInternetPanel->ActiveSelf());
  // The loss itself played the first sound and the failed retry the second.
  EXPECT_EQ(PlayedCount("Audio/WifiError"), 2) << "the failed try is heard";
  EXPECT_EQ(PlayedCount("Audio/Click"), 1);

  // As a machine that was offline when the game started leaves its facts.
  Engine::DeviceFacts& facts = Engine::Device::Facts();
  // With both fields equal, the value counts as the machine's own answer, so the retry renews it
  // instead of letting it stand.
  facts.probedReachability = facts.internetReachability = Engine::NetworkReachability::NotReachable;
  // Asks the machine directly, so the expected outcome follows wherever the test runs, online or
  // offline.
  const std::optional<Engine::NetworkReachability> machine = Engine::Device::Detect().probedReachability;
  world->System<Engine::UIEvents>().Click(*retry);
  Step();
  // No answer at all counts as offline, as in the value_or below.
  const bool online = machine && *machine != Engine::NetworkReachability::NotReachable;
  EXPECT_EQ(watcher->noInternetPanel->ActiveSelf(), !online);
  EXPECT_EQ(facts.internetReachability, machine.value_or(Engine::NetworkReachability::NotReachable));
}

TEST_F(Network, TheFirstWatcherOutlivesLevelsAndLaterCopiesGo) {
  LoadLevel(0);
  InternetManager* first = InternetManager::Instance();
  world->LoadScene(2);
  Step(2);
  EXPECT_EQ(InternetManager::Instance(), first);
  // Passing true includes inactive objects, so a second watcher that was only switched off would
  // still be counted.
  EXPECT_EQ(world->FindAll<InternetManager>(true).size(), 1u);
  Reachable(false);
  Step(3);
  // Two live watchers would each play the sound, so a count of 1 also shows that a single one
  // reacts.
  EXPECT_EQ(PlayedCount("Audio/WifiError"), 1);
}

class Settings : public GameLevelTest {
 protected:
  // The panel starts closed, so the search must include inactive objects or it would find nothing.
  SettingPanel* Open() {
    LoadLevel(0);
    SettingPanel* panel = world->FindFirst<SettingPanel>(true);
    panel->GetGameObject().SetActive(true);
    return panel;
  }
  // The sign of x tells the state: 36.5 is on and -36.5 is off.
  static float Knob(const Engine::Ref<Engine::Transform>& knob) { return knob->LocalPosition().x; }
  // Level 0 is in the park: its track is the park's.
  std::vector<Engine::HeadlessAudioBackend::Record> MusicPlays(const std::string& track = "Audio/Music/Park") const {
    // Keeps only the starts of the given track, in the order recorded; other actions and other
    // clips are left out.
    std::vector<Engine::HeadlessAudioBackend::Record> plays;
    for (const auto& r : Engine::AudioSystem::Current().Headless()->Records())
      if (r.action == Engine::HeadlessAudioBackend::Action::Play && r.clip == track) plays.push_back(r);
    return plays;
  }
};

TEST_F(Settings, AFreshInstallShowsEverySwitchOn) {
  SettingPanel* panel = Open();
  EXPECT_TRUE(GameConfig::IsMusic && GameConfig::IsAudio && GameConfig::IsVibrate);
  for (const auto* knob : {&panel->musicS, &panel->soundS, &panel->vibrateS}) EXPECT_EQ(Knob(*knob), 36.5f);
  EXPECT_TRUE(panel->musicBg->ActiveSelf() && panel->soundBg->ActiveSelf() && panel->vibrateBg->ActiveSelf());
}

TEST_F(Settings, AnyStoredValueButZeroReadsOffAndTogglingItTurnsItOn) {
  // Stored before the level loads so that it is picked up there. Zero means on, and 7 shows that
  // off is any other value, not just the 1 that a toggle writes.
  Engine::Preferences::SetInt("zb_SwitchVibrateKey", 7);
  SettingPanel* panel = Open();
  EXPECT_FALSE(GameConfig::IsVibrate);
  EXPECT_EQ(Knob(panel->vibrateS), -36.5f);
  EXPECT_FALSE(panel->vibrateBg->ActiveSelf());
  panel->Vibrate();
  // Toggling from 7 must store exactly 0, since any other number would read as off again.
  EXPECT_EQ(Engine::Preferences::GetInt("zb_SwitchVibrateKey"), 0);
  EXPECT_TRUE(GameConfig::IsVibrate);
  EXPECT_EQ(Knob(panel->vibrateS), 36.5f);
}

TEST_F(Settings, MusicOffThenOnStartsTheSameClipFromTheBeginning) {
  SettingPanel* panel = Open();
  ASSERT_EQ(MusicPlays().size(), 1u);  // the level's music
  Step(30);
  panel->Music();
  EXPECT_EQ(Engine::Preferences::GetInt("zb_switchBGMKey"), 1);
  EXPECT_EQ(Knob(panel->musicS), -36.5f);
  panel->Music();
  EXPECT_EQ(Engine::Preferences::GetInt("zb_switchBGMKey"), 0);
  // Switching back on must add a second Play record for the same track; merely raising the volume
  // again would leave the count at 1.
  EXPECT_EQ(MusicPlays().size(), 2u);
  EXPECT_TRUE(GameConfig::IsMusic);
}

// Each theme loops its own track (the bonus level keeps its neighbours'), and
// music switched off and on comes back as that level's track, not another.
TEST_F(Settings, EachThemePlaysItsOwnTrackAndSwitchingMusicOnKeepsIt) {
  // Levels 4 and 5 share the kitchen track, while the other levels in the table have different
  // ones.
  const struct {
    int level;
    const char* track;
  } cases[] = {{0, "Audio/Music/Park"},
               {4, "Audio/Music/Kitchen"},
               {5, "Audio/Music/Kitchen"},
               {7, "Audio/Music/Town"},
               {11, "Audio/Music/Harbour"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // Starting over gives each level its own audio records, so the counts of 1 and 2 are not mixed
    // with those of the level before.
    Restart();
    Bootstrap();
    LoadLevel(c.level);
    ASSERT_EQ(MusicPlays(c.track).size(), 1u);
    SettingPanel* panel = world->FindFirst<SettingPanel>(true);
    panel->GetGameObject().SetActive(true);
    panel->Music();
    panel->Music();
    EXPECT_EQ(MusicPlays(c.track).size(), 2u);
    // Goes through the whole record, from loading the level to both toggles, so a start of this
    // clip at any moment fails the test.
    for (const auto& r : Engine::AudioSystem::Current().Headless()->Records()) {
      if (r.action == Engine::HeadlessAudioBackend::Action::Play) {
        EXPECT_NE(r.clip, "Audio/Bg");
      }
    }
  }
}

TEST_F(Settings, SoundOffSilencesEveryEffectButNotTheMusic) {
  SettingPanel* panel = Open();
  panel->Sound();
  EXPECT_EQ(Engine::Preferences::GetInt("zb_SwitchEffectAudioKey"), 1);
  // Compared as a difference, so effects played while the level loaded do not matter.
  const size_t before = Played().size();
  manager->StartGame();  // "Click"
  manager->SoundToggle();
  EXPECT_EQ(Played().size(), before);
  panel->Sound();
  manager->SoundToggle();
  // The two silenced calls left no record, so the only click is the one made after sound came
  // back.
  EXPECT_EQ(PlayedCount("Audio/Click"), 1);
}

TEST_F(Settings, ThePanelStartsClosedAndClosingAlwaysResumesTime) {
  LoadLevel(0);
  SettingPanel* panel = world->FindFirst<SettingPanel>(true);
  EXPECT_FALSE(panel->GetGameObject().ActiveSelf());
  // Half speed is neither frozen nor normal: Close must set the scale to 1, not put back the value
  // it found.
  Engine::Time::SetTimeScale(0.5f);
  panel->Close();
  EXPECT_EQ(Engine::Time::TimeScale(), 1);
}

}  // namespace
