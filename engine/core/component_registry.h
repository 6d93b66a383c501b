#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/data_value.h"

namespace Engine {

class GameObject;

// Resolves references by path inside the file being instantiated; assignments
// are deferred until every object of the file exists.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  virtual void Defer(std::function<void()> assign) = 0;
  // Where an error is: "file: /objects/0/components/1/fields/speed".
  virtual std::string Where() const = 0;
};

struct FieldInfo {
  std::string name;
  // Reads the field's value from data; throws std::runtime_error with the reason.
  std::function<void(Component&, const DataValue&, ReferenceResolver&)> read;
  std::function<DataValue(const Component&)> write;
};

// An operation data may name (a button's click, a script's call). Its arguments
// are read from data through the field codecs, so they get the same checks as a
// scene's fields; references resolve by path through the resolver.
// An operation was called with the wrong number or kind of arguments.
class OperationArgumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct OperationInfo {
  std::string name;
  // One kind name per argument, in order ("int", "float", "bool", "string", "object", ...).
  std::vector<std::string> arguments;
  // Throws OperationArgumentError naming the argument when the count or a value is
  // wrong; the operation does not run then.
  std::function<void(Component&, const std::vector<DataValue>&, ReferenceResolver&)> invoke;
};

// What the registry knows of a component type: its name, how to make one,
// its serialized fields and the operations data may name (a button's click).
struct ComponentType {
  std::string name;
  std::string baseName;
  std::function<std::unique_ptr<Component>()> create;
  std::uint32_t hooks = 0;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  const std::type_info* typeInfo = nullptr;
  // The number of the type `create` makes (TypeIds).
  std::uint32_t typeId = 0;

  // Fields and operations including those of the base types.
  std::vector<const FieldInfo*> AllFields() const;
  const OperationInfo* FindOperation(std::string_view op) const;
};

class ComponentRegistry {
 public:
  static void Register(ComponentType type);
  static const ComponentType* Find(std::string_view name);
  static const ComponentType* Of(const Component& component);
  static std::vector<const ComponentType*> All();
};

}  // namespace Engine
