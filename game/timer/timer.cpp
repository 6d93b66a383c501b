/*
 * Runs a level's countdown from its limit to the change of scene. Creation takes the limit from
 * the store or the scene and shows it, but time only runs once StartTimer sets the running flag.
 * From then on each frame subtracts the frame's time, handles the end when nothing is left, and
 * redraws the label. DisplayTime is the one place that writes the label, picks its colour and
 * starts the countdown sound, so whatever changes the time calls it or leaves it to the next
 * frame.
 */
#include "game/timer/timer.h"

#include <cmath>
#include <cstdio>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"
#include "game/audio/audio_manager.h"
#include "game/config/game_config.h"
#include "game/player/player_controller.h"
#include "game/storage/stored_values.h"
#include "game/storage/upgrade_keys.h"

namespace {

constexpr float kCountdownSeconds = 4;
constexpr float kTimeUpPopSeconds = 0.5f;
constexpr float kBossDelaySeconds = 2;
constexpr Engine::Color kRed{1, 0, 0, 1};
constexpr Engine::Color kWhite{1, 1, 1, 1};
}  // namespace

void RegisterTimer() {
  Engine::RegisterComponent<Timer>(
      "Timer",
      {Engine::Field("timerText", &Timer::timerText), Engine::Field("timerIsRunning", &Timer::timerIsRunning),
       Engine::Field("timeRemaining", &Timer::timeRemaining),
       Engine::Field("maxTimeInSeconds", &Timer::maxTimeInSeconds), Engine::Field("timeUpPanel", &Timer::timeUpPanel),
       Engine::Field("isTimeDown", &Timer::isTimeDown)},
      {Engine::Operation("StartTimer", &Timer::StartTimer), Engine::Operation("LoadBossScene", &Timer::LoadBossScene)});
}

void Timer::OnCreate() {
  // The scene's own limit is the fallback, kept when nothing is stored or the stored number is out
  // of range. The result also goes into maxTimeInSeconds, because StartTimer fills the clock from
  // there.
  const float t = StoredFloat(UpgradeKeys::Time, maxTimeInSeconds, 0, MaxStoredTime);
  isTimeDown = false;
  timeRemaining = t;
  maxTimeInSeconds = t;
  DisplayTime();
}

void Timer::OnUpdate() {
  DeveloperKeys();
  if (timerIsRunning) UpdateTimer();
}

void Timer::DeveloperKeys() {
  if (Engine::Input::KeyDown("T")) Engine::Time::SetTimeScale(1);
  if (Engine::Input::KeyDown("P")) Engine::Preferences::DeleteAll();
  if (Engine::Input::KeyDown("R")) {
    Engine::World& world = Engine::World::Current();
    world.LoadScene(world.ActiveScene().buildIndex);
  }
}

void Timer::StartTimer() {
  timerIsRunning = true;
  timeRemaining = maxTimeInSeconds;
}

// Refills the clock as well as raising the limit: with 12 of 60 seconds left, SetTime(65) leaves
// 65. Clearing isTimeDown lets the countdown sound play again near the new end. The running flag
// is untouched, so a clock that has not started stays still.
void Timer::SetTime(float time) {
  isTimeDown = false;
  timeRemaining = maxTimeInSeconds = time;
  DisplayTime();
}

void Timer::UpdateTimer() {
  timeRemaining -= Engine::Time::DeltaTime();
  // Must come before DisplayTime: TimeUp sets the time back to exactly 0. A remainder of -0.01
  // would otherwise be floored to minute -1.
  if (timeRemaining <= 0) TimeUp();
  DisplayTime();
}

void Timer::TimeUp() {
  timeRemaining = 0;
  // Stops OnUpdate from counting further, so the sound, the panel and the delayed scene load are
  // not started again on the next frame.
  timerIsRunning = false;
  if (PlayerController* mover = Engine::World::Current().FindFirst<PlayerController>()) mover->SetEnabled(false);
  PlayGameSound("TimeUp");
  if (Engine::GameObject* panel = timeUpPanel.Get()) {
    panel->SetActive(true);
    Engine::Tween::Scale(panel->GetTransform(), 1.0f, kTimeUpPopSeconds);
  }
  Invoke([this] { LoadBossScene(); }, kBossDelaySeconds);
}

void Timer::DisplayTime() {
  // Both parts round down: 125.7 seconds gives 2 and 5, shown as "02:05". The label therefore
  // reads "00:00" during the last second, before the time is really up.
  const float minutes = std::floor(timeRemaining / 60);
  const float seconds = std::floor(std::fmod(timeRemaining, 60.0f));
  // The remembered parts start at -1, which no time of 0 or more produces, so the first call
  // writes the label.
  Engine::Text* label = timerText.Get();
  // Formatted only when the shown second changes (or someone else wrote the label):
  // once a frame, the formatting was a visible share of a level's frames.
  if (label && (minutes != shownMinutes || seconds != shownSeconds || label->text != shownText)) {
    char text[32];
    std::snprintf(text, sizeof text, "%02.0f:%02.0f", static_cast<double>(minutes), static_cast<double>(seconds));
    label->text = text;
    shownText = label->text;
    shownMinutes = minutes;
    shownSeconds = seconds;
  }
  if (timeRemaining <= kCountdownSeconds) {
    // The flag limits the sound to the first call at or below four seconds, while the colour is
    // set on every call. It is set even when there is no audio manager.
    if (!isTimeDown) {
      if (ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio())
        audio->PlayOneShot(GameConfig::Countdown);
      isTimeDown = true;
    }
    if (label) label->color = kRed;
  } else if (label) {
    label->color = kWhite;
  }
}

void Timer::LoadBossScene() { Engine::World::Current().LoadScene("Boss"); }
