/*
 * Checks AudioClip and AudioSource through the headless backend, which keeps a record of the
 * requests it gets and a table of the voices still playing. The tests make sources in a test
 * world, step frames to let sounds run out, and compare the records, the voices and what the
 * source says of itself. A voice leaves the table when it ends or is stopped, but its records
 * stay, so totals over a whole test are counted from the records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/headless_audio_backend.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

using Action = HeadlessAudioBackend::Action;

class AudioTest : public Testing::TestWorld {
 protected:
  HeadlessAudioBackend& Output() { return *AudioSystem::Current().Headless(); }
  AudioSource* MakeSource(const std::string& name = "Speaker") {
    return world->CreateObject(name)->AddComponent<AudioSource>();
  }
  std::vector<Action> Actions() {
    std::vector<Action> actions;
    for (const auto& r : Output().Records()) actions.push_back(r.action);
    return actions;
  }
};

TEST_F(AudioTest, TheGamesSoundsAreGeneratedByTheBuild) {
  for (const char* path : {"Audio/Bg", "Audio/Click", "Audio/Eat", "Audio/Win", "Audio/Die", "Audio/Retry",
                           "Audio/BossHit", "Audio/WifiError", "Audio/Buy", "Audio/Coins", "New/countdown"}) {
    SCOPED_TRACE(path);
    AudioClipPtr clip = AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Path(), path);
    EXPECT_GT(clip->Length(), 0.0f);
  }
  // Compares the pointers, so both loads must give the same clip object and not just equal ones.
  EXPECT_EQ(AudioClip::Load("Audio/Click"), AudioClip::Load("Audio/Click")) << "loaded clips are shared";
}

TEST_F(AudioTest, MissingAndMalformedClipsAreNone) {
  // This file exists but starts with RIFX where RIFF is required, so loading it fails with a
  // logged reason, unlike the path below that has no file and stays silent.
  assets.Write("Audio/Broken.wav", "RIFX....WAVEjunk");
  EXPECT_FALSE(AudioClip::Load("Audio/Nothing"));
  EXPECT_TRUE(log.Lines().empty()) << "a missing clip is the caller's to report";
  EXPECT_FALSE(AudioClip::Load("Audio/Broken"));
  EXPECT_TRUE(log.Contains("AudioClip: Audio/Broken is not a playable sound: not a RIFF WAVE file"));
  EXPECT_FALSE(AudioClip::Load("../outside"));
}

TEST_F(AudioTest, PlayReplacesOneShotsOverlayStopEndsAll) {
  AudioSource* source = MakeSource();
  source->SetClip(AudioClip::Load("Audio/Bg"));
  source->SetLoop(true);
  source->SetVolume(0.5f);
  source->Play();
  source->PlayOneShot(AudioClip::Load("Audio/Click"), 0.5f);
  EXPECT_TRUE(source->IsPlaying()) << "a one-shot leaves the clip playing";
  // Playing again first sends a Stop for the clip's old voice and then a new Play; the one-shot's
  // voice is not touched.
  source->Play();
  EXPECT_EQ(Output().Voices().size(), 2u) << "the restart replaced the clip, the one-shot goes on";
  // Two voices are left, the restarted clip and the one-shot, so this one call accounts for the
  // last two Stop records.
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(Output().Voices().empty());

  const auto& r = Output().Records();
  EXPECT_EQ(Actions(), (std::vector<Action>{Action::Play, Action::PlayOneShot, Action::Stop, Action::Play, Action::Stop,
                                            Action::Stop}));
  EXPECT_EQ(r[0].clip, "Audio/Bg");
  EXPECT_TRUE(r[0].loop);
  EXPECT_EQ(r[0].volume, 0.5f);
  EXPECT_EQ(r[1].clip, "Audio/Click");
  // A one-shot's own scale is multiplied by the source's volume: 0.5 * 0.5 = 0.25.
  EXPECT_EQ(r[1].volume, 0.25f);
  EXPECT_EQ(r[0].source, "Speaker");
}

// A burst of one-shots in one frame (a big swallow) plays every one at the
// source's volume; a volume change reaches those still playing, and the ones
// that ended are let go rather than kept for the source's life.
TEST_F(AudioTest, ABurstOfOneShotsAllPlayFollowTheVolumeAndEndedOnesAreLetGo) {
  AudioSource* source = MakeSource();
  AudioClipPtr click = AudioClip::Load("Audio/Click");
  source->SetVolume(0.5f);
  for (int i = 0; i < 200; ++i) source->PlayOneShot(click);
  EXPECT_EQ(Output().Voices().size(), 200u);
  // Setting the volume it already has sends nothing. The 200 Volume records counted below come
  // from the change to 0.25 alone.
  source->SetVolume(0.5f);
  source->SetVolume(0.25f);
  for (const auto& [id, voice] : Output().Voices()) EXPECT_EQ(voice.request.volume, 0.25f);
  // Length in seconds times 60 gives frames, cut to a whole number, and two more cover what was
  // cut: for 0.08 s that is 4 + 2 = 6 frames.
  Step(static_cast<int>(click->Length() * 60) + 2);
  ASSERT_TRUE(Output().Voices().empty());
  for (int burst = 0; burst < 50; ++burst) {
    for (int i = 0; i < 4; ++i) source->PlayOneShot(click);
    Step(static_cast<int>(click->Length() * 60) + 2);
  }
  source->PlayOneShot(click);
  source->Pause();
  EXPECT_EQ(Output().Voices().size(), 1u);
  EXPECT_TRUE(Output().Voices().begin()->second.paused);
  int played = 0, volumes = 0, pauses = 0;
  for (const auto& r : Output().Records()) {
    played += r.action == Action::PlayOneShot;
    volumes += r.action == Action::Volume;
    pauses += r.action == Action::Pause;
  }
  // 200 in the first burst, 50 bursts of 4, and the last single one.
  EXPECT_EQ(played, 401);
  EXPECT_EQ(volumes, 200) << "one change of volume, for each voice that played then";
  EXPECT_EQ(pauses, 1) << "only the voice still playing is paused";
}

TEST_F(AudioTest, PauseAndVolumeApplyToWhatPlays) {
  AudioSource* source = MakeSource();
  source->SetClip(AudioClip::Load("Audio/Bg"));
  source->Play();
  // Volumes are clamped to the range 0 to 1, and the voice already playing gets the clamped value,
  // so -0.2 reaches it as 0.
  source->SetVolume(1.7f);
  EXPECT_EQ(source->Volume(), 1.0f);
  source->SetVolume(-0.2f);
  EXPECT_EQ(source->Volume(), 0.0f);
  EXPECT_EQ(Output().Voices().begin()->second.request.volume, 0.0f);
  source->Pause();
  EXPECT_TRUE(source->IsPaused());
  EXPECT_FALSE(source->IsPlaying());
  Step(300);
  source->UnPause();
  EXPECT_TRUE(source->IsPlaying()) << "a paused clip does not run out";
}

TEST_F(AudioTest, EnablingPlaysWhenAskedDisablingStops) {
  AudioClipPtr music = AudioClip::Load("Audio/Bg");
  AudioSource* auto_ = MakeSource("Auto");
  AudioSource* manual = MakeSource("Manual");
  // The other source keeps the default, which is on, as its start upon being enabled shows below.
  manual->playOnEnable = false;
  for (AudioSource* s : {auto_, manual}) {
    s->SetClip(music);
    s->SetEnabled(false);
  }
  // A disabled source refuses to play and logs the name of its object. Its later start comes from
  // being enabled.
  auto_->Play();
  EXPECT_FALSE(auto_->IsPlaying());
  EXPECT_TRUE(log.Contains("AudioSource on \"Auto\": cannot play a disabled source"));

  auto_->SetEnabled(true);
  manual->SetEnabled(true);
  EXPECT_TRUE(auto_->IsPlaying());
  EXPECT_FALSE(manual->IsPlaying());
  auto_->SetEnabled(false);
  EXPECT_FALSE(auto_->IsPlaying());
  EXPECT_TRUE(Output().Voices().empty());
}

TEST_F(AudioTest, ClipsEndAfterTheirLengthUnlessLooping) {
  AudioClipPtr click = AudioClip::Load("Audio/Click");  // 0.08 s
  AudioSource* once = MakeSource("Once");
  AudioSource* looped = MakeSource("Looped");
  once->SetClip(click);
  looped->SetClip(click);
  looped->SetLoop(true);
  once->Play();
  looped->Play();
  Time::SetTimeScale(0);  // sounds run on unscaled time
  // At 60 frames a second, three frames are 0.05 s, short of the clip's 0.08 s; three more make
  // 0.1 s and end the clip that does not loop.
  Step(3);
  EXPECT_TRUE(once->IsPlaying());
  Step(3);
  EXPECT_FALSE(once->IsPlaying());
  EXPECT_TRUE(looped->IsPlaying());
}

TEST_F(AudioTest, SceneDataSetsClipVolumeLoopAndPlaysOnLoad) {
  assets.Write("Prefabs/Jingle.prefab", R"({"objects": [{"name": "Jingle", "components": [
    {"type": "AudioSource", "fields": {"clip": "Audio/Win", "volume": 0.25, "loop": true, "playOnEnable": true}}]}]})");
  GameObject* jingle = world->Instantiate("Prefabs/Jingle");
  ASSERT_TRUE(jingle);
  AudioSource* source = jingle->GetComponent<AudioSource>();
  EXPECT_TRUE(source->IsPlaying());
  // A single record shows that volume and loop were in place before the sound started, with no
  // change sent to the voice afterwards.
  ASSERT_EQ(Output().Records().size(), 1u);
  EXPECT_EQ(Output().Records()[0].clip, "Audio/Win");
  EXPECT_EQ(Output().Records()[0].volume, 0.25f);
  EXPECT_TRUE(Output().Records()[0].loop);
}

}  // namespace
}  // namespace Engine
