#pragma once
#include "engine/core/component.h"
#include "engine/math/color.h"

namespace Engine {

// Something drawn on a canvas. With raycastTarget set it takes pointer hits.
class Graphic : public Component {
 public:
  Color color;
  bool raycastTarget = true;

  void OnCreate() override;
};

}  // namespace Engine
