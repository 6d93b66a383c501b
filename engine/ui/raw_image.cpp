/*
 * Registers RawImage without data fields, leaving texture and uvRect to code.
 */
#include "engine/ui/raw_image.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterRawImage() { RegisterComponent<RawImage>("RawImage", {}, {}, "Graphic"); }
}  // namespace Engine
