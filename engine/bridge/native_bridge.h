#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/bridge/native_call_error.h"
#include "engine/bridge/native_class.h"
#include "engine/bridge/native_value.h"

namespace Engine {

// The bridge to the native side of the app: static calls on named native
// classes, and text messages from the native side to a named scene object.
//
// The class registry is the native side itself: whatever registers a class
// (the platform's native SDK, a desktop stand-in, a test) answers its calls.
// Calls run on the calling thread; the registry is for the main thread.
//
// Messages may be sent from any thread. They are delivered on the main thread
// at the start of a frame, after input: the world hands each one to every
// component of the active object of that name that handles the method (see
// NativeMessageReceiver); the bridge itself knows no objects.
class NativeBridge {
 public:
  NativeBridge() = delete;

  // Replaces a class of the same name.
  static void RegisterClass(NativeClass nativeClass);
  static void UnregisterClass(std::string_view className);
  static bool HasClass(std::string_view className);
  static void ClearClasses();

  // Calls a static method whose parameters match the arguments' kinds and whose
  // result is of kind R. Throws NativeCallError for a missing class or method, a
  // mismatched signature, or a failure inside the method.
  template <class R = void>
  static R CallStatic(std::string_view className, std::string_view method, const NativeArgs& args = {}) {
    NativeValue result = Invoke(className, method, args, ResultKind<R>());
    if constexpr (std::is_void_v<R>) {
      return;
    } else if constexpr (std::is_same_v<R, bool>) {
      return result.AsBool();
    } else if constexpr (std::is_same_v<R, int>) {
      return result.AsInt();
    } else if constexpr (std::is_same_v<R, float>) {
      return result.AsFloat();
    } else {
      static_assert(std::is_same_v<R, std::string>, "native results are void, bool, int, float or std::string");
      return result.AsString();
    }
  }

  // Queues a message for `method` of the object named `objectName`. A delay holds
  // it back for that many seconds of unscaled frame time, counted from the frame
  // in which it was sent (a stand-in's latency; the real native side sends when ready).
  static void SendMessage(std::string objectName, std::string method, std::string text, float delaySeconds = 0);
  static size_t PendingMessages();
  static void ClearMessages();

  // Receives one due message on the main thread.
  using Deliverer = void (*)(const std::string& objectName, const std::string& method, const std::string& text);
  // Main thread, once per frame (the world calls it): hands the messages that are
  // due at `now` to deliver, in the order they were sent. `frameStart` is the time
  // of the previous frame, from which a newly seen delay is counted.
  static void DeliverMessages(double now, double frameStart, Deliverer deliver);

 private:
  template <class R>
  static constexpr NativeType ResultKind() {
    if constexpr (std::is_void_v<R>)
      return NativeType::None;
    else if constexpr (std::is_same_v<R, bool>)
      return NativeType::Bool;
    else if constexpr (std::is_same_v<R, int>)
      return NativeType::Int;
    else if constexpr (std::is_same_v<R, float>)
      return NativeType::Float;
    else
      return NativeType::String;
  }
  static NativeValue Invoke(std::string_view className, std::string_view method, const NativeArgs& args,
                            NativeType result);
};

}  // namespace Engine
