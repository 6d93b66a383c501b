/*
 * Folds backend events into the pointer and key state of one frame. Sample clears the per-frame
 * results, polls, then applies the events in order, while held and position carry over between
 * frames.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <stdexcept>

#include "engine/input/scripted_input_backend.h"

namespace Engine {

// Replacing null here lets Sample and Backend dereference the pointer unchecked.
InputSystem::InputSystem(std::unique_ptr<InputBackend> b) : backend(std::move(b)) {
  if (!backend) backend = std::make_unique<ScriptedInputBackend>();
}

InputSystem::~InputSystem() = default;

namespace {
InputSystem* currentInput = nullptr;
}

InputSystem& InputSystem::Current() {
  if (!currentInput) throw std::logic_error("no World exists");
  return *currentInput;
}

// Stores the pointer without owning it; passing null makes Current throw again.
void InputSystem::SetCurrent(InputSystem* input) { currentInput = input; }

ScriptedInputBackend* InputSystem::Scripted() { return dynamic_cast<ScriptedInputBackend*>(backend.get()); }

bool InputSystem::KeyDown(std::string_view key) const {
  return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
}

void InputSystem::Sample() {
  pressed = false;
  released = false;
  keysDown.clear();
  // Poll appends, so events left from the last frame would be applied twice.
  events.clear();
  backend->Poll(events);
  for (const InputEvent& event : events) Apply(event);
}

void InputSystem::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::PointerDown:
      position = event.position;
      // A second down while held is no new press. Down then up in one frame leaves pressed and
      // released true, held false.
      if (!held) pressed = true;
      held = true;
      break;
    case InputEvent::Kind::PointerMove:
      position = event.position;
      break;
    case InputEvent::Kind::PointerUp:
      position = event.position;
      if (held) released = true;
      held = false;
      break;
    case InputEvent::Kind::KeyDown:
      // Copied: the sampled event stays whole for whoever reads it after the frame.
      keysDown.push_back(event.key);
      break;
  }
}

}  // namespace Engine
