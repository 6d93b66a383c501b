/*
 * Converts materials to and from data records and reports changes of a renderer's look to the
 * scene-change system. The setters store the new value first and then call LookChanged, so whoever
 * reads the renderer after the report finds the new state.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_changes.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"

namespace Engine {

// A key missing from the record leaves that member of out as it was, so a record holding only a
// color changes nothing else. The render queue, keywords and property maps are neither read nor
// written.
template <>
struct FieldCodec<Material> {
  static void Read(Material& out, const DataValue& v, ReferenceResolver& r) {
    if (!v.IsRecord()) throw std::runtime_error("expected a material object");
    if (const DataValue* m = v.Find("name")) FieldCodec<std::string>::Read(out.name, *m, r);
    if (const DataValue* m = v.Find("shader")) FieldCodec<std::string>::Read(out.shader, *m, r);
    if (const DataValue* m = v.Find("mainTexture")) FieldCodec<std::string>::Read(out.mainTexture, *m, r);
    if (const DataValue* m = v.Find("mainTextureOffset")) FieldCodec<Vector2>::Read(out.mainTextureOffset, *m, r);
    if (const DataValue* m = v.Find("mainTextureScale")) FieldCodec<Vector2>::Read(out.mainTextureScale, *m, r);
    if (const DataValue* m = v.Find("color")) FieldCodec<Color>::Read(out.color, *m, r);
  }
  static DataValue Write(const Material& m) {
    return DataValue::Record{{"name", m.name},
                             {"shader", m.shader},
                             {"mainTexture", m.mainTexture},
                             {"mainTextureOffset", FieldCodec<Vector2>::Write(m.mainTextureOffset)},
                             {"mainTextureScale", FieldCodec<Vector2>::Write(m.mainTextureScale)},
                             {"color", FieldCodec<Color>::Write(m.color)}};
  }
};

void RegisterRenderer() {
  RegisterComponent<Renderer>("Renderer",
                              {Field("sharedMaterial", &Renderer::SharedMaterial, &Renderer::SetSharedMaterial)});
}

void Renderer::SetSharedMaterial(Material material) {
  sharedMaterial = std::move(material);
  LookChanged();
}

void Renderer::SetCastShadows(bool value) {
  if (castShadows == value) return;
  castShadows = value;
  LookChanged();
}

// The copy is taken once: later changes to the shared material do not reach it, and ActiveMaterial
// prefers it from then on. A shared "Wood" becomes "Wood (Instance)". Only the call that makes the
// copy reports a change.
Material& Renderer::GetMaterial() {
  if (!ownMaterial) {
    ownMaterial = std::make_unique<Material>(sharedMaterial);
    ownMaterial->name = sharedMaterial.name + " (Instance)";
    LookChanged();
  }
  return *ownMaterial;
}

void Renderer::LookChanged() {
  // Without a world there is no drawing to tell, so the change is just stored.
  if (World* world = WorldIfAny()) world->System<SceneChanges>().ComponentChanged(*this, drawSlot);
}

}  // namespace Engine
