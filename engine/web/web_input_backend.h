#pragma once
#include <string>

#include "engine/input/scripted_input_backend.h"

namespace Engine {

// The page's pointer, touch and keyboard events as the world's input. The
// browser delivers them between frames; they are queued as scripted input is,
// so the runner's steps sent to the page (its JS entry) and the player's own
// input meet in one queue. The first finger down is the pointer until it lifts,
// as on the desktop; a mouse counts while no finger is down.
class WebInputBackend : public ScriptedInputBackend {
 public:
  explicit WebInputBackend(std::string canvasSelector);
  ~WebInputBackend() override;
  WebInputBackend(const WebInputBackend&) = delete;
  WebInputBackend& operator=(const WebInputBackend&) = delete;

  // Page coordinates (CSS pixels from the canvas's top left) to screen pixels.
  Vector2 FromPage(double x, double y) const;

  std::string canvas;
  bool mouseDown = false;
  long touchFinger = -1;
};

// The key name the engine uses ("W", "Escape", "Space") for a browser key value; empty for none.
std::string EngineKeyName(const std::string& browserKey);

}  // namespace Engine
