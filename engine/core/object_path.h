#pragma once
#include <string>

namespace Engine {

class GameObject;

// The "/" path from the object's root down to it ("Canvas/WinPanel/Next"),
// the form scene references and world lookups take.
std::string ObjectPath(const GameObject& object);

}  // namespace Engine
