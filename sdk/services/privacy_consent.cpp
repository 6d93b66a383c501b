/*
 * Stores the consent and ends a consent dialog exactly once.
 */
#include "sdk/services/privacy_consent.h"

#include "sdk/core/storager_manager.h"

namespace ZembraSDK {

void PrivacyConsent::Accept() {
  StoragerManager& storage = StoragerManager::Instance();
  storage.SetInt(storage.zb_isPrivacy, 1);
}

bool PrivacyConsent::Answer(ZembraFramework::Dialog& dialog, bool& answered, ZembraFramework::UIResult result) {
  if (answered) return false;
  // Set before Close, so a click handled during closing is turned away.
  answered = true;
  if (result == ZembraFramework::UIResult::OK) Accept();
  // Must precede Close, so code run by the closing sees the answer.
  dialog.Result = result;
  dialog.Close(true);
  return true;
}

}  // namespace ZembraSDK
