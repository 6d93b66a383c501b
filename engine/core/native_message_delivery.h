#pragma once
#include <string>

namespace Engine {

// Hands a native message to every component of the active object named objectName
// that handles the method; the bridge calls it for each message that is due.
void DeliverNativeMessage(const std::string& objectName, const std::string& method, const std::string& text);

}  // namespace Engine
