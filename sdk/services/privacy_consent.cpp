#include "sdk/services/privacy_consent.h"

#include "sdk/core/storager_manager.h"

namespace ZembraSDK {

void PrivacyConsent::Accept() {
  StoragerManager& storage = StoragerManager::Instance();
  storage.SetInt(storage.zb_isPrivacy, 1);
}

}  // namespace ZembraSDK
