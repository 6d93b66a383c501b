/*
 * Turns the bytes of a glTF binary into one joined list of vertices and triangle indices.
 * ReadModel checks size and container, lets tinygltf parse the file, flattens the node tree into
 * placements with a world matrix each, then appends the primitives of each placed mesh to the
 * output. Access stands between the file's numbers and memory: it bounds-checks an accessor and
 * hands back an Elements view pointing into the parsed buffers, so the parsed model must outlive
 * those views. One Budget is shared by all placements, so a mesh placed twice is charged twice.
 * LoadModel runs the same path from a resource name.
 */
#include "engine/assets/model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>

#include "engine/assets/glb_container.h"
#include "engine/assets/resources.h"

namespace Engine {
namespace {

using Matrix = std::array<double, 16>;  // column-major, as glTF writes it
constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Element (row r, column c) sits at c * 4 + r, so a translation occupies 12, 13 and 14. The
// product applies b first and a second, which is why the walk below passes the parent's matrix as
// a.
Matrix Multiply(const Matrix& a, const Matrix& b) {
  Matrix m{};
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) m[c * 4 + r] += a[k * 4 + r] * b[c * 4 + k];
  return m;
}

bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The node's own transform: its matrix, or translation × rotation × scale.
bool LocalTransform(const tinygltf::Node& node, Matrix& out, std::string& error) {
  // An empty vector means the file left that property out, and the defaults further down stand in
  // for it. Other lengths are refused here because the code below indexes the vectors without
  // looking at their sizes.
  const bool sizesRight =
      (node.matrix.empty() || node.matrix.size() == 16) && (node.translation.empty() || node.translation.size() == 3) &&
      (node.rotation.empty() || node.rotation.size() == 4) && (node.scale.empty() || node.scale.size() == 3);
  if (!sizesRight || !AllFinite(node.matrix) || !AllFinite(node.translation) || !AllFinite(node.rotation) ||
      !AllFinite(node.scale)) {
    error = "a node's transform is malformed";
    return false;
  }
  // A matrix wins: when one is given, translation, rotation and scale are ignored.
  if (!node.matrix.empty()) {
    std::copy(node.matrix.begin(), node.matrix.end(), out.begin());
    return true;
  }
  const auto& t = node.translation;
  const auto& q = node.rotation;
  const auto& s = node.scale;
  double x = 0, y = 0, z = 0, w = 1;
  // The quaternion is stored x, y, z, w and is brought to unit length, since the matrix formula
  // below would otherwise scale the node too. (0, 0, 2, 2) becomes z = w = 0.707, a quarter turn
  // about z. One of zero length keeps the identity rotation set above.
  if (!q.empty()) {
    const double length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (length > 0) x = q[0] / length, y = q[1] / length, z = q[2] / length, w = q[3] / length;
  }
  const double sx = s.empty() ? 1 : s[0], sy = s.empty() ? 1 : s[1], sz = s.empty() ? 1 : s[2];
  // Each source line is one column: a rotated axis multiplied by that axis's scale, then the
  // translation, which is not scaled. For the quarter turn above with scale 1 the first column
  // comes out as (0, 1, 0), so x turns into y.
  out = {(1 - 2 * (y * y + z * z)) * sx, 2 * (x * y + z * w) * sx,       2 * (x * z - y * w) * sx,       0,
         2 * (x * y - z * w) * sy,       (1 - 2 * (x * x + z * z)) * sy, 2 * (y * z + x * w) * sy,       0,
         2 * (x * z + y * w) * sz,       2 * (y * z - x * w) * sz,       (1 - 2 * (x * x + y * y)) * sz, 0,
         t.empty() ? 0 : t[0],           t.empty() ? 0 : t[1],           t.empty() ? 0 : t[2],           1};
  return true;
}

// Where a mesh is drawn: the product of the transforms down to its node.
struct Placement {
  int mesh;
  Matrix world;
};

// The meshes under the model's scene (or, without one, under every node no
// other node holds), each where its nodes put it. The nodes must form trees:
// a node held twice, or holding an ancestor, is refused, so the walk ends.
bool Placements(const tinygltf::Model& gltf, std::vector<Placement>& out, std::string& error) {
  const size_t count = gltf.nodes.size();
  // Counts how many nodes hold each node. A second holder is refused at once, so after this loop
  // each entry is 0 or 1, and 0 marks a possible root.
  std::vector<int> parents(count, 0);
  for (const tinygltf::Node& node : gltf.nodes)
    for (int child : node.children) {
      if (child < 0 || static_cast<size_t>(child) >= count || ++parents[child] > 1) {
        error = "a node's children are not a tree";
        return false;
      }
    }
  std::vector<int> roots;
  // Without a default scene the first scene is used; -1 is left for a file that has no scenes at
  // all.
  const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : (gltf.scenes.empty() ? -1 : 0);
  if (scene >= 0) {
    if (static_cast<size_t>(scene) >= gltf.scenes.size()) {
      error = "the default scene is not in the file";
      return false;
    }
    roots = gltf.scenes[scene].nodes;
  } else {
    for (size_t n = 0; n < count; ++n)
      if (parents[n] == 0) roots.push_back(static_cast<int>(n));
  }
  std::vector<bool> visited(count, false);
  std::vector<std::pair<int, Matrix>> pending;
  for (int root : roots) {
    // Requiring a root without a parent is what keeps loops out of the walk. Nodes 0 and 1 holding
    // each other pass the count above with one parent each, but neither can be a root, and nothing
    // outside the loop can lead into it without giving a node a second parent.
    if (root < 0 || static_cast<size_t>(root) >= count || parents[root] != 0) {
      error = "a scene's node is not the root of a tree";
      return false;
    }
    pending.push_back({root, kIdentity});
  }
  // Depth first with an explicit stack, so a deeply nested file uses heap memory and not the call
  // stack. The last root or child pushed is visited first, which sets the order of the placements
  // and so of the vertices in the model.
  while (!pending.empty()) {
    // Taken by copy: the entry is destroyed by the pop on the next line, and the pushes below may
    // move the vector's storage.
    const auto [index, above] = pending.back();
    pending.pop_back();
    if (visited[index]) continue;  // a root the scene lists twice
    visited[index] = true;
    const tinygltf::Node& node = gltf.nodes[index];
    Matrix local;
    if (!LocalTransform(node, local, error)) return false;
    // Parent on the left, so a point goes through the node's own transform first and then through
    // those above it.
    const Matrix world = Multiply(above, local);
    if (node.mesh >= 0) {
      if (static_cast<size_t>(node.mesh) >= gltf.meshes.size()) {
        error = "a node names a mesh the file does not have";
        return false;
      }
      out.push_back({node.mesh, world});
    }
    for (int child : node.children) pending.push_back({child, world});
  }
  return true;
}

// An accessor's elements, each checked to lie inside its buffer view and
// buffer before anything is read.
struct Elements {
  // Borrowed from a buffer of the parsed model; null when the accessor has no elements.
  const std::uint8_t* data = nullptr;
  size_t count = 0, stride = 0;
  int componentType = 0, components = 0;
  bool normalized = false;

  // Does no range check: the caller keeps element below count and k below components. Everything
  // is returned as double, which holds each value of a float or a 32-bit unsigned integer exactly.
  double Component(size_t element, int k) const {
    const std::uint8_t* at = data + element * stride;
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT:
        return Read<float>(at, k);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return Scaled(Read<std::uint8_t>(at, k), 255.0);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        return Scaled(Read<std::uint16_t>(at, k), 65535.0);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        return Read<std::uint32_t>(at, k);
      default:
        return 0;
    }
  }

 private:
  template <class T>
  static double Read(const std::uint8_t* at, int k) {
    T value;
    // Copied bytewise because the file's offsets and strides need not put the value on an address
    // aligned for T.
    std::memcpy(&value, at + k * sizeof(T), sizeof(T));
    return static_cast<double>(value);
  }
  // A normalized byte of 128 reads as 128 / 255, about 0.502; without the flag it reads as 128.
  double Scaled(double value, double full) const { return normalized ? value / full : value; }
};

// Covers just the component types Component can read. Access compares the type with its caller's
// list first, and those lists hold only types named here, so the 0 does not reach its stride
// arithmetic.
size_t ComponentBytes(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// `offset + size <= total` without the sum overflowing.
bool Within(size_t offset, size_t size, size_t total) { return offset <= total && size <= total - offset; }

// The accessor `index` as elements of one of `types` (VEC3, SCALAR...) in one
// of `componentTypes` (the readable ones: unsigned or float), holding at most
// `maxCount` of them.
bool Access(const tinygltf::Model& gltf, int index, std::initializer_list<int> types,
            std::initializer_list<int> componentTypes, size_t maxCount, Elements& out, std::string& error) {
  if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) {
    error = "a mesh names an accessor the file does not have";
    return false;
  }
  const tinygltf::Accessor& accessor = gltf.accessors[index];
  if (std::find(types.begin(), types.end(), accessor.type) == types.end() ||
      std::find(componentTypes.begin(), componentTypes.end(), accessor.componentType) == componentTypes.end()) {
    error = "an accessor's type does not suit what it holds";
    return false;
  }
  if (accessor.sparse.isSparse || accessor.bufferView < 0) {
    error = "an accessor without plain data (sparse or empty) is not read";
    return false;
  }
  // Tested before callers size anything by the count: Corners allocates one entry per index.
  if (accessor.count > maxCount) {
    error = "the model has more than the allowed vertices or triangles";
    return false;
  }
  if (static_cast<size_t>(accessor.bufferView) >= gltf.bufferViews.size()) {
    error = "an accessor names a buffer view the file does not have";
    return false;
  }
  const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size()) {
    error = "a buffer view names a buffer the file does not have";
    return false;
  }
  const std::vector<unsigned char>& buffer = gltf.buffers[view.buffer].data;
  // The view is checked against the buffer here and the accessor against the view below; together
  // they place each element inside the buffer.
  if (!Within(view.byteOffset, view.byteLength, buffer.size())) {
    error = "a buffer view runs past the end of its buffer";
    return false;
  }
  const int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(accessor.type));
  const size_t elementBytes = ComponentBytes(accessor.componentType) * static_cast<size_t>(components);
  // A stride of 0 in the file means tightly packed elements. As elementBytes is at least 1 for the
  // accepted types, the stride is not zero when it divides below.
  const size_t stride = view.byteStride ? view.byteStride : elementBytes;
  if (stride < elementBytes) {
    error = "a buffer view's stride is smaller than its elements";
    return false;
  }
  // The last element ends inside the view: (count - 1) strides and one element past the accessor's start.
  const bool fits =
      accessor.count == 0 || (Within(accessor.byteOffset, elementBytes, view.byteLength) &&
                              (accessor.count - 1) <= (view.byteLength - accessor.byteOffset - elementBytes) / stride);
  // Example: three VEC3 floats (12 bytes each) at stride 16 in a view of 44 bytes. (44 - 0 - 12) /
  // 16 = 2 strides are available and count - 1 = 2 are needed, so the last element spans bytes 32
  // to 44 and fits. At 43 bytes the division gives 1 and the accessor is refused. The Within test
  // comes first so that the subtraction cannot wrap.
  if (!fits) {
    error = "an accessor runs past the end of its buffer view";
    return false;
  }
  // An empty accessor's offset is never checked, so it points nowhere.
  out = {accessor.count ? buffer.data() + view.byteOffset + accessor.byteOffset : nullptr,
         accessor.count,
         stride,
         accessor.componentType,
         components,
         accessor.normalized};
  return true;
}

// The colour a primitive without vertex colours is drawn in: its material's, tinted by the drawing material.
std::array<float, 4> BaseColour(const tinygltf::Model& gltf, int material) {
  // Starts as opaque white, which is also the answer for a primitive without a valid material.
  // Only red, green and blue are taken from the factor; alpha stays 1, so the drawing material
  // tints the part fully.
  std::array<float, 4> colour = {1, 1, 1, 1};
  if (material >= 0 && static_cast<size_t>(material) < gltf.materials.size()) {
    const std::vector<double>& factor = gltf.materials[material].pbrMetallicRoughness.baseColorFactor;
    for (size_t k = 0; k < 3 && k < factor.size(); ++k) colour[k] = static_cast<float>(factor[k]);
  }
  return colour;
}

// Clamps a colour component to 0..1. NaN and infinities become 1, since clamping would let a NaN
// through.
float Unit(double v) { return std::isfinite(v) ? std::clamp(static_cast<float>(v), 0.0f, 1.0f) : 1.0f; }

// The triangles a primitive draws, as corners into its vertices.
bool Corners(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, size_t vertices, size_t maxTriangles,
             std::vector<std::uint32_t>& out, std::string& error) {
  out.clear();
  const int mode = primitive.mode;
  if (mode != TINYGLTF_MODE_TRIANGLES && mode != TINYGLTF_MODE_TRIANGLE_STRIP && mode != TINYGLTF_MODE_TRIANGLE_FAN)
    return true;  // points and lines draw no surface
  std::vector<std::uint32_t> order;
  if (primitive.indices >= 0) {
    Elements indices;
    // A list of T triangles needs 3T indices, and up to 2 left over are dropped below, hence 3T +
    // 2; the test against SIZE_MAX / 4 keeps that sum from wrapping. A strip or fan of that many
    // indices yields more than T triangles, which Budget::Take refuses afterwards.
    if (!Access(gltf, primitive.indices, {TINYGLTF_TYPE_SCALAR},
                {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                maxTriangles > SIZE_MAX / 4 ? SIZE_MAX : maxTriangles * 3 + 2, indices, error))
      return false;
    // Indices must be read as whole numbers. Were the flag left set by the file, byte index 255
    // would read as 1.
    indices.normalized = false;
    order.resize(indices.count);
    for (size_t i = 0; i < indices.count; ++i) {
      const double index = indices.Component(i, 0);
      if (index >= static_cast<double>(vertices)) {
        error = "a triangle names a vertex the mesh does not have";
        return false;
      }
      order[i] = static_cast<std::uint32_t>(index);
    }
  } else {
    // Without indices the vertices are used in the order they are stored.
    order.resize(vertices);
    for (size_t i = 0; i < vertices; ++i) order[i] = static_cast<std::uint32_t>(i);
  }
  const size_t n = order.size();
  switch (mode) {
    case TINYGLTF_MODE_TRIANGLES:
      // One or two corners left at the end make no triangle: 7 indices give 6 corners.
      out.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n - n % 3));
      break;
    case TINYGLTF_MODE_TRIANGLE_STRIP:
      for (size_t i = 2; i < n; ++i) {
        // Every other triangle of a strip is wound the other way round in the list.
        const bool odd = i % 2 == 1;
        // Strip 0, 1, 2, 3 gives (0, 1, 2) and then, for i = 3, (1, 3, 2), so both face the same
        // way. Fewer than three corners skip the loop.
        out.insert(out.end(), {order[i - 2], odd ? order[i] : order[i - 1], odd ? order[i - 1] : order[i]});
      }
      break;
    default:  // a fan
      // Fan 0, 1, 2, 3 gives (0, 1, 2) and (0, 2, 3).
      for (size_t i = 2; i < n; ++i) out.insert(out.end(), {order[0], order[i - 1], order[i]});
  }
  return true;
}

// What the model holds so far, kept within its limits. Each placed primitive
// counts as one triangle at least, so a file of many empty ones ends too.
struct Budget {
  const ModelLimits& limits;
  size_t vertices = 0, triangles = 0, primitives = 0;

  bool TakePrimitive(std::string& error) {
    if (++primitives > limits.maxTriangles) {
      error = "the model places more meshes than it may have triangles";
      return false;
    }
    return true;
  }

  bool Take(size_t moreVertices, size_t moreTriangles, std::string& error) {
    // Compared by subtraction so that a huge request cannot wrap the sum. This relies on the
    // totals staying within their limits, which holds because a refused request leaves them
    // unchanged.
    if (moreVertices > limits.maxVertices - vertices || moreTriangles > limits.maxTriangles - triangles) {
      error = "the model has more than the allowed vertices or triangles";
      return false;
    }
    vertices += moreVertices;
    triangles += moreTriangles;
    return true;
  }
};

// A placement's matrix, prepared once for all primitives of its mesh. Normals need a matrix of
// their own: under scale (2, 1, 1) the normal (1, 1, 0) must become (0.5, 1, 0) before it is
// brought to unit length, or it would no longer stand upright on the stretched surface.
struct Transform {
  Matrix world;
  std::array<double, 9> normal;  // the inverse transpose of world's upper 3 × 3
  bool mirrors;

  explicit Transform(const Matrix& m) : world(m) {
    // The letters name the upper 3 × 3 row by row: a, b, c are its first row, although the matrix
    // is stored by columns.
    const double a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A negative determinant, as from scale (-1, 1, 1), means the transform reverses the winding
    // of triangles.
    mirrors = det < 0;
    // A transform that flattens the mesh has no inverse. With 0 here the normal matrix is all
    // zeros, and Unit3 then supplies its fallback direction.
    const double inv = det != 0 ? 1 / det : 0;
    // Cofactors over the determinant: row-major, ready to multiply a normal.
    normal = {(e * i - f * h) * inv, (f * g - d * i) * inv, (d * h - e * g) * inv,
              (c * h - b * i) * inv, (a * i - c * g) * inv, (b * g - a * h) * inv,
              (b * f - c * e) * inv, (c * d - a * f) * inv, (a * e - b * d) * inv};
  }
  // The matrix's bottom row is not read, so there is no perspective divide.
  std::array<double, 3> Point(double x, double y, double z) const {
    return {world[0] * x + world[4] * y + world[8] * z + world[12],
            world[1] * x + world[5] * y + world[9] * z + world[13],
            world[2] * x + world[6] * y + world[10] * z + world[14]};
  }
  std::array<double, 3> Normal(double x, double y, double z) const {
    return Unit3({normal[0] * x + normal[1] * y + normal[2] * z, normal[3] * x + normal[4] * y + normal[5] * z,
                  normal[6] * x + normal[7] * y + normal[8] * z});
  }
  static std::array<double, 3> Unit3(std::array<double, 3> v) {
    const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    // Written as a negation so that a NaN length is caught along with zero. Such vectors become
    // straight up, so a stored normal has a usable direction even for a triangle without area.
    if (!(length > 0) || !std::isfinite(length)) return {0, 1, 0};
    return {v[0] / length, v[1] / length, v[2] / length};
  }
};

// The bound lies just under the largest float, about 3.4e38, because the caller narrows these
// doubles to float: a finite 1e39 would not fit.
bool Finite(const std::array<double, 3>& v) {
  return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]) && std::abs(v[0]) < 3e38 &&
         std::abs(v[1]) < 3e38 && std::abs(v[2]) < 3e38;
}

// Null when the primitive lacks the attribute. The pointer leads into the primitive's own map, and
// the index behind it is unchecked until Access sees it.
const int* Attribute(const tinygltf::Primitive& primitive, const char* name) {
  const auto found = primitive.attributes.find(name);
  return found == primitive.attributes.end() ? nullptr : &found->second;
}

// Adds one placed primitive to the model: all accessors and corners are checked first, then the
// budget is charged, then vertices are written. A bad vertex can still stop it halfway, leaving
// part of the primitive in out; ReadModel clears the model in that case.
bool AppendPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, const Transform& transform,
                     Budget& budget, Model& out, std::string& error) {
  if (!budget.TakePrimitive(error)) return false;
  const int* positionIndex = Attribute(primitive, "POSITION");
  if (!positionIndex) return true;  // nothing to draw
  Elements positions, normals, colours;
  const size_t maxVertices = budget.limits.maxVertices;
  if (!Access(gltf, *positionIndex, {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}, maxVertices, positions,
              error))
    return false;
  const int* normalIndex = Attribute(primitive, "NORMAL");
  if (normalIndex &&
      !Access(gltf, *normalIndex, {TINYGLTF_TYPE_VEC3}, {TINYGLTF_COMPONENT_TYPE_FLOAT}, maxVertices, normals, error))
    return false;
  const int* colourIndex = Attribute(primitive, "COLOR_0");
  if (colourIndex && !Access(gltf, *colourIndex, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                             {TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE,
                              TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT},
                             maxVertices, colours, error))
    return false;
  // Vertex i takes its position, normal and colour from the same index, so the shorter of two
  // unequal attributes would be read past its end.
  if ((normalIndex && normals.count != positions.count) || (colourIndex && colours.count != positions.count)) {
    error = "a mesh's attributes hold different numbers of vertices";
    return false;
  }
  std::vector<std::uint32_t> corners;
  if (!Corners(gltf, primitive, positions.count, budget.limits.maxTriangles, corners, error)) return false;
  const size_t triangles = corners.size() / 3;
  // Without normals in the file each triangle gets its own corners and its face's normal: flat shading.
  const bool flat = !normalIndex;
  // Flat shading shares no vertices: a box with 8 positions and 12 triangles is charged 36
  // vertices, not 8. Charging comes before the output grows.
  if (!budget.Take(flat ? corners.size() : positions.count, triangles, error)) return false;
  // Integer colours are read as fractions whatever the file's flag says. Otherwise a byte of 128
  // would be clamped to full brightness.
  if (colours.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) colours.normalized = true;

  const std::array<float, 4> base = BaseColour(gltf, primitive.material);
  // Builds the finished vertex i with the given normal, placed in model space. On failure it has
  // already set error, so callers just return false.
  const auto vertex = [&](size_t i, const std::array<double, 3>& n, ModelVertex& v) {
    const auto p = transform.Point(positions.Component(i, 0), positions.Component(i, 1), positions.Component(i, 2));
    if (!Finite(p)) {
      error = "a vertex is not a finite number";
      return false;
    }
    // Vertex colours replace the material's colour and are not multiplied with it. Three-component
    // colours get alpha 1.
    std::array<float, 4> c = base;
    if (colourIndex)
      for (int k = 0; k < 4; ++k) c[k] = k < colours.components ? Unit(colours.Component(i, k)) : 1.0f;
    v = {static_cast<float>(p[0]),
         static_cast<float>(p[1]),
         static_cast<float>(p[2]),
         static_cast<float>(n[0]),
         static_cast<float>(n[1]),
         static_cast<float>(n[2]),
         c[0],
         c[1],
         c[2],
         c[3]};
    return true;
  };

  // Corners count from the primitive's own first vertex, while the model joins many primitives.
  // With 24 vertices already present, corner 2 becomes index 26.
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  if (flat) {
    for (size_t t = 0; t < triangles; ++t) {
      ModelVertex v[3];
      // The upward normal is a placeholder; the face's own is filled in once all three corners are
      // placed.
      for (int k = 0; k < 3; ++k)
        if (!vertex(corners[3 * t + k], {0, 1, 0}, v[k])) return false;
      // Must precede the cross product. Mirroring x puts (0,0,0), (1,0,0), (0,1,0) at (0,0,0),
      // (-1,0,0), (0,1,0), whose normal would point to -z; with the last two swapped it points to
      // +z, as before the mirroring.
      if (transform.mirrors) std::swap(v[1], v[2]);
      // The edges come from corners already placed, so the normal needs no further transform.
      const double ux = v[1].px - v[0].px, uy = v[1].py - v[0].py, uz = v[1].pz - v[0].pz;
      const double wx = v[2].px - v[0].px, wy = v[2].py - v[0].py, wz = v[2].pz - v[0].pz;
      const auto n = Transform::Unit3({uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx});
      for (ModelVertex& corner : v) {
        corner.nx = static_cast<float>(n[0]), corner.ny = static_cast<float>(n[1]),
        corner.nz = static_cast<float>(n[2]);
        // Read before the push, so the size is the position this corner is about to take.
        out.indices.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        out.vertices.push_back(corner);
      }
    }
    return true;
  }
  // All positions are copied, named by a corner or not, so the corner numbers stay valid with just
  // the offset added.
  for (size_t i = 0; i < positions.count; ++i) {
    const auto n = transform.Normal(normals.Component(i, 0), normals.Component(i, 1), normals.Component(i, 2));
    ModelVertex v;
    if (!vertex(i, n, v)) return false;
    out.vertices.push_back(v);
  }
  for (size_t t = 0; t < triangles; ++t) {
    // A mirroring transform turns the faces inside out unless their corners turn with it.
    const std::uint32_t a = corners[3 * t], b = corners[3 * t + 1], c = corners[3 * t + 2];
    out.indices.insert(out.indices.end(),
                       {first + a, first + (transform.mirrors ? c : b), first + (transform.mirrors ? b : c)});
  }
  return true;
}

// Pictures are not drawn (models are coloured per vertex): their bytes are left undecoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // The loader takes false as a failed image and would give up the whole file.
  return true;
}

// ReadModel runs SplitGlb first, and the narrowing of the size relies on it: a container's length
// field has 32 bits and must equal the file's size. Exceptions from the library end here and
// become an ordinary failure with a reason.
bool ParseGltf(std::span<const std::uint8_t> bytes, tinygltf::Model& gltf, std::string& error) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  std::string failure, warning;
  try {
    // No base folder and no file system: a model never makes the reader open other files.
    if (loader.LoadBinaryFromMemory(&gltf, &failure, &warning, bytes.data(), static_cast<unsigned>(bytes.size()), ""))
      return true;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  error = "unreadable glTF: " + (failure.empty() ? std::string("no reason given") : failure);
  while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
  return false;
}

}  // namespace

// On failure out is left empty, whatever it held before and however far the reading got.
bool ReadModel(std::span<const std::uint8_t> bytes, Model& out, std::string& error, const ModelLimits& limits) {
  out = {};
  if (bytes.size() > limits.maxBytes) {
    error = "the file is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  // Only the binary form: it carries its own buffers. The container is checked
  // here before the library reads it, so a crafted file meets our checks first.
  GlbChunks chunks;
  if (!SplitGlb(bytes, chunks, error)) return false;
  tinygltf::Model gltf;
  std::vector<Placement> placements;
  if (!ParseGltf(bytes, gltf, error) || !Placements(gltf, placements, error)) return false;
  // Lives across all placements: the limits apply to the joined model, not to each mesh.
  Budget budget{limits};
  for (const Placement& placement : placements) {
    const Transform transform(placement.world);
    for (const tinygltf::Primitive& primitive : gltf.meshes[placement.mesh].primitives)
      if (!AppendPrimitive(gltf, primitive, transform, budget, out, error)) {
        out = {};
        return false;
      }
  }
  // Reached by a file that parses well but has no placed meshes, or only points and lines.
  if (out.indices.empty()) {
    out = {};
    error = "the model has no triangles";
    return false;
  }
  return true;
}

// Uses the default limits. When the file is missing, too large or unreadable, out keeps what it
// held; once ReadModel is called, its rule applies.
bool LoadModel(std::string_view path, Model& out, std::string& error) {
  const auto file = Resources::Find(path, {".glb"});
  if (!file) {
    error = "not found";
    return false;
  }
  std::error_code failed;
  // Asked before the file is read, so an oversized one is not loaded into memory. If the size
  // cannot be had, file_size returns the largest value of its type and the file is refused here
  // too. ReadModel measures again, on the bytes actually read.
  if (std::filesystem::file_size(*file, failed) > ModelLimits{}.maxBytes) {
    error = "larger than a model may be";
    return false;
  }
  const auto bytes = ReadFileBytes(*file);
  if (!bytes) {
    error = "unreadable";
    return false;
  }
  return ReadModel(*bytes, out, error);
}

}  // namespace Engine
