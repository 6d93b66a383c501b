/*
 * Declares the button handlers that are registered as named operations.
 */
#pragma once
#include "engine/core/component.h"

// The menu's buttons.
class MenuManager : public Engine::Component {
 public:
  void ShowRewardVideo();
  void RateUs();
  void MoreGames();
  void OpenScene(int index);
};
