#pragma once

namespace ZembraSDK {

class ZBSDKBase;

// The platform implementation the SDK runs on: the one on the SDK's root object
// "ZembraSDK", where start-up installs it. Null before start-up.
ZBSDKBase* CurrentPlatform();

}  // namespace ZembraSDK
