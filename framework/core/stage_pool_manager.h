#pragma once
#include "engine/core/component.h"

namespace ZembraFramework {

// The holder of every pool: its object is inactive and survives scene loads.
class StagePoolManager : public Engine::Component {
 public:
  void OnCreate() override;
};

}  // namespace ZembraFramework
