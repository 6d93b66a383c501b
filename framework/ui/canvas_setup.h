#pragma once
#include "engine/ui/canvas.h"

namespace ZembraFramework::CanvasSetup {

// The engine's render mode for the framework setting.
Engine::RenderMode RenderModeOf(int frameworkRenderMode);
// The camera framework canvases render through: the UI camera when
// FrameworkConfig::UseFMCamera is set, otherwise the scene's main camera.
Engine::Camera* FrameworkCamera();
// The UI layer of framework canvases.
constexpr int kUILayer = 5;

}  // namespace ZembraFramework::CanvasSetup
