#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"

namespace Engine {

template <>
struct FieldCodec<ButtonCall> {
  static void Read(ButtonCall& out, const nlohmann::json& j, ReferenceResolver& resolver) {
    if (!j.is_object() || !j.contains("operation") || !j["operation"].is_string() || !j.contains("component") ||
        !j["component"].is_string())
      throw std::runtime_error("expected {\"object\": PATH, \"component\": TYPE, \"operation\": NAME}");
    out.component = j["component"].get<std::string>();
    out.operation = j["operation"].get<std::string>();
    const ComponentType* type = ComponentRegistry::Find(out.component);
    if (!type) throw std::runtime_error("unknown component type \"" + out.component + "\"");
    if (!type->FindOperation(out.operation))
      throw std::runtime_error(out.component + " has no operation \"" + out.operation + "\"");
    out.argument = 0;
    if (j.contains("argument")) {
      if (!j["argument"].is_number_integer()) throw std::runtime_error("\"argument\" must be an integer");
      out.argument = j["argument"].get<int>();
    }
    FieldCodec<Ref<GameObject>>::Read(out.object, nlohmann::json{{"object", j.value("object", "")}}, resolver);
  }
  static nlohmann::json Write(const ButtonCall& call) {
    nlohmann::json j = FieldCodec<Ref<GameObject>>::Write(call.object);
    if (j.is_null()) j = nlohmann::json::object();
    j["component"] = call.component;
    j["operation"] = call.operation;
    if (call.argument != 0) j["argument"] = call.argument;
    return j;
  }
};

void RegisterButton() {
  RegisterComponent<Button>("Button",
                            {Field("interactable", &Button::interactable), Field("onClick", &Button::clickTargets)});
}

void Button::OnCreate() {
  RectTransform::Of(GetGameObject());
  // A scene with buttons takes pointer input.
  GetWorld().System<UIEvents>();
}

bool Button::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::Interactable(GetGameObject());
}

void Button::Press() {
  if (!IsInteractable()) return;
  const Ref<Button> self = this;
  for (const ButtonCall& call : std::vector<ButtonCall>(clickTargets)) {
    GameObject* target = call.object.Get();
    Component* component = target ? target->GetComponent(call.component) : nullptr;
    const ComponentType* type = component ? ComponentRegistry::Of(*component) : nullptr;
    const OperationInfo* op = type ? type->FindOperation(call.operation) : nullptr;
    if (!op) {
      Log::Warning("Button " + GetGameObject().name + ": click target " + call.component + "." + call.operation +
                   " is missing");
      continue;
    }
    if (op->callWithInt)
      op->callWithInt(*component, call.argument);
    else
      op->call(*component);
    if (!self) return;  // the call destroyed the button
  }
  onClick.Raise();
}

}  // namespace Engine
