/*
 * Asks the running platform for its age, with a fixed fallback.
 */
#include "sdk/services/age_rating.h"

#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {

int CurrentAgeRating() {
  if (ZBSDKBase* platform = CurrentPlatform()) return platform->GetAge();
  return 16;
}

}  // namespace ZembraSDK
