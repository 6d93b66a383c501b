/*
 * Registers Transform under the name "Transform" when static objects are initialized.
 */
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
const Registration<Transform> registration{"Transform"};
}
}  // namespace Engine
