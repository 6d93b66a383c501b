#include "engine/input/input.h"

#include <algorithm>

namespace Engine {
namespace {

enum class PointerEvent { Down, Move, Up };

struct InputState {
  bool pressed = false, held = false, released = false;
  Vector2 position;
  std::vector<std::string> keysDown;
  std::vector<std::pair<PointerEvent, Vector2>> queuedPointer;
  std::vector<std::string> queuedKeys;
};

InputState& State() {
  static InputState state;
  return state;
}

}  // namespace

bool Input::PointerPressed() { return State().pressed; }
bool Input::PointerHeld() { return State().held; }
bool Input::PointerReleased() { return State().released; }
Vector2 Input::PointerPosition() { return State().position; }

bool Input::KeyDown(std::string_view key) {
  const auto& keys = State().keysDown;
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void Input::ScriptPointerDown(Vector2 p) { State().queuedPointer.push_back({PointerEvent::Down, p}); }
void Input::ScriptPointerMove(Vector2 p) { State().queuedPointer.push_back({PointerEvent::Move, p}); }
void Input::ScriptPointerUp(Vector2 p) { State().queuedPointer.push_back({PointerEvent::Up, p}); }
void Input::ScriptKeyDown(std::string key) { State().queuedKeys.push_back(std::move(key)); }

void Input::Sample() {
  InputState& s = State();
  s.pressed = false;
  s.released = false;
  for (const auto& [event, p] : s.queuedPointer) {
    s.position = p;
    switch (event) {
      case PointerEvent::Down:
        if (!s.held) s.pressed = true;
        s.held = true;
        break;
      case PointerEvent::Move:
        break;
      case PointerEvent::Up:
        if (s.held) s.released = true;
        s.held = false;
        break;
    }
  }
  s.queuedPointer.clear();
  s.keysDown = std::move(s.queuedKeys);
  s.queuedKeys.clear();
}

void Input::Reset() { State() = InputState{}; }

}  // namespace Engine
