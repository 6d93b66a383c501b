/*
 * Holds the balance in memory and copies it to the label and the preferences after each change.
 * Code that writes collectedMoney directly, as the payout does, has to call ShowAndSave() itself.
 */
#include "game/coins/coins_manager.h"

#include <climits>
#include <string>

#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "game/storage/stored_values.h"

void RegisterCoinsManager() {
  Engine::RegisterComponent<CoinsManager>("CoinsManager",
                                          {Engine::Field("collectedMoney", &CoinsManager::collectedMoney),
                                           Engine::Field("collectedMoneyText", &CoinsManager::collectedMoneyText)});
}

void CoinsManager::Init() {
  // Read with a default of 0 and bounds of 0 and INT_MAX, then written straight back by
  // ShowAndSave().
  collectedMoney = StoredInt(MoneyKey, 0, 0, INT_MAX);
  ShowAndSave();
}

void CoinsManager::AddMoney(int amount) {
  collectedMoney = SaturatingAdd(collectedMoney, amount);
  ShowAndSave();
}

void CoinsManager::LessMoney(int amount) {
  collectedMoney = SaturatingAdd(collectedMoney, -amount);
  ShowAndSave();
}

void CoinsManager::ShowAndSave() {
  SetMoneyText(collectedMoney);
  Engine::Preferences::SetInt(MoneyKey, collectedMoney);
}

// Changes the label only, not the balance.
void CoinsManager::SetMoneyText(int amount) {
  if (Engine::Text* label = collectedMoneyText.Get()) label->text = "$" + std::to_string(amount);
}
