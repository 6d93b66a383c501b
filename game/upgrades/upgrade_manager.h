#pragma once
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/core/mono_singleton.h"

class CoinsManager;

// The level's two boosts: a bigger eater (+0.1 scale) and more time (+5 s).
// Each has a price that rises after every purchase up to a maximum; one the
// player cannot afford is offered for a rewarded video instead. Boosts and
// prices are stored per level: a retry keeps them, an advance deletes them.
class UpgradeManager : public Framework::MonoSingleton<UpgradeManager> {
 public:
  static constexpr float SizeStep = 0.1f;
  static constexpr int SizePriceStep = 500;
  static constexpr int SizePriceCap = 4200;
  static constexpr float TimeStep = 5;
  static constexpr int TimePriceStep = 350;
  static constexpr int TimePriceCap = 1600;

  int sizePrice = 200;
  int timePrice = 200;
  Engine::Ref<Engine::Text> sizeText;
  Engine::Ref<Engine::Text> timeText;
  Engine::Ref<Engine::Animator> toastAnim;
  Engine::Ref<Engine::GameObject> sizeGold;
  Engine::Ref<Engine::GameObject> sizeAd;
  Engine::Ref<Engine::GameObject> sizeMax;
  Engine::Ref<Engine::GameObject> timeGold;
  Engine::Ref<Engine::GameObject> timeAd;
  Engine::Ref<Engine::GameObject> timeMax;
  Engine::Ref<CoinsManager> coinsManager;

  void OnStart() override;

  void SizeUp();
  void TimeUp();
  void ShowText();
  void UpdateUI();

 private:
  int Balance() const;
  void Pay(int price);
  // The boosts themselves, paid for or granted by a video.
  void GrowEater();
  void ExtendTime();
  // The next price, stored, with the marker at the cap and the faces refreshed.
  void RaiseSizePrice();
  void RaiseTimePrice();
};
