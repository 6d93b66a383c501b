/*
 * Reads one value out of a live object as JSON and compares such values loosely enough for floats,
 * so that a caller can poll a field between frames.
 */
#include "app/scenario/field_probe.h"

#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/scene/data_value_json.h"

namespace Scenario {

// The field text is split at its first dot. A missing type or field name gives null just as a
// missing object does.
nlohmann::json ReadField(Engine::World& world, std::string_view path, std::string_view field) {
  Engine::GameObject* object = world.FindByPath(path);
  if (!object || object->IsDestroyed()) return nullptr;
  if (field == "active") return object->ActiveSelf();
  const size_t dot = field.find('.');
  if (dot == std::string_view::npos) return nullptr;
  Engine::Component* component = object->GetComponent(field.substr(0, dot));
  if (!component) return nullptr;
  const Engine::ComponentType* type = Engine::ComponentRegistry::Of(*component);
  if (!type) return nullptr;
  const std::string_view name = field.substr(dot + 1);
  for (const Engine::FieldInfo* f : type->AllFields())
    if (f->name == name) return Engine::DataToJson(f->write(*component));
  return nullptr;
}

// Arrays recurse, so the float rule reaches vectors. Narrowing also hits integers: 16777217
// matches 16777216.
bool FieldMatches(const nlohmann::json& actual, const nlohmann::json& expected) {
  if (actual.is_number() && expected.is_number())
    return static_cast<float>(actual.get<double>()) == static_cast<float>(expected.get<double>());
  if (actual.is_array() && expected.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i)
      if (!FieldMatches(actual[i], expected[i])) return false;
    return true;
  }
  // Everything else, objects included, compares exactly.
  return actual == expected;
}

}  // namespace Scenario
