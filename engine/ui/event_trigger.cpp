/*
 * Registers EventTrigger without data fields, so click listeners come from code.
 */
#include "engine/ui/event_trigger.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterEventTrigger() { RegisterComponent<EventTrigger>("EventTrigger"); }
}  // namespace Engine
