#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A procedural low-poly modeller: solids of flat-shaded triangles, each face
// in one colour, written as a glTF 2.0 binary. Coordinates are the engine's
// (y up, the model's front towards +z); triangles wind so that (b − a) × (c − a)
// points out of the solid, which glTF reads as counter-clockwise from outside.
namespace LowPoly {

struct Vec3 {
  float x = 0, y = 0, z = 0;
};
// The colour's alpha is how much the drawing material tints the face: 0 keeps
// the face's own colour, 1 lets the material paint it (a skin the shop sells).
struct Rgba {
  float r = 1, g = 1, b = 1, a = 0;
};

struct Vertex {
  Vec3 position, normal;
  Rgba colour;
};

class Mesh {
 public:
  // An axis-aligned box between two corners.
  void Box(Vec3 min, Vec3 max, Rgba colour);
  // A prism of `sides` around an axis (0 x, 1 y, 2 z) from `base` for `length`,
  // radius r0 at the base and r1 at the far end (0 for a cone).
  void Prism(Vec3 base, int axis, float length, float r0, float r1, int sides, Rgba colour);
  // A faceted ellipsoid around a centre with radii per axis.
  void Ball(Vec3 centre, Vec3 radii, int rings, int segments, Rgba colour) {
    Ball(centre, radii, rings, segments, colour, colour);
  }
  // The same with every other segment in `stripe` (a beach ball).
  void Ball(Vec3 centre, Vec3 radii, int rings, int segments, Rgba colour, Rgba stripe);
  void Wedge(Vec3 min, Vec3 max, Rgba colour);  // a roof: a ridge along x over the box's top

  const std::vector<Vertex>& Vertices() const { return vertices; }
  // Scales (keeping proportions) and moves everything to fill the box between
  // two corners as far as it can: standing on its floor, centred across it.
  void FitInto(Vec3 min, Vec3 max);

 private:
  // One flat triangle, wound to face away from `inside`.
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Rgba colour);
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Rgba colour);

  std::vector<Vertex> vertices;
};

// The mesh as a .glb file: one node, one mesh, one primitive with POSITION,
// NORMAL, COLOR_0 and 32-bit indices.
std::vector<std::uint8_t> WriteGlb(const Mesh& mesh);

}  // namespace LowPoly
