/*
 * Reads a button's click targets from scene data and runs them when it is pressed. Component and
 * operation names are checked against the registry while reading, then looked up again at each
 * press, because the target object or its component may be gone by then. A press runs the data's
 * targets first and the onClick listeners after them.
 */
#include "engine/ui/button.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/scene/world_path_resolver.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite_field.h"
#include "engine/ui/ui_events.h"

namespace Engine {

template <>
struct FieldCodec<ButtonCall> {
  static void Read(ButtonCall& out, const DataValue& v, ReferenceResolver& resolver) {
    const DataValue* component = v.Find("component");
    const DataValue* operation = v.Find("operation");
    if (!component || !component->IsText() || !operation || !operation->IsText())
      throw std::runtime_error("expected {\"object\": PATH, \"component\": TYPE, \"operation\": NAME}");
    out.component = component->AsText();
    out.operation = operation->AsText();
    const ComponentType* type = ComponentRegistry::Find(out.component);
    if (!type) throw std::runtime_error("unknown component type \"" + out.component + "\"");
    if (!type->FindOperation(out.operation))
      throw std::runtime_error(out.component + " has no operation \"" + out.operation + "\"");
    // Reset first, so an entry without an argument reads as 0; Write leaves a 0 out, and the two
    // stay in step.
    out.argument = 0;
    if (const DataValue* argument = v.Find("argument")) {
      if (!argument->IsInteger()) throw std::runtime_error("\"argument\" must be an integer");
      FieldCodec<int>::Read(out.argument, *argument, resolver);
    }
    const DataValue* object = v.Find("object");
    const std::string path = object && object->IsText() ? object->AsText() : std::string();
    FieldCodec<Ref<GameObject>>::Read(out.object, DataValue::Record{{"object", path}}, resolver);
  }
  static DataValue Write(const ButtonCall& call) {
    DataValue v = FieldCodec<Ref<GameObject>>::Write(call.object);
    v.Set("component", call.component);
    v.Set("operation", call.operation);
    if (call.argument != 0) v.Set("argument", call.argument);
    return v;
  }
};

void RegisterButton() {
  RegisterComponent<Button>("Button",
                            {Field("interactable", &Button::interactable), Field("onClick", &Button::clickTargets),
                             Field("pressedSprite", &Button::pressedSprite)});
}

void Button::OnCreate() {
  RectTransform::Of(GetGameObject());
  // A scene with buttons takes pointer input.
  GetWorld().System<UIEvents>();
}

bool Button::IsInteractable() const {
  // The button's own flag, its active and enabled state, and the canvas groups from its object up
  // must all agree.
  return interactable && IsActiveAndEnabled() && CanvasGroup::Interactable(GetGameObject());
}

bool Button::IsHeldDown() const {
  return IsInteractable() && GetWorld().System<UIEvents>().Pressed() == &GetGameObject();
}

// Interactability is tested once, at the start: a target that turns the button off stops neither
// the later targets nor the listeners.
void Button::Press() {
  if (!IsInteractable()) return;
  const Ref<Button> self = this;
  // Runs over a copy, since a called operation may change clickTargets or destroy the button that
  // holds it.
  for (const ButtonCall& call : std::vector<ButtonCall>(clickTargets)) {
    GameObject* target = call.object.Get();
    Component* component = target ? target->GetComponent(call.component) : nullptr;
    const ComponentType* type = component ? ComponentRegistry::Of(*component) : nullptr;
    const OperationInfo* op = type ? type->FindOperation(call.operation) : nullptr;
    // A failure at any step of the lookup ends here as null; the target is skipped with a warning
    // and the rest still run.
    if (!op) {
      Log::Warning("Button " + GetGameObject().name + ": click target " + call.component + "." + call.operation +
                   " is missing");
      continue;
    }
    // Data gives a click at most one int; an operation taking one gets it.
    std::vector<DataValue> arguments;
    // An operation without parameters gets an empty list, even if the data names an argument.
    if (!op->arguments.empty()) arguments.emplace_back(call.argument);
    WorldPathResolver resolver(GetWorld(), "Button " + GetGameObject().name);
    try {
      op->invoke(*component, arguments, resolver);
    } catch (const OperationArgumentError& e) {
      Log::Warning("Button " + GetGameObject().name + ": click target " + call.component + "." + call.operation +
                   " cannot be called: " + e.what());
      continue;
    }
    // Tested before the next pass or onClick touches a member of the button.
    if (!self) return;  // the call destroyed the button
  }
  onClick.Raise();
}

}  // namespace Engine
