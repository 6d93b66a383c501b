#include "engine/assets/model.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"

#ifdef ZEMBRA_ASSIMP
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <assimp/Importer.hpp>
#endif

namespace Engine {

#ifdef ZEMBRA_ASSIMP
namespace {

bool Finite(const aiVector3D& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The colour a mesh without vertex colours is drawn in: its material's, tinted by the drawing material.
aiColor4D BaseColour(const aiScene& scene, const aiMesh& mesh) {
  aiColor4D colour(1, 1, 1, 1);
  if (mesh.mMaterialIndex < scene.mNumMaterials) {
    const aiMaterial* material = scene.mMaterials[mesh.mMaterialIndex];
    if (material->Get(AI_MATKEY_BASE_COLOR, colour) != aiReturn_SUCCESS) material->Get(AI_MATKEY_COLOR_DIFFUSE, colour);
  }
  colour.a = 1;
  return colour;
}

bool AppendMesh(const aiScene& scene, const aiMesh& mesh, Model& out, std::string& error) {
  const auto first = static_cast<std::uint32_t>(out.vertices.size());
  const aiColor4D base = BaseColour(scene, mesh);
  for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
    const aiVector3D& p = mesh.mVertices[i];
    const aiVector3D n = mesh.mNormals ? mesh.mNormals[i] : aiVector3D(0, 1, 0);
    if (!Finite(p) || !Finite(n)) {
      error = "a vertex is not a finite number";
      return false;
    }
    const aiColor4D c = mesh.mColors[0] ? mesh.mColors[0][i] : base;
    const auto unit = [](float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f; };
    out.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, unit(c.r), unit(c.g), unit(c.b), unit(c.a)});
  }
  for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
    const aiFace& face = mesh.mFaces[f];
    if (face.mNumIndices != 3) continue;  // points and lines left by the triangulation
    for (unsigned k = 0; k < 3; ++k) {
      if (face.mIndices[k] >= mesh.mNumVertices) {
        error = "a triangle names a vertex the mesh does not have";
        return false;
      }
      out.indices.push_back(first + face.mIndices[k]);
    }
  }
  return true;
}

}  // namespace

bool ReadModel(std::span<const std::uint8_t> bytes, Model& out, std::string& error, const ModelLimits& limits) {
  out = {};
  if (bytes.size() > limits.maxBytes) {
    error = "the file is larger than " + std::to_string(limits.maxBytes) + " bytes";
    return false;
  }
  // Only the binary form: it carries its own buffers, so reading never reaches for other files.
  static constexpr std::uint8_t kMagic[4] = {'g', 'l', 'T', 'F'};
  if (bytes.size() < 12 || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
    error = "not a glTF binary";
    return false;
  }
  // The header's length is the whole file's: anything else is a cut or padded file.
  const std::uint32_t length = bytes[8] | bytes[9] << 8 | bytes[10] << 16 | static_cast<std::uint32_t>(bytes[11]) << 24;
  if (length != bytes.size()) {
    error =
        "the header's length (" + std::to_string(length) + ") is not the file's (" + std::to_string(bytes.size()) + ")";
    return false;
  }
  Assimp::Importer importer;
  // Node transforms baked in, one vertex list per mesh; normals made per face where missing.
  const unsigned steps = aiProcess_Triangulate | aiProcess_PreTransformVertices | aiProcess_GenNormals |
                         aiProcess_ValidateDataStructure | aiProcess_SortByPType;
  const aiScene* scene = importer.ReadFileFromMemory(bytes.data(), bytes.size(), steps, "glb");
  if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mMeshes) {
    error = std::string("unreadable glTF: ") + importer.GetErrorString();
    return false;
  }
  size_t vertices = 0, triangles = 0;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    vertices += scene->mMeshes[m]->mNumVertices;
    triangles += scene->mMeshes[m]->mNumFaces;
  }
  if (vertices > limits.maxVertices || triangles > limits.maxTriangles) {
    error = "the model has more than the allowed vertices or triangles";
    return false;
  }
  out.vertices.reserve(vertices);
  out.indices.reserve(triangles * 3);
  for (unsigned m = 0; m < scene->mNumMeshes; ++m)
    if (!AppendMesh(*scene, *scene->mMeshes[m], out, error)) {
      out = {};
      return false;
    }
  if (out.indices.empty()) {
    error = "the model has no triangles";
    return false;
  }
  return true;
}

#else

bool ReadModel(std::span<const std::uint8_t>, Model& out, std::string& error, const ModelLimits&) {
  out = {};
  error = "this build has no model reader (Assimp was not found)";
  return false;
}

#endif

bool LoadModel(std::string_view path, Model& out, std::string& error) {
  const auto file = Resources::Find(path, {".glb"});
  if (!file) {
    error = "not found";
    return false;
  }
  std::error_code failed;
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
