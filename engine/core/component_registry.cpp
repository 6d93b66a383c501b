/*
 * Keeps component types in a map by name, with a second map from the C++ type to the same entries.
 * Base types are linked by name and looked up at each call, so a base may be registered after the
 * types derived from it. Registering a name again overwrites its entry in place, so ComponentType
 * pointers given out earlier read the new data.
 */
#include "engine/core/component_registry.h"

#include <map>
#include <typeindex>
#include <unordered_map>

namespace Engine {
namespace {

struct Registry {
  std::map<std::string, ComponentType, std::less<>> byName;
  std::unordered_map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void ComponentRegistry::Register(ComponentType type) {
  Registry& r = TheRegistry();
  const std::type_info* info = type.typeInfo;
  auto [it, inserted] = r.byName.insert_or_assign(type.name, std::move(type));
  if (info) r.byType[std::type_index(*info)] = &it->second;
  (void)inserted;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  // A type without a base has an empty baseName; null here ends the walk up the bases.
  if (name.empty()) return nullptr;
  auto& byName = TheRegistry().byName;
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Of(const Component& component) {
  auto& byType = TheRegistry().byType;
  // Matches the exact dynamic type: an unregistered subclass of a registered type gives null.
  auto it = byType.find(std::type_index(typeid(component)));
  return it == byType.end() ? nullptr : it->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() {
  std::vector<const ComponentType*> all;
  for (auto& [name, type] : TheRegistry().byName) all.push_back(&type);
  return all;
}

std::vector<const FieldInfo*> ComponentType::AllFields() const {
  std::vector<const FieldInfo*> out;
  // The base's fields come first, those of the furthest base at the front.
  if (const ComponentType* base = ComponentRegistry::Find(baseName))
    if (base != this) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

const OperationInfo* ComponentType::FindOperation(std::string_view op) const {
  // Own operations are searched first, so they hide a base's operation of the same name.
  for (const auto& o : operations)
    if (o.name == op) return &o;
  if (const ComponentType* base = ComponentRegistry::Find(baseName))
    if (base != this) return base->FindOperation(op);
  return nullptr;
}

}  // namespace Engine
