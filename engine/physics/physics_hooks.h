#pragma once
#include <functional>

namespace Engine {

class Component;
class GameObject;

// Calls a physics hook on every active and enabled component of object, over a
// snapshot: components added or destroyed by a hook don't disturb the loop.
void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook);

}  // namespace Engine
