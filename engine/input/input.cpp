/*
 * Forwards static calls to whichever InputSystem is current at that moment and keeps no state of
 * its own, so every call throws std::logic_error while none is set.
 */
#include "engine/input/input.h"

#include <stdexcept>

#include "engine/input/input_system.h"
#include "engine/input/scripted_input_backend.h"

namespace Engine {
namespace {

const InputSystem& State() { return InputSystem::Current(); }

// Looked up anew on each call, because the current system can change between calls; Scripted
// returns null when the backend is of another type.
ScriptedInputBackend& Script() {
  ScriptedInputBackend* scripted = InputSystem::Current().Scripted();
  if (!scripted) throw std::logic_error("this world's input is not scripted");
  return *scripted;
}

}  // namespace

bool Input::PointerPressed() { return State().PointerPressed(); }
bool Input::PointerHeld() { return State().PointerHeld(); }
bool Input::PointerReleased() { return State().PointerReleased(); }
Vector2 Input::PointerPosition() { return State().PointerPosition(); }
bool Input::KeyDown(std::string_view key) { return State().KeyDown(key); }

void Input::ScriptPointerDown(Vector2 p) { Script().PointerDown(p); }
void Input::ScriptPointerMove(Vector2 p) { Script().PointerMove(p); }
void Input::ScriptPointerUp(Vector2 p) { Script().PointerUp(p); }
void Input::ScriptKeyDown(std::string key) { Script().KeyDown(std::move(key)); }

}  // namespace Engine
