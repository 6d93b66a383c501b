#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

// One vertex of a primitive: position, normal, texture coordinate.
struct MeshVertex {
  float px, py, pz;
  float nx, ny, nz;
  float u, v;
};

// The geometry of a built-in mesh. Triangles wind so that the cross product of
// their edges (b − a) × (c − a) points out of the surface.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;
};

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

// The built-in meshes scenes name: a unit cube, a sphere and a capsule of
// radius 0.5 (the capsule and the cylinder 2 tall), a 10×10 plane facing up,
// a unit quad facing −z. All centred on their origin.
MeshData BuildPrimitive(PrimitiveType type);
// "Cube", "Sphere", ... ; false for any other name.
bool PrimitiveNamed(std::string_view name, PrimitiveType& out);

}  // namespace Engine
