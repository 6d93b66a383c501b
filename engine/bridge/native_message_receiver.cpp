/*
 * Dispatches by a front-to-back search of name and handler pairs; registration replaces a handler
 * in place, so a name occurs at most once and the first match is the only one.
 */
#include "engine/bridge/native_message_receiver.h"

#include <algorithm>

namespace Engine {

bool NativeMessageReceiver::HandlesNativeMessage(std::string_view method) const {
  return std::any_of(handlers.begin(), handlers.end(), [&](const auto& h) { return h.first == method; });
}

bool NativeMessageReceiver::ReceiveNativeMessage(std::string_view method, const std::string& text) {
  for (const auto& [name, handler] : handlers) {
    if (name != method) continue;
    // A copy, so a handler that re-registers itself does not pull the rug.
    Handler call = handler;
    // An empty Handler throws std::bad_function_call here instead of counting as unhandled.
    call(text);
    return true;
  }
  return false;
}

void NativeMessageReceiver::OnNativeMessage(std::string method, Handler handler) {
  for (auto& entry : handlers) {
    if (entry.first == method) {
      entry.second = std::move(handler);
      return;
    }
  }
  handlers.emplace_back(std::move(method), std::move(handler));
}

}  // namespace Engine
