#include "engine/ui/raw_image.h"

#include "engine/scene/field_codec.h"

namespace Engine {
namespace {
const Registration<RawImage> registration{"RawImage", {}, {}, "Graphic"};
}  // namespace
}  // namespace Engine
