#include "engine/bridge/native_bridge.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace Engine {
namespace {

// The transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, NativeClass, std::less<>>& Classes() {
  static std::map<std::string, NativeClass, std::less<>> classes;
  return classes;
}

struct QueuedMessage {
  std::string objectName;
  std::string method;
  std::string text;
  float delay = 0;
  // SendMessage leaves the due time open; the first DeliverMessages that sees the message sets it
  // from the delay, once.
  bool dueKnown = false;
  double due = 0;
};

// Frame times are sums of a fixed delta; this keeps 60 frames of 1/60 s at one second.
constexpr double kDueTolerance = 1e-6;

std::mutex& QueueMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<QueuedMessage>& Queue() {
  static std::vector<QueuedMessage> queue;
  return queue;
}

std::string Where(std::string_view className, std::string_view method) {
  return std::string(className) + "." + std::string(method);
}

NativeValue RunMethod(const NativeClass::Entry& entry, std::string_view className, const NativeArgs& args) {
  // A copy: the method may register or unregister classes while it runs.
  NativeClass::Method method = entry.method;
  try {
    return method(args);
  } catch (const NativeCallError&) {
    // Already an error of the bridge, for instance from a nested call, so it passes unchanged
    // instead of being wrapped in a second message.
    throw;
  } catch (const std::exception& e) {
    throw NativeCallError(Where(className, entry.name) + " failed: " + e.what());
  } catch (...) {
    throw NativeCallError(Where(className, entry.name) + " failed");
  }
}

}  // namespace

void NativeBridge::RegisterClass(NativeClass nativeClass) {
  // The name is copied out first, since nativeClass itself is moved into the map in the same call
  // that needs the key.
  std::string name = nativeClass.Name();
  Classes().insert_or_assign(std::move(name), std::move(nativeClass));
}

void NativeBridge::UnregisterClass(std::string_view className) {
  if (auto it = Classes().find(className); it != Classes().end()) Classes().erase(it);
}

bool NativeBridge::HasClass(std::string_view className) { return Classes().find(className) != Classes().end(); }

void NativeBridge::ClearClasses() { Classes().clear(); }

NativeValue NativeBridge::Invoke(std::string_view className, std::string_view method, const NativeArgs& args,
                                 NativeType result) {
  auto it = Classes().find(className);
  if (it == Classes().end()) throw NativeCallError("native class not found: " + std::string(className));
  NativeSignature wanted;
  for (const auto& a : args) wanted.parameters.push_back(a.Type());
  wanted.result = result;
  const NativeClass::Entry* entry = it->second.Find(method, wanted.parameters);
  // The lookup goes by name and parameters only, so the declared result is compared here: a method
  // declared to return an int is refused when a bool is wanted.
  if (!entry || entry->signature.result != result)
    throw NativeCallError("no static method " + Where(className, method) + wanted.Describe());
  NativeValue value = RunMethod(*entry, className, args);
  // The declared signature does not bind the method body, so the value it really returned is
  // checked too, before CallStatic unpacks it.
  if (value.Type() != result)
    throw NativeCallError(Where(className, method) + " returned a " + std::string(NativeTypeName(value.Type())) +
                          " instead of a " + std::string(NativeTypeName(result)));
  return value;
}

// Takes only the queue's lock and touches no scene object, so other threads can call it. Negative
// delays count as 0.
void NativeBridge::SendMessage(std::string objectName, std::string method, std::string text, float delaySeconds) {
  std::lock_guard lock(QueueMutex());
  Queue().push_back({std::move(objectName), std::move(method), std::move(text), std::max(delaySeconds, 0.0f)});
}

size_t NativeBridge::PendingMessages() {
  std::lock_guard lock(QueueMutex());
  return Queue().size();
}

// Messages that DeliverMessages has already taken out are not affected and are still delivered.
void NativeBridge::ClearMessages() {
  std::lock_guard lock(QueueMutex());
  Queue().clear();
}

void NativeBridge::DeliverMessages(double now, double frameStart, Deliverer deliver) {
  // The due list keeps its capacity between frames, so a message waiting for its time costs
  // no allocation per frame; it is taken out while delivering, in case a handler delivers too.
  static thread_local std::vector<QueuedMessage> kept;
  std::vector<QueuedMessage> due = std::move(kept);
  due.clear();
  {
    std::lock_guard lock(QueueMutex());
    auto& queue = Queue();
    // In order, the later ones closing up behind.
    size_t waiting = 0;
    for (size_t i = 0; i < queue.size(); ++i) {
      QueuedMessage& m = queue[i];
      if (!m.dueKnown) {
        m.due = frameStart + m.delay;
        m.dueKnown = true;
      }
      if (m.due <= now + kDueTolerance) {
        due.push_back(std::move(m));
      } else {
        if (waiting != i) queue[waiting] = std::move(m);
        ++waiting;
      }
    }
    queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(waiting), queue.end());
  }
  // Outside the lock: a handler may send further messages (delivered next frame).
  for (const auto& m : due) deliver(m.objectName, m.method, m.text);
  due.clear();
  kept = std::move(due);
}

}  // namespace Engine
