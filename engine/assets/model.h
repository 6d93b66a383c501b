#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One vertex of a loaded model. The colour's alpha is how much the drawing
// material's colour tints it: 1 for a part the material paints (an eater's
// skin), 0 for a part that keeps its own colour (its eyes).
struct ModelVertex {
  float px, py, pz;
  float nx, ny, nz;
  float r, g, b, a;
};

// A model's triangles, all of its meshes joined in the model's own space.
struct Model {
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;
};

// What a model file may hold before it is refused: asset files are outside input.
struct ModelLimits {
  size_t maxBytes = 16u << 20;
  size_t maxVertices = 1u << 18;
  size_t maxTriangles = 1u << 18;
};

// Reads a glTF 2.0 binary (.glb) model: its triangles with normals (flat ones
// made where it has none) and vertex colours (its materials' base colour where
// it has none). False with a reason for anything unreadable or over the limits.
bool ReadModel(std::span<const std::uint8_t> bytes, Model& out, std::string& error, const ModelLimits& limits = {});

// The model resource at a path without extension ("Models/Chair"); false, with
// a reason, when it is missing or unreadable.
bool LoadModel(std::string_view path, Model& out, std::string& error);

}  // namespace Engine
