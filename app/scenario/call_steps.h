#pragma once
#include <nlohmann/json_fwd.hpp>

namespace Engine {
class World;
}

namespace Scenario {

// {"call": {"path": PATH, "op": "Op" or "Type.Op", "args": [...]}}: runs a declared
// operation of a component on the object at once. A bare name takes the first
// component of the object that declares it. Throws ScriptError for an unknown
// object or operation and for arguments the operation does not take.
void CallOperation(Engine::World& world, const nlohmann::json& call);

// {"set": {"path": PATH, "field": "Type.field" or "active", "value": V}}: writes the
// field through its codec with the checks a scene file gets. Throws ScriptError.
void SetField(Engine::World& world, const nlohmann::json& set);

}  // namespace Scenario
