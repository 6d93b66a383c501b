#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input_backend.h"
#include "engine/math/vector.h"

namespace Engine {

class ScriptedInputBackend;

// A world's input: the backend it polls and what the frame's sampling made of
// it. The pointer is the primary one; a press and a release in the same frame
// both show in that frame.
class InputSystem {
 public:
  // Without a backend, input is scripted.
  explicit InputSystem(std::unique_ptr<InputBackend> backend = nullptr);
  ~InputSystem();
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  InputBackend& Backend() { return *backend; }
  // The scripted backend, or null when another backend is in use.
  ScriptedInputBackend* Scripted();

  bool PointerPressed() const { return pressed; }    // went down this frame
  bool PointerHeld() const { return held; }          // down this frame (including the press frame)
  bool PointerReleased() const { return released; }  // went up this frame
  Vector2 PointerPosition() const { return position; }
  bool KeyDown(std::string_view key) const;  // went down this frame

  // Frame step 1: polls the backend and folds its events into this frame's state.
  void Sample();
  // What the latest sampling took from the backend, oldest first (a recorded session keeps them).
  const std::vector<InputEvent>& SampledEvents() const { return events; }

  // The running world's input, read by the static Input facade; the world sets it
  // while it exists. Throws std::logic_error when no world is running.
  static InputSystem& Current();
  static void SetCurrent(InputSystem* input);

 private:
  void Apply(const InputEvent& event);

  std::unique_ptr<InputBackend> backend;
  std::vector<InputEvent> events;  // kept between frames so sampling does not allocate
  bool pressed = false, held = false, released = false;
  Vector2 position;
  std::vector<std::string> keysDown;
};

}  // namespace Engine
