/*
 * Checks the geometry handed to the renderer: the matrices that place points and the meshes built
 * for the primitive shapes. The matrix tests compare Matrix4 with the engine's Transform hierarchy
 * and with the depths expected at the clip planes. The mesh tests walk the triangles and vertices
 * that BuildPrimitive returns, looking at winding, normals and size.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/window/matrix4.h"
#include "engine/window/primitive_mesh.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class GeometryTest : public Testing::TestWorld {};

// The GPU must place a point where the engine's own transform math does.
TEST_F(GeometryTest, TrsMatchesTheTransformHierarchy) {
  Transform& parent = world->CreateObject("Parent")->GetTransform();
  // Rotation together with uneven scale makes the order of the factors matter, so a swapped
  // product would move the points.
  parent.SetLocalPosition({3, -2, 5});
  parent.SetLocalRotation(Quaternion::Euler({10, 70, -30}));
  parent.SetLocalScale({2, 1, 0.5f});
  Transform& child = world->CreateObject("Child", &parent)->GetTransform();
  child.SetLocalPosition({0.5f, 1, -1});
  child.SetLocalRotation(Quaternion::Euler({-45, 15, 90}));
  child.SetLocalScale({1, 3, 1});
  // The rightmost factor acts first: a point goes from child space to parent space, then to world
  // space. From here on this name hides the fixture's world, so the objects are created above it.
  const Matrix4 world = Matrix4::TRS(parent.LocalPosition(), parent.LocalRotation(), parent.LocalScale()) *
                        Matrix4::TRS(child.LocalPosition(), child.LocalRotation(), child.LocalScale());
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0.3f, -0.7f, 2}})
    ExpectNear(world.TransformPoint(p), child.TransformPoint(p));
  // Built from position and rotation alone, so the scales play no part. The child's own position
  // lands on the origin, and a point two units ahead lands at z = 2: view space looks along +z.
  const Matrix4 view = Matrix4::InverseRigid(child.Position(), child.Rotation());
  ExpectNear(view.TransformPoint(child.Position()), {0, 0, 0});
  ExpectNear(view.TransformPoint(child.Position() + child.Forward() * 2), {0, 0, 2});
}

TEST_F(GeometryTest, PerspectiveMapsTheClipPlanesToTheDepthRange) {
  const Matrix4 p = Matrix4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
  // For a point on the view axis x and y drop out, leaving clip z over clip w; the matrix is
  // stored column by column. The near plane must give -1 and the far plane 1.
  auto depth = [&](float z) {
    const float* m = p.m;
    return (m[10] * z + m[14]) / (m[11] * z + m[15]);
  };
  EXPECT_NEAR(depth(0.3f), -1, 1e-4f);
  EXPECT_NEAR(depth(1000), 1, 1e-3f);
}

TEST(PrimitiveMeshTest, EveryTriangleFacesOutAndMatchesItsNormals) {
  for (const char* name : {"Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"}) {
    SCOPED_TRACE(name);
    PrimitiveType type;
    // The type holds no value until the name is found, so a failure has to end the test before the
    // mesh is built.
    ASSERT_TRUE(PrimitiveNamed(name, type));
    const MeshData mesh = BuildPrimitive(type);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    int inward = 0;
    for (size_t i = 0; i < mesh.indices.size(); i += 3) {
      const MeshVertex& a = mesh.vertices[mesh.indices[i]];
      const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
      const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
      // The cross product of two edges points to the side the winding faces. A positive dot
      // product with the summed vertex normals means both agree; a triangle without area gives 0
      // and counts as inward.
      const Vector3 face =
          Vector3::Cross({b.px - a.px, b.py - a.py, b.pz - a.pz}, {c.px - a.px, c.py - a.py, c.pz - a.pz});
      const Vector3 normal{a.nx + b.nx + c.nx, a.ny + b.ny + c.ny, a.nz + b.nz + c.nz};
      if (Vector3::Dot(face, normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
  }
  PrimitiveType type;
  EXPECT_FALSE(PrimitiveNamed("Teapot", type));
}

TEST(PrimitiveMeshTest, SizesAreTheUsualOnes) {
  struct Case {
    PrimitiveType type;
    Vector3 extent;  // the largest |coordinate| on each axis
  };
  const Case cases[] = {{PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}}, {PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                        {PrimitiveType::Capsule, {0.5f, 1, 0.5f}}, {PrimitiveType::Cylinder, {0.5f, 1, 0.5f}},
                        {PrimitiveType::Plane, {5, 0, 5}},         {PrimitiveType::Quad, {0.5f, 0.5f, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Vector3 extent;
    for (const MeshVertex& v : BuildPrimitive(c.type).vertices)
      extent = {std::max(extent.x, std::abs(v.px)), std::max(extent.y, std::abs(v.py)),
                std::max(extent.z, std::abs(v.pz))};
    ExpectNear(extent, c.extent);
  }
}

}  // namespace
}  // namespace Engine
