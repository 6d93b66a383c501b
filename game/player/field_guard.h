#pragma once
#include "engine/core/component.h"
#include "engine/math/vector.h"

// Keeps the eater on the playing field: once it is below the field or outside
// its walls (a wall it grew into pushed it out, a gap let it through), it is put
// back where it last stood on the field, at rest.
class FieldGuard : public Engine::Component {
 public:
  // The world box the eater's position stays within; below fieldMin.y it has fallen.
  Engine::Vector3 fieldMin{-1000, -10, -1000};
  Engine::Vector3 fieldMax{1000, 1000, 1000};
  // Where the eater last stood inside the field.
  Engine::Vector3 lastOnField;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  bool Inside(Engine::Vector3 p) const;
};
