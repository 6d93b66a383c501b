#pragma once
#include <optional>

#include "engine/math/vector.h"
#include "engine/window/matrix4.h"

namespace Engine {

class Camera;

// World to clip space for a camera drawing into a target of the given pixel size.
Matrix4 CameraViewProjection(const Camera& camera, int width, int height);

// A world point's place on the target in pixels (origin bottom left), or none
// when it lies behind the camera.
std::optional<Vector2> ProjectToPixels(const Matrix4& viewProjection, Vector3 world, int width, int height);

}  // namespace Engine
