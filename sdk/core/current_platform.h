#pragma once

namespace ZembraSDK {

class ZBSDKBase;

// The platform implementation the SDK runs on: the one the facade installed at
// start-up (ZBSDKManager::_SDK). Null before start-up and once it is destroyed.
ZBSDKBase* CurrentPlatform();

}  // namespace ZembraSDK
