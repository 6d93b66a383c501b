#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace Engine {

class InputBackend;
class World;

// The page could not give a WebGL 2 context.
class WebPageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The page the browser build plays in: a canvas that fills it, with a WebGL 2
// context. It hands the world its input, picture and sound backends, keeps the
// screen at the canvas's size in device pixels (following resizes and turns
// of the phone), pauses the game while the page is hidden (another tab, the
// phone locked), as a phone does with an app in the background, and follows
// the browser's online state as the device's internet reachability.
class WebPage {
 public:
  explicit WebPage(std::string canvasSelector = "#canvas");
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

  std::unique_ptr<InputBackend> MakeInputBackend();
  void Attach(World& world);
  // Before each frame: the canvas's size and the browser's online state.
  void PumpEvents();
  bool Hidden() const { return hidden; }
  // While held, frames are stepped without being drawn (see PageRenderBackend).
  void HoldDrawing(bool held) { drawingHeld = held; }

  // The browser's visibility change; public for its callback.
  void SetHidden(bool value);

 private:
  void UpdateScreenSize();

  std::string canvas;
  int context = 0;
  World* world = nullptr;
  bool hidden = false;
  bool drawingHeld = false;
  int online = -1;  // navigator.onLine when last looked at; -1 before the first look
};

}  // namespace Engine
