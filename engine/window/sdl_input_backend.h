#pragma once
#include <memory>
#include <vector>

#include "engine/input/input_backend.h"

namespace Engine {

// What the window's event pump gathered for the next input step.
struct WindowInputQueue {
  std::vector<InputEvent> events;
};

// The window's input: the pointer (mouse or first touch) and the keys that the
// event pump queued, handed to the world at its input step.
class SdlInputBackend : public InputBackend {
 public:
  explicit SdlInputBackend(std::shared_ptr<WindowInputQueue> queue) : queue(std::move(queue)) {}
  void Poll(std::vector<InputEvent>& events) override;

 private:
  std::shared_ptr<WindowInputQueue> queue;
};

}  // namespace Engine
