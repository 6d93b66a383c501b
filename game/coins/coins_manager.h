#pragma once
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/core/mono_singleton.h"

// The coin wallet of a scene: the balance lives in "MoneyAmount" and shows as
// "$" + balance. Every change of the balance ends with ShowAndSave(), so the
// stored value is always current.
class CoinsManager : public Framework::MonoSingleton<CoinsManager> {
 public:
  static constexpr const char* MoneyKey = "MoneyAmount";

  int collectedMoney = 0;
  Engine::Ref<Engine::Text> collectedMoneyText;

  // Loads and shows the stored balance.
  void Init() override;

  void AddMoney(int amount);
  void LessMoney(int amount);
  void ShowAndSave();
  void SetMoneyText(int amount);
};
