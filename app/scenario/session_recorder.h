#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/scenario/session_clock.h"
#include "app/scenario/session_start.h"

namespace Engine {
class World;
}

namespace Scenario {

// Records a session as a runner script: its start, the stored values and the
// screen it began with, and every pointer and key event and queued click (a
// dialog's answer, a bot's tap) with the frame that took it. The session must
// step a fixed frame delta, so the replay's frames are the recording's.
class SessionRecorder {
 public:
  // The key that saves the session so far from a window.
  static constexpr const char* SaveKey = "F2";

  explicit SessionRecorder(SessionStart start);
  const SessionStart& Start() const { return start; }

  // Right after the world is made, before its first scene: keeps the stored
  // values and the screen size, and pins the clock to the session's.
  void Begin(Engine::World& world);
  // After every frame: what its input step took; the clock moves on with the frame.
  void AfterFrame(Engine::World& world);
  // True once after a frame whose input pressed the save key.
  bool TakeSaveRequest();

  // The script of the session so far, ending with the state now: each dump as a
  // "# recorded:" line, then the steps that print it in the replay.
  void Write(std::ostream& out, Engine::World& world) const;
  // Write to a file; false with the reason on err when it cannot be written.
  bool WriteFile(const std::filesystem::path& file, Engine::World& world, std::ostream& err) const;

 private:
  struct Entry {
    int frame;  // the frame (counted from 1) whose input step took it
    std::string step;
  };

  SessionStart start;
  SessionClock clock;
  std::string prefs;
  std::vector<Entry> entries;
  int beginWidth = 0, beginHeight = 0;
  int screenWidth = 0, screenHeight = 0;
  bool saveRequested = false;
};

}  // namespace Scenario
