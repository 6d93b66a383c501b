#pragma once
#include "engine/core/component.h"

namespace ZembraFramework {

// The full-screen mask behind a dialog (the asset "Prefabs/CW_UIMask").
class UIMask : public Engine::Component {
 public:
  // Makes the mask fully transparent at once; the time is not used.
  void FadeIn(float _time = 0.5f);
  // Only makes sure the mask has a transparency group; the time is not used.
  void FadeOut(float _time = 0.4f);
};

}  // namespace ZembraFramework
