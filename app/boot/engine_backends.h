#pragma once
#include <memory>
#include <string>

#include "engine/input/input_backend.h"

namespace Engine {
class World;
}

namespace Boot {

// Where a world's input comes from and where its picture and sound go: the one
// thing that differs between a headless run, a window and (next) a browser.
// Boot::StartWorld hands them to every new world; the programs that run the
// game (runner, bot, window play) never pick backends themselves.
class EngineBackends {
 public:
  virtual ~EngineBackends() = default;
  // For the world's settings: where its input comes from.
  virtual std::unique_ptr<Engine::InputBackend> MakeInput() = 0;
  // Gives a new world its render and sound backends, before its first frame.
  virtual void Attach(Engine::World& world) = 0;
  // Before each frame: what happened outside the game (a window's events).
  virtual void BeginFrame(Engine::World&) {}
  // The outside asked the game to end (a window was closed).
  virtual bool CloseRequested() const { return false; }
  // Input made by a program (the playthrough bot, a script), taken as the player's
  // in the next frame's input step.
  virtual void Inject(Engine::World& world, Engine::InputEvent event) = 0;
  // For the start line: "headless", "window 1280x720 on :0".
  virtual std::string Describe() const = 0;
};

}  // namespace Boot
