#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {
class World;
}

namespace Scenario {

// The current value of one field of an object, as a dump prints it: "Type.field"
// names a serialized field of a registered component type (base types count),
// and "active" the object's own active flag. Null while the object or the
// component is not there.
nlohmann::json ReadField(Engine::World& world, std::string_view path, std::string_view field);

// Whether a field's value matches what a script expects. Numbers compare as the
// 32-bit floats the game keeps, so 0.1 matches a stored 0.1f.
bool FieldMatches(const nlohmann::json& actual, const nlohmann::json& expected);

}  // namespace Scenario
