/*
 * Registers Transform under the type name SceneInstantiator looks for in files.
 */
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterTransform() { RegisterComponent<Transform>("Transform"); }
}  // namespace Engine
