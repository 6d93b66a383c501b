#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_scaler.h"

namespace ZembraFramework {

// When a CanvasFix configures its scaler: when created, enabled, or started.
enum class FixLifeCycle { Create = 0, Enable = 1, Start = 2 };

// Sets the canvas scaler on the same object to scale with the screen from the
// framework's reference resolution: phones of ratio 1.7 or more follow the
// width, squarer screens the height.
class CanvasFix : public Engine::Component {
 public:
  FixLifeCycle _fixLifeCycle = FixLifeCycle::Create;
  Engine::Ref<Engine::CanvasScaler> _canvasScaler;

  void Fix();

  void OnCreate() override;
  void OnEnabled() override;
  void OnStart() override;
};

}  // namespace ZembraFramework
