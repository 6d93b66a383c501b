/*
 * Loads the balance from the preferences at Init, then changes it in memory and passes each new
 * value to the label and back to the preferences.
 */
#include "game/coins/coins_manager.h"

#include <string>

#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"

void RegisterCoinsManager() {
  Engine::RegisterComponent<CoinsManager>("CoinsManager",
                                          {Engine::Field("collectedMoney", &CoinsManager::collectedMoney),
                                           Engine::Field("collectedMoneyText", &CoinsManager::collectedMoneyText)});
}

void CoinsManager::Init() {
  // A first run has no stored value and starts at 0; whatever collectedMoney held before is
  // replaced.
  collectedMoney = Engine::Preferences::GetInt(MoneyKey, 0);
  ShowAndSave();
}

void CoinsManager::AddMoney(int amount) {
  collectedMoney += amount;
  ShowAndSave();
}

// The balance is not clamped: 50 less 80 is shown and stored as -30.
void CoinsManager::LessMoney(int amount) {
  collectedMoney -= amount;
  ShowAndSave();
}

void CoinsManager::ShowAndSave() {
  SetMoneyText(collectedMoney);
  Engine::Preferences::SetInt(MoneyKey, collectedMoney);
}

void CoinsManager::SetMoneyText(int amount) {
  if (Engine::Text* label = collectedMoneyText.Get()) label->text = "$" + std::to_string(amount);
}
