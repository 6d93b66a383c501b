#include "engine/render/mesh_renderer.h"

#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterMeshRenderer() {
  RegisterComponent<MeshRenderer>("MeshRenderer",
                                  {Field("mesh", &MeshRenderer::Mesh, &MeshRenderer::SetMesh),
                                   Field("model", &MeshRenderer::Model, &MeshRenderer::SetModel)},
                                  {}, "Renderer");
}

// Assigning reuses the string's storage: a pooled renderer taking another look allocates nothing.
void MeshRenderer::SetMesh(const std::string& value) {
  if (mesh == value) return;
  mesh = value;
  LookChanged();
}

void MeshRenderer::SetModel(const std::string& value) {
  if (model == value) return;
  model = value;
  LookChanged();
}

}  // namespace Engine
