/*
 * Registers the raycaster component by name, with no fields of its own.
 */
#include "engine/ui/graphic_raycaster.h"

#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterGraphicRaycaster() { RegisterComponent<GraphicRaycaster>("GraphicRaycaster"); }

}  // namespace Engine
