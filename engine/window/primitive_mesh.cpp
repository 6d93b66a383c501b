/*
 * Generates the vertices and triangle indices of the built-in shapes in code. Flat shapes are put
 * together from AddFace, round ones from rings that AddRevolution joins, with AddDisc closing the
 * cylinder. These helpers append to the mesh they are given and offset their indices by its
 * current vertex count, so several parts can share one mesh. Winding is settled in
 * AddOutwardTriangle, which leaves the helpers free to pass corners in either order.
 */
#include "engine/window/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/math/vector.h"

namespace Engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

void AddVertex(MeshData& mesh, Vector3 p, Vector3 n, float u, float v) {
  mesh.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, u, v});
}

// A triangle a, b, c turned so that its face points along the outward direction.
void AddOutwardTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
  const MeshVertex& va = mesh.vertices[a];
  const MeshVertex& vb = mesh.vertices[b];
  const MeshVertex& vc = mesh.vertices[c];
  const Vector3 ab{vb.px - va.px, vb.py - va.py, vb.pz - va.pz};
  const Vector3 ac{vc.px - va.px, vc.py - va.py, vc.pz - va.pz};
  // A negative dot product means the face points inwards, and swapping two corners turns it round.
  // A triangle with no area gives 0 and is left as it is.
  if (Vector3::Dot(Vector3::Cross(ab, ac), outward) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// A flat rectangle: centre, two half-extent axes, facing normal.
void AddFace(MeshData& mesh, Vector3 centre, Vector3 halfU, Vector3 halfV, Vector3 normal) {
  // Taken before the corners are added, so it is the index of the first one.
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  AddVertex(mesh, centre - halfU - halfV, normal, 0, 0);
  AddVertex(mesh, centre + halfU - halfV, normal, 1, 0);
  AddVertex(mesh, centre + halfU + halfV, normal, 1, 1);
  AddVertex(mesh, centre - halfU + halfV, normal, 0, 1);
  AddOutwardTriangle(mesh, base, base + 1, base + 2, normal);
  AddOutwardTriangle(mesh, base, base + 2, base + 3, normal);
}

// Each face has its own four corners, 24 in all, because a corner shared between faces could carry
// just one normal and the edges would shade as if rounded.
MeshData Cube() {
  MeshData mesh;
  const float h = 0.5f;
  AddFace(mesh, {h, 0, 0}, {0, 0, h}, {0, h, 0}, {1, 0, 0});
  AddFace(mesh, {-h, 0, 0}, {0, 0, -h}, {0, h, 0}, {-1, 0, 0});
  AddFace(mesh, {0, h, 0}, {h, 0, 0}, {0, 0, h}, {0, 1, 0});
  AddFace(mesh, {0, -h, 0}, {h, 0, 0}, {0, 0, -h}, {0, -1, 0});
  AddFace(mesh, {0, 0, h}, {-h, 0, 0}, {0, h, 0}, {0, 0, 1});
  AddFace(mesh, {0, 0, -h}, {h, 0, 0}, {0, h, 0}, {0, 0, -1});
  return mesh;
}

// A surface of revolution about y from rings of (radius, height, normal-y) with
// normals leaning by the profile; the rings are joined in order.
struct Ring {
  // normalRadial and normalY give the normal's lean in the ring's profile: 1 and 0 point straight
  // out sideways, 0 and 1 straight up. v is the texture coordinate of the whole ring.
  float radius, y, normalRadial, normalY, v;
};

// Expects the rings from bottom to top or top to bottom, without two equal neighbours, which would
// give triangles with no area.
void AddRevolution(MeshData& mesh, const std::vector<Ring>& rings, int segments) {
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  // Runs to segments inclusive: the last vertex repeats the first position but has u = 1 instead
  // of 0, so the texture does not run backwards across the seam.
  for (const Ring& ring : rings)
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      const float cx = std::cos(a), cz = std::sin(a);
      AddVertex(mesh, {ring.radius * cx, ring.y, ring.radius * cz},
                Vector3{ring.normalRadial * cx, ring.normalY, ring.normalRadial * cz}.Normalized(),
                static_cast<float>(s) / segments, ring.v);
    }
  const auto stride = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // Corners a and b lie on ring r, c and d above them on the next ring. With base 0 and 24
      // segments the stride is 25, so r = 1, s = 2 gives a = 27, b = 28, c = 52, d = 53.
      const std::uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
      const MeshVertex& va = mesh.vertices[a];
      const MeshVertex& vd = mesh.vertices[d];
      // The summed normals of two opposite corners are enough to tell outside from inside; the
      // length does not matter.
      const Vector3 outward{va.nx + vd.nx, va.ny + vd.ny, va.nz + vd.nz};
      // Rings that collapse to a pole make one triangle of each pair degenerate; skip it.
      if (rings[r].radius > 0) AddOutwardTriangle(mesh, a, b, d, outward);
      if (rings[r + 1].radius > 0) AddOutwardTriangle(mesh, a, d, c, outward);
    }
}

std::vector<Ring> HemisphereRings(float radius, float centreY, bool top, int steps, float vFrom, float vTo) {
  std::vector<Ring> rings;
  for (int i = 0; i <= steps; ++i) {
    const float t = static_cast<float>(i) / steps;
    // From the pole to the equator; the top half is turned round to run upwards.
    const float angle = top ? (kPi / 2) * (1 - t) : -(kPi / 2) * (1 - t);
    // At the pole the float cosine comes out as a tiny negative number rather than 0, which is why
    // AddRevolution tests for radius > 0.
    const float ny = std::sin(angle), nr = std::cos(angle);
    rings.push_back({radius * nr, centreY + radius * ny, nr, ny, vFrom + (vTo - vFrom) * t});
  }
  // Puts the equator first, so these rings can follow those of a bottom half.
  if (top) std::reverse(rings.begin(), rings.end());
  return rings;
}

MeshData Sphere() {
  MeshData mesh;
  std::vector<Ring> rings = HemisphereRings(0.5f, 0, false, 8, 0.0f, 0.5f);
  std::vector<Ring> top = HemisphereRings(0.5f, 0, true, 8, 1.0f, 0.5f);
  // Both halves contain the equator, so the top's copy is skipped: 9 + 8 = 17 rings.
  rings.insert(rings.end(), top.begin() + 1, top.end());
  AddRevolution(mesh, rings, 24);
  return mesh;
}

MeshData Capsule() {
  MeshData mesh;
  std::vector<Ring> rings = HemisphereRings(0.5f, -0.5f, false, 6, 0.0f, 0.25f);
  std::vector<Ring> top = HemisphereRings(0.5f, 0.5f, true, 6, 1.0f, 0.75f);
  // Here both equators stay, at y = -0.5 and 0.5, and joining them forms the straight wall, with v
  // from 0.25 to 0.75.
  rings.insert(rings.end(), top.begin(), top.end());
  AddRevolution(mesh, rings, 24);
  return mesh;
}

void AddDisc(MeshData& mesh, float y, float radius, Vector3 normal, int segments) {
  const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
  AddVertex(mesh, {0, y, 0}, normal, 0.5f, 0.5f);
  // The rim also repeats its first point, so the last triangle can use centre + 2 + s without
  // wrapping round.
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * s / segments;
    AddVertex(mesh, {radius * std::cos(a), y, radius * std::sin(a)}, normal, 0.5f + 0.5f * std::cos(a),
              0.5f + 0.5f * std::sin(a));
  }
  for (int s = 0; s < segments; ++s) AddOutwardTriangle(mesh, centre, centre + 1 + s, centre + 2 + s, normal);
}

MeshData Cylinder() {
  MeshData mesh;
  // The wall's normals point sideways and the caps bring their own rim vertices, which keeps the
  // edge between them sharp.
  AddRevolution(mesh, {{0.5f, -1, 1, 0, 0}, {0.5f, 1, 1, 0, 1}}, 24);
  AddDisc(mesh, 1, 0.5f, {0, 1, 0}, 24);
  AddDisc(mesh, -1, 0.5f, {0, -1, 0}, 24);
  return mesh;
}

MeshData Plane() {
  MeshData mesh;
  AddFace(mesh, {0, 0, 0}, {5, 0, 0}, {0, 0, 5}, {0, 1, 0});
  return mesh;
}

MeshData Quad() {
  MeshData mesh;
  AddFace(mesh, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return mesh;
}

}  // namespace

MeshData BuildPrimitive(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return Sphere();
    case PrimitiveType::Capsule:
      return Capsule();
    case PrimitiveType::Cylinder:
      return Cylinder();
    case PrimitiveType::Plane:
      return Plane();
    case PrimitiveType::Quad:
      return Quad();
    case PrimitiveType::Cube:
    // A value outside the enum also gives a cube.
    default:
      return Cube();
  }
}

// The match is exact and case-sensitive; out is left untouched when nothing matches.
bool PrimitiveNamed(std::string_view name, PrimitiveType& out) {
  static constexpr std::pair<std::string_view, PrimitiveType> kNames[] = {
      {"Cube", PrimitiveType::Cube},         {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule},
      {"Cylinder", PrimitiveType::Cylinder}, {"Plane", PrimitiveType::Plane},   {"Quad", PrimitiveType::Quad}};
  for (const auto& [n, type] : kNames)
    if (n == name) {
      out = type;
      return true;
    }
  return false;
}

}  // namespace Engine
