#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

// The level's countdown, shown as minutes and seconds. The last four seconds
// turn red with the countdown sound played once; at zero the eater stops, the
// time-up panel pops up and the boss stage loads two seconds later. Counted in
// scaled time, so it stands still while the settings panel is open.
class Timer : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> timerText;
  bool timerIsRunning = false;
  // Seconds left, never below 0.
  float timeRemaining = 0;
  // The level's limit; creation replaces it by a bought "Time".
  float maxTimeInSeconds = 60;
  Engine::Ref<Engine::GameObject> timeUpPanel;
  // The countdown sound has played for the current run of the limit.
  bool isTimeDown = false;

  void OnCreate() override;
  void OnUpdate() override;

  void StartTimer();
  // A new limit, shown at once (the time upgrade).
  void SetTime(float time);
  void UpdateTimer();
  void DisplayTime();
  void LoadBossScene();

 private:
  void DeveloperKeys();
  void TimeUp();

  // What DisplayTime last wrote into the label.
  std::string shownText;
  float shownMinutes = -1, shownSeconds = -1;
};
