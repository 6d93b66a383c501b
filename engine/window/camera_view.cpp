/*
 * Builds the matrix from world to clip space for a camera, and uses such a matrix to find a
 * point's pixel. Both steps need the same target size, or the aspect and the pixel scale disagree.
 */
#include "engine/window/camera_view.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace Engine {

Matrix4 CameraViewProjection(const Camera& camera, int width, int height) {
  const Transform& t = camera.GetTransform();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  // Keeps near above zero and far beyond near, as the projection divides by their distance: 0 and
  // 0 become 0.001 and 0.002.
  const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
  const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
  const Matrix4 projection = camera.orthographic
                                 ? Matrix4::Orthographic(camera.orthographicSize, aspect, nearPlane, farPlane)
                                 : Matrix4::Perspective(camera.fieldOfView, aspect, nearPlane, farPlane);
  return projection * Matrix4::InverseRigid(t.Position(), t.Rotation());
}

std::optional<Vector2> ProjectToPixels(const Matrix4& m, Vector3 p, int width, int height) {
  const float x = m.At(0, 0) * p.x + m.At(0, 1) * p.y + m.At(0, 2) * p.z + m.At(0, 3);
  const float y = m.At(1, 0) * p.x + m.At(1, 1) * p.y + m.At(1, 2) * p.z + m.At(1, 3);
  const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
  // Dividing by a negative w would mirror a point behind the camera into view.
  if (w <= 1e-6f) return std::nullopt;
  return Vector2{(x / w * 0.5f + 0.5f) * static_cast<float>(width), (y / w * 0.5f + 0.5f) * static_cast<float>(height)};
}

}  // namespace Engine
