#pragma once
#include <nlohmann/json.hpp>
#include <string_view>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Scenario {

// The state a script can ask for, as the runner prints it.
nlohmann::ordered_json DumpPrefs();
nlohmann::ordered_json DumpScene(Engine::World& world);
// The clips played so far (headless audio), in order.
nlohmann::ordered_json DumpAudio();
// The open dialogs' paths, the top-most first.
nlohmann::ordered_json DumpDialogs(Engine::World& world);
// The toasts, message boxes and the loading indicator on screen, oldest first:
// {"kind": "toast"|"alert"|"loading", "path", "asset", "text"}.
nlohmann::ordered_json DumpAlerts(Engine::World& world);
// null when nothing is at the path. Rotations are Euler degrees; a renderer adds
// its material, an animator the triggers it received.
nlohmann::ordered_json DumpObject(Engine::World& world, std::string_view path);

}  // namespace Scenario
