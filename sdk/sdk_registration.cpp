#include "sdk/sdk_registration.h"

#include "framework/framework_registration.h"

namespace ZembraSDK {

// How to add a component type to this layer:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterPrivacyPanel() { Engine::RegisterComponent<PrivacyPanel>("PrivacyPanel", {...}); }
//  2. declare it here and call it in RegisterSdkComponents, inside the once-only block.

void RegisterSdkComponents() { ZembraFramework::RegisterFrameworkComponents(); }

}  // namespace ZembraSDK
