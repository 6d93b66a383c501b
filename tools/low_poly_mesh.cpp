/*
 * Builds meshes out of simple solids and writes them as a binary glTF file. The solids all come
 * down to Triangle, which appends three vertices of its own with one shared normal, so faces look
 * flat and no vertex is reused. Each solid passes a point inside itself, from which Triangle works
 * out which way is outward. FitInto moves only what has been added so far, so it belongs after the
 * last solid and before WriteGlb, which leaves the mesh unchanged.
 */
#include "tools/low_poly_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

namespace LowPoly {
namespace {

constexpr float kPi = 3.14159265f;

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// A vector of no length has no direction; it gets straight up instead of a division by zero.
Vec3 Normalized(Vec3 v) {
  const float length = std::sqrt(Dot(v, v));
  return length > 0 ? v * (1 / length) : Vec3{0, 1, 0};
}
// Returns a reference so that Prism can write to a component chosen at run time. An axis other
// than 0 or 1 means z.
float& Axis(Vec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
float Along(Vec3 v, int axis) { return Axis(v, axis); }

}  // namespace

// The caller may give the corners in either direction. The result is right only if the inside
// point lies behind the face, which holds for an interior point of any convex solid.
void Mesh::Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, Rgba colour) {
  Vec3 normal = Cross(b - a, c - a);
  // The cross product is twice as long as the area, and its square is compared here, so triangles
  // below an area of about 5e-8 are dropped. The limit is absolute: solids built at a tiny scale
  // would lose real faces.
  if (Dot(normal, normal) < 1e-14f) return;  // a pole's sliver
  // A negative product means the normal points towards the inside point. Swapping two corners
  // reverses the winding, and the normal is negated to match it.
  if (Dot(normal, (a + b + c) * (1.0f / 3) - inside) < 0) {
    std::swap(b, c);
    normal = normal * -1;
  }
  normal = Normalized(normal);
  for (const Vec3& p : {a, b, c}) vertices.push_back({p, normal, colour});
}

// The corners must go round the edge in order, because the quad is cut along the line from a to c.
// In a crossed order the two triangles would overlap and leave a gap.
void Mesh::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, Rgba colour) {
  Triangle(a, b, c, inside, colour);
  Triangle(a, c, d, inside, colour);
}

void Mesh::Box(Vec3 lo, Vec3 hi, Rgba colour) {
  const Vec3 centre = (lo + hi) * 0.5f;
  // Bits 0, 1 and 2 of the number choose the high side in x, y and z, so corner 5 is (hi.x, lo.y,
  // hi.z).
  const auto corner = [&](int i) { return Vec3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}; };
  // Each row goes round one face; {0, 2, 6, 4} is the one at lo.x. The direction of the walk does
  // not matter, since Triangle sorts it out.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : kFaces) Quad(corner(f[0]), corner(f[1]), corner(f[2]), corner(f[3]), centre, colour);
}

void Mesh::Prism(Vec3 base, int axis, float length, float r0, float r1, int sides, Rgba colour) {
  // The two axes across the prism follow in cyclic order: for axis 1, u is 2 and v is 0, so the
  // rings lie in z and x.
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  Vec3 top = base;
  Axis(top, axis) += length;
  const Vec3 centre = (base + top) * 0.5f;
  const auto ring = [&](Vec3 origin, float radius, int i) {
    // With 6 sides the corners are 60 degrees apart. Corner number sides comes back to corner 0,
    // up to rounding, which closes the ring. At least 3 sides are needed to enclose a volume.
    const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    Vec3 p = origin;
    Axis(p, u) += std::cos(angle) * radius;
    Axis(p, v) += std::sin(angle) * radius;
    return p;
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 a0 = ring(base, r0, i), b0 = ring(base, r0, i + 1);
    const Vec3 a1 = ring(top, r1, i), b1 = ring(top, r1, i + 1);
    // With r1 at zero the top ring shrinks to a point, so each side is a single triangle and the
    // top needs no cap.
    if (r1 > 0)
      Quad(a0, b0, b1, a1, centre, colour);
    else
      Triangle(a0, b0, top, centre, colour);
    Triangle(base, a0, b0, centre, colour);
    if (r1 > 0) Triangle(top, a1, b1, centre, colour);
  }
}

void Mesh::Ball(Vec3 centre, Vec3 radii, int rings, int segments, Rgba colour, Rgba stripe) {
  const auto point = [&](int ring, int segment) {
    // Ring 0 is the pole at the top and the last ring the one at the bottom; with 4 rings, ring 2
    // is the equator.
    const float polar = kPi * static_cast<float>(ring) / static_cast<float>(rings);
    const float azimuth = 2 * kPi * static_cast<float>(segment) / static_cast<float>(segments);
    return Vec3{centre.x + radii.x * std::sin(polar) * std::cos(azimuth), centre.y + radii.y * std::cos(polar),
                centre.z + radii.z * std::sin(polar) * std::sin(azimuth)};
  };
  // Beside a pole two corners of each quad meet, so one of its two triangles has almost no area,
  // which is the case Triangle's area test is for. Stripes alternate by segment, so an odd number
  // of segments puts two columns of the plain colour side by side.
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      Quad(point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s), centre, s % 2 ? stripe : colour);
}

void Mesh::Wedge(Vec3 lo, Vec3 hi, Rgba colour) {
  // A third of the way up is the centroid of the triangular cross-section: for heights 0 to 3 it
  // lies at 1.
  const Vec3 centre{(lo.x + hi.x) / 2, lo.y + (hi.y - lo.y) / 3, (lo.z + hi.z) / 2};
  const float midZ = (lo.z + hi.z) / 2;
  const Vec3 a{lo.x, lo.y, lo.z}, b{hi.x, lo.y, lo.z}, c{hi.x, lo.y, hi.z}, d{lo.x, lo.y, hi.z};
  const Vec3 ridge0{lo.x, hi.y, midZ}, ridge1{hi.x, hi.y, midZ};
  Quad(a, b, c, d, centre, colour);
  Quad(a, b, ridge1, ridge0, centre, colour);
  Quad(d, c, ridge1, ridge0, centre, colour);
  Triangle(a, d, ridge0, centre, colour);
  Triangle(b, c, ridge1, centre, colour);
}

// One scale serves all three axes, so proportions are kept and the tightest axis decides. A mesh
// of 2 x 4 x 1 in a box of 1 x 1 x 1 has ratios 0.5, 0.25 and 1, so it shrinks by 0.25 to 0.5 x 1
// x 0.25.
void Mesh::FitInto(Vec3 boxLo, Vec3 boxHi) {
  if (vertices.empty()) return;
  constexpr float kMax = std::numeric_limits<float>::max();
  Vec3 lo{kMax, kMax, kMax}, hi{-kMax, -kMax, -kMax};
  for (const Vertex& v : vertices) {
    lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
    hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
  }
  const Vec3 size = hi - lo, room = boxHi - boxLo;
  float scale = kMax;
  for (int axis = 0; axis < 3; ++axis)
    if (Along(size, axis) > 0) scale = std::min(scale, Along(room, axis) / Along(size, axis));
  // Still unset when all vertices share one point; that mesh is only moved.
  if (scale == kMax) scale = 1;
  // The mesh is centred in x and z but stands on the floor of the box in y. Normals need no
  // change, since an even scale and a shift keep directions.
  const Vec3 from{(lo.x + hi.x) / 2, lo.y, (lo.z + hi.z) / 2};
  const Vec3 to{(boxLo.x + boxHi.x) / 2, boxLo.y, (boxLo.z + boxHi.z) / 2};
  for (Vertex& v : vertices) v.position = (v.position - from) * scale + to;
}

std::vector<std::uint8_t> WriteGlb(const Mesh& mesh) {
  const auto& vertices = mesh.Vertices();
  const auto count = vertices.size();
  // Positions, normals, colours, indices, one after another in the binary chunk.
  std::vector<float> positions, normals, colours;
  std::vector<std::uint32_t> indices;
  constexpr float kMax = std::numeric_limits<float>::max();
  float lo[3] = {kMax, kMax, kMax}, hi[3] = {-kMax, -kMax, -kMax};
  for (size_t i = 0; i < count; ++i) {
    const Vertex& v = vertices[i];
    const float p[3] = {v.position.x, v.position.y, v.position.z};
    for (int k = 0; k < 3; ++k) {
      lo[k] = std::min(lo[k], p[k]);
      hi[k] = std::max(hi[k], p[k]);
    }
    positions.insert(positions.end(), p, p + 3);
    normals.insert(normals.end(), {v.normal.x, v.normal.y, v.normal.z});
    colours.insert(colours.end(), {v.colour.r, v.colour.g, v.colour.b, v.colour.a});
    // Vertices are not shared, so the indices simply count up and each three in a row form a
    // triangle.
    indices.push_back(static_cast<std::uint32_t>(i));
  }
  std::vector<std::uint8_t> bin;
  const auto append = [&bin](const void* data, size_t bytes) {
    const size_t offset = bin.size();
    bin.resize(offset + bytes);
    if (bytes) std::memcpy(bin.data() + offset, data, bytes);
    return offset;
  };
  using Json = nlohmann::json;
  Json views = Json::array();
  const auto view = [&](const void* data, size_t bytes, int target) {
    views.push_back({{"buffer", 0}, {"byteOffset", append(data, bytes)}, {"byteLength", bytes}, {"target", target}});
  };
  // The accessors below name these views by position, 0 to 3, so the order of the four calls must
  // match them. All elements are four bytes wide, which keeps each offset a multiple of four. One
  // triangle takes 36 + 36 + 48 + 12 = 132 bytes.
  view(positions.data(), positions.size() * 4, 34962);
  view(normals.data(), normals.size() * 4, 34962);
  view(colours.data(), colours.size() * 4, 34962);
  view(indices.data(), indices.size() * 4, 34963);
  const Json accessors = Json::array({
      {{"bufferView", 0},
       {"componentType", 5126},
       {"count", count},
       {"type", "VEC3"},
       {"min", {lo[0], lo[1], lo[2]}},
       {"max", {hi[0], hi[1], hi[2]}}},
      {{"bufferView", 1}, {"componentType", 5126}, {"count", count}, {"type", "VEC3"}},
      {{"bufferView", 2}, {"componentType", 5126}, {"count", count}, {"type", "VEC4"}},
      {{"bufferView", 3}, {"componentType", 5125}, {"count", count}, {"type", "SCALAR"}},
  });
  // Built only after the four views are in place, because it copies them and the final size of the
  // binary data.
  Json gltf = {
      {"asset", {{"version", "2.0"}, {"generator", "make_models (procedural low-poly)"}}},
      {"scene", 0},
      {"scenes", Json::array({{{"nodes", {0}}}})},
      {"nodes", Json::array({{{"mesh", 0}}})},
      {"materials",
       Json::array({{{"pbrMetallicRoughness",
                      {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 1}}}}})},
      {"meshes",
       Json::array({{{"primitives", Json::array({{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}},
                                                  {"indices", 3},
                                                  {"material", 0},
                                                  {"mode", 4}}})}}})},
      {"accessors", accessors},
      {"bufferViews", views},
      {"buffers", Json::array({{{"byteLength", bin.size()}}})},
  };
  std::string text = gltf.dump();
  // Both chunks are padded to four bytes: the JSON with spaces, the binary with zeros.
  while (text.size() % 4) text.push_back(' ');
  while (bin.size() % 4) bin.push_back(0);
  std::vector<std::uint8_t> out;
  // Writes the lowest byte first, as the format demands, whatever the byte order of the host.
  const auto word = [&out](std::uint32_t w) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(w >> (8 * k)));
  };
  // A header of 12 bytes, then 8 bytes in front of each chunk. The sizes are read after the
  // padding, because the chunk lengths and the total must include it.
  const auto total = static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size());
  word(0x46546C67);  // "glTF"
  word(2);
  word(total);
  word(static_cast<std::uint32_t>(text.size()));
  word(0x4E4F534A);  // "JSON"
  out.insert(out.end(), text.begin(), text.end());
  word(static_cast<std::uint32_t>(bin.size()));
  word(0x004E4942);  // "BIN"
  out.insert(out.end(), bin.begin(), bin.end());
  return out;
}

}  // namespace LowPoly
