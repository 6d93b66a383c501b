#include "engine/render/mesh_renderer.h"

#include "engine/scene/field_codec.h"

namespace Engine {

void RegisterMeshRenderer() {
  RegisterComponent<MeshRenderer>(
      "MeshRenderer", {Field("mesh", &MeshRenderer::mesh), Field("model", &MeshRenderer::model)}, {}, "Renderer");
}

}  // namespace Engine
