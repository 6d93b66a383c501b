#pragma once
#include "engine/core/component.h"

namespace ZembraFramework {

// Scales a dialog for the framework's reference resolution, measured against
// 1920×1080 (landscape) or 1080×1920 (portrait).
class DialogFix : public Engine::Component {
 public:
  static float GetScale();

  // Without a scale effect on the object, sets the scale at once; otherwise the effect grows to it.
  void OnCreate() override;
};

}  // namespace ZembraFramework
