#pragma once

namespace ZembraFramework {

// Registers the framework's component types and those of the engine below it.
// The app calls its top layer's registration once at start, before any scene loads.
void RegisterFrameworkComponents();

}  // namespace ZembraFramework
