/*
 * Lets a script act directly on a live world, by running a component's operation or by writing one
 * of its fields. Both ways find the object by path, look up the component's registered type, and
 * convert the JSON values to engine data. A resolver labelled with the step goes along with the
 * values. Lookups that fail become script errors that name the step.
 */
#include "app/scenario/call_steps.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/scenario/script_step.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "engine/scene/data_value_json.h"
#include "engine/scene/world_path_resolver.h"

namespace Scenario {
namespace {

using nlohmann::json;

// An object that is found but already destroyed counts as missing. The step name only serves as
// the start of the message.
Engine::GameObject& ObjectAt(Engine::World& world, const std::string& step, const std::string& path) {
  Engine::GameObject* object = world.FindByPath(path);
  if (!object || object->IsDestroyed()) throw ScriptError(step + ": no object at \"" + path + "\"");
  return *object;
}

// Both pointers are set together or both stay null, so testing the operation is enough.
struct Target {
  Engine::Component* component = nullptr;
  const Engine::OperationInfo* operation = nullptr;
};

// "Type.Op" names the component; a type name may itself hold dots, so the last one splits.
Target FindOperation(Engine::GameObject& object, const std::string& op) {
  // "A.B.Run" splits into type "A.B" and operation "Run". Plain "Run" leaves the type empty, which
  // matches every registered component.
  const size_t dot = op.rfind('.');
  const std::string typeName = dot == std::string::npos ? "" : op.substr(0, dot);
  const std::string name = dot == std::string::npos ? op : op.substr(dot + 1);
  for (const auto& c : object.Components()) {
    if (c->IsDestroyed()) continue;
    const Engine::ComponentType* type = Engine::ComponentRegistry::Of(*c);
    if (!type || (!typeName.empty() && type->name != typeName)) continue;
    // A component without the operation does not end the search; the next one is tried.
    if (const Engine::OperationInfo* found = type->FindOperation(name)) return {c.get(), found};
  }
  return {};
}

// Builds text such as "Move(x, y)" for error messages, so the script's writer sees which arguments
// are expected.
std::string Signature(const Engine::OperationInfo& op) {
  std::string text = op.name + "(";
  for (size_t i = 0; i < op.arguments.size(); ++i) text += (i ? ", " : "") + op.arguments[i];
  return text + ")";
}

}  // namespace

void CallOperation(Engine::World& world, const json& call) {
  const std::string path = call["path"].get<std::string>();
  const std::string op = call["op"].get<std::string>();
  Engine::GameObject& object = ObjectAt(world, "call", path);
  const Target target = FindOperation(object, op);
  if (!target.operation) throw ScriptError("call: \"" + path + "\" has no operation \"" + op + "\"");
  std::vector<Engine::DataValue> args;
  // Leaving "args" out is the same as an empty list.
  if (call.contains("args"))
    for (const json& a : call["args"]) args.push_back(Engine::DataFromJson(a));
  Engine::WorldPathResolver resolver(world, "call " + path + " " + op);
  try {
    target.operation->invoke(*target.component, args, resolver);
  } catch (const Engine::OperationArgumentError& e) {
    // Only argument errors are reworded; other exceptions from the operation pass through
    // unchanged.
    throw ScriptError("call: " + path + " " + Signature(*target.operation) + ": " + e.what());
  }
}

void SetField(Engine::World& world, const json& set) {
  const std::string path = set["path"].get<std::string>();
  const std::string field = set["field"].get<std::string>();
  const json& value = set["value"];
  Engine::GameObject& object = ObjectAt(world, "set", path);
  // Handled before the split, since it belongs to the object and not to a component.
  if (field == "active") {
    if (!value.is_boolean()) throw ScriptError("set: \"active\" must be true or false");
    object.SetActive(value.get<bool>());
    return;
  }
  // Without a dot, rfind gives npos: the first substr takes the whole text, and npos + 1 wraps to
  // 0, so the second does too. "speed" thus looks for a component called "speed".
  const size_t dot = field.rfind('.');
  const std::string typeName = field.substr(0, dot);
  const std::string name = field.substr(dot + 1);
  Engine::Component* component = object.GetComponent(typeName);
  const Engine::ComponentType* type = component ? Engine::ComponentRegistry::Of(*component) : nullptr;
  if (!type) throw ScriptError("set: \"" + path + "\" has no component " + typeName);
  // The loop does not stop at a match, so of several fields with one name the last listed is used.
  const Engine::FieldInfo* info = nullptr;
  for (const Engine::FieldInfo* f : type->AllFields())
    if (f->name == name) info = f;
  if (!info) throw ScriptError("set: " + typeName + " has no field \"" + name + "\"");
  Engine::WorldPathResolver resolver(world, "set " + path + " " + field);
  try {
    // Here read means taking the value from the data into the component. The conversion sits
    // inside the try, so its runtime errors get the step's prefix too.
    info->read(*component, Engine::DataFromJson(value), resolver);
  } catch (const std::runtime_error& e) {
    throw ScriptError("set: " + path + " " + field + ": " + e.what());
  }
}

}  // namespace Scenario
