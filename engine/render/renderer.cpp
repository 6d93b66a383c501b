#include "engine/render/renderer.h"

#include "engine/scene/field_codec.h"

namespace Engine {

template <>
struct FieldCodec<Material> {
  static void Read(Material& out, const nlohmann::json& j, ReferenceResolver& r) {
    if (!j.is_object()) throw std::runtime_error("expected a material object");
    if (j.contains("name")) FieldCodec<std::string>::Read(out.name, j["name"], r);
    if (j.contains("shader")) FieldCodec<std::string>::Read(out.shader, j["shader"], r);
    if (j.contains("mainTexture")) FieldCodec<std::string>::Read(out.mainTexture, j["mainTexture"], r);
    if (j.contains("mainTextureOffset")) FieldCodec<Vector2>::Read(out.mainTextureOffset, j["mainTextureOffset"], r);
    if (j.contains("mainTextureScale")) FieldCodec<Vector2>::Read(out.mainTextureScale, j["mainTextureScale"], r);
    if (j.contains("color")) FieldCodec<Color>::Read(out.color, j["color"], r);
  }
  static nlohmann::json Write(const Material& m) {
    return {{"name", m.name},
            {"shader", m.shader},
            {"mainTexture", m.mainTexture},
            {"mainTextureOffset", FieldCodec<Vector2>::Write(m.mainTextureOffset)},
            {"mainTextureScale", FieldCodec<Vector2>::Write(m.mainTextureScale)},
            {"color", FieldCodec<Color>::Write(m.color)}};
  }
};

void RegisterMeshRenderer() {
  RegisterComponent<MeshRenderer>("MeshRenderer", {Field("mesh", &MeshRenderer::mesh)}, {}, "Renderer");
}

void RegisterRenderer() {
  RegisterComponent<Renderer>("Renderer", {Field("sharedMaterial", &Renderer::sharedMaterial)});
}

Material& Renderer::GetMaterial() {
  if (!ownMaterial) {
    ownMaterial = std::make_unique<Material>(sharedMaterial);
    ownMaterial->name = sharedMaterial.name + " (Instance)";
  }
  return *ownMaterial;
}

}  // namespace Engine
