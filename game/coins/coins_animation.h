#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/invoke_handle.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/ui/text.h"

// The payout on a win panel: shows the amount earned and, when claimed, pops a
// pile of coin icons that fly to the wallet while the balance is credited in
// twenty instalments. A rewarded video doubles it. When the payout is over the
// boss stage advances to the next level.
class CoinsAnimation : public Engine::Component {
 public:
  static constexpr int Instalments = 20;

  Engine::Ref<Engine::GameObject> pileOfCoins;
  int coinsAmount = 0;
  Engine::Ref<Engine::Transform> targetPos;
  Engine::Vector3 offset;
  int coinsAmountToAdd = 0;
  Engine::Ref<Engine::Text> earnedCoinsText;
  int isdoubleclick = 1;
  int count = 0;

  // Chooses the amount for the scene and shows it.
  void OnEnabled() override;

  // The normal claim.
  void RecoverMultiple();
  // The double claim: a rewarded video, then the payout at twice the amount.
  void PlayerOnDoubleClick();
  void CountCoins();
  void PlayCoinSound();
  void GiveCoins();
  void StopCoinAnimation();
  void EarnedGold();

 private:
  void StopGiving();
  // The instalment repetitions of every claim on this panel.
  std::vector<Engine::InvokeHandle> giving;
  // The advance runs once per panel, however many claims ended.
  bool advanced = false;
};
