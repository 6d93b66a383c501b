#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/pointer_event.h"

namespace Engine {

// Pointer notifications for any element (a mask that closes its dialog when clicked).
class EventTrigger : public Component {
 public:
  Event<void(const PointerEventData&)> onPointerClick;
};

}  // namespace Engine
