#pragma once
#include <string>

namespace Engine {
class GameObject;
class ScriptedInputBackend;
class World;
}  // namespace Engine

namespace Scenario {

// Taps the middle of a UI element through the pointer in the next frame, as a
// finger would: a press and a release there, found by the UI's own raycast.
// Throws StepFailed, naming the object that would take the press, when the
// element is inactive, off the screen, or something else (a mask, a panel)
// lies on top of it.
// step names the script step in the messages.
void TapThrough(Engine::World& world, Engine::ScriptedInputBackend& input, Engine::GameObject& target,
                const std::string& step);

// The object's path from its root, "Canvas/StartPanel/StartButton".
std::string ObjectPath(const Engine::GameObject& object);

}  // namespace Scenario
