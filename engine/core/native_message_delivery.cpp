/*
 * Looks the target up by name in the current world and offers the message to its components in
 * turn. A message that finds no object or no receiver ends as a warning in the log.
 */
#include "engine/core/native_message_delivery.h"

#include <exception>
#include <vector>

#include "engine/bridge/native_message_receiver.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace Engine {

void DeliverNativeMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  GameObject* target = World::Exists() ? World::Current().Find(objectName) : nullptr;
  if (!target) {
    Log::Warning("NativeBridge: message " + method + " dropped: no active object named \"" + objectName + "\"");
    return;
  }
  // The loop walks a copy, so a receiver that adds components does not disturb it; the added ones
  // miss this message.
  std::vector<Component*> components;
  for (const auto& c : target->Components()) components.push_back(c.get());
  bool handled = false;
  for (Component* component : components) {
    auto* receiver = dynamic_cast<NativeMessageReceiver*>(component);
    if (!receiver || component->IsDestroyed() || !receiver->HandlesNativeMessage(method)) continue;
    // Set before the call, so a receiver that throws still counts as having handled the message.
    handled = true;
    try {
      receiver->ReceiveNativeMessage(method, text);
    } catch (const std::exception& e) {
      Log::Exception("NativeBridge: " + method + " on \"" + objectName + "\" failed: " + e.what());
    } catch (...) {
      Log::Exception("NativeBridge: " + method + " on \"" + objectName + "\" failed");
    }
  }
  if (!handled)
    Log::Warning("NativeBridge: message " + method + " dropped: \"" + objectName + "\" has no receiver for it");
}

}  // namespace Engine
