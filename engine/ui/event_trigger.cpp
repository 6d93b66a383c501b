#include "engine/ui/event_trigger.h"

#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
const Registration<EventTrigger> registration{"EventTrigger"};
}  // namespace
}  // namespace Engine
