#pragma once

namespace ZembraSDK {

// Registers the SDK's component types and those of the layers below it.
// The app calls its top layer's registration once at start, before any scene loads.
void RegisterSdkComponents();

}  // namespace ZembraSDK
