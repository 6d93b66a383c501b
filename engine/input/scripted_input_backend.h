#pragma once
#include <string>
#include <vector>

#include "engine/input/input_backend.h"

namespace Engine {

// Input written by a test or a script: queued events take effect in the next
// frame's sampling, in the order they were queued.
class ScriptedInputBackend : public InputBackend {
 public:
  void PointerDown(Vector2 position) { Queue({InputEvent::Kind::PointerDown, position, {}}); }
  void PointerMove(Vector2 position) { Queue({InputEvent::Kind::PointerMove, position, {}}); }
  void PointerUp(Vector2 position) { Queue({InputEvent::Kind::PointerUp, position, {}}); }
  void KeyDown(std::string key) { Queue({InputEvent::Kind::KeyDown, {}, std::move(key)}); }
  void Queue(InputEvent event) { queued.push_back(std::move(event)); }

  void Poll(std::vector<InputEvent>& events) override;

 private:
  std::vector<InputEvent> queued;
};

}  // namespace Engine
