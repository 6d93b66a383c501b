/*
 * Forwards to the facade, so callers need not include its header.
 */
#include "sdk/core/current_platform.h"

#include "sdk/core/zb_sdk_manager.h"

namespace ZembraSDK {

ZBSDKBase* CurrentPlatform() { return ZBSDKManager::Instance().GetSDK(); }

}  // namespace ZembraSDK
