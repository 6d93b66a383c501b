#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/run/level_run.h"

class Timer;

// One level scene's flow: set-up, start, win, and the ways out (next level,
// retry, home). All references are set in the scene.
class GameManager : public LevelRun {
 public:
  Engine::Ref<Engine::GameObject> retryPanel;
  Engine::Ref<Engine::GameObject> winPanel;
  Engine::Ref<Engine::GameObject> startPanel;
  // Shown instead of the win panel from level 10 on.
  Engine::Ref<Engine::GameObject> commingSoonPanel;
  Engine::Ref<Engine::GameObject> gamePanel;
  Engine::Ref<Engine::Text> levelText;
  Engine::Ref<Timer> timer;
  // Under the persistent data folder.
  std::string screenshotFolder = "Screenshots";

  void OnCreate() override;

  void StartGame();
  void Win();
  void InvokeWinGame();
  void ShowAd();
  void Next();
  void Reload();
  void Home();
  void OpenScene(int index);
  void SoundToggle();
  void ShowRewardVideo();
  void CaptureScreenshot();

 private:
  // Screenshots asked for from this scene, written at the end of their frame.
  std::set<std::filesystem::path> requestedScreenshots;
};
