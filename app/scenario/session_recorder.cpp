/*
 * Collects a session's input as ready-made script lines, each tagged with the frame that took it,
 * and writes them out as a script that replays it. Begin must run first, as it stores the prefs
 * and screen size the script opens with; AfterFrame then runs once after each frame, so entries
 * stay in frame order. Write turns the frame tags into "frames" steps between the entries. It
 * changes nothing in the recorder, so a session can be saved midway and go on recording.
 */
#include "app/scenario/session_recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <utility>

#include "app/scenario/script_step.h"
#include "app/scenario/state_dump.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/ui_events.h"

namespace Scenario {
namespace {

using nlohmann::json;
using Ordered = nlohmann::ordered_json;

// How much of the session's end a saved file marks, in seconds.
constexpr double kMarkedSeconds = 60;

// Ordered JSON keeps keys as inserted, so a line opens with its kind.
std::string PointerStep(const char* phase, Engine::Vector2 at) {
  return Ordered{{"pointer", phase}, {"x", at.x}, {"y", at.y}}.dump();
}

std::string ScreenStep(int width, int height) {
  return Ordered{{"device", {{"screenWidth", width}, {"screenHeight", height}}}}.dump();
}

}  // namespace

// The clock reads the member start, not the parameter, which has been moved from by then. This
// relies on start being declared before clock.
SessionRecorder::SessionRecorder(SessionStart start_) : start(std::move(start_)), clock(start.clockMs) {}

void SessionRecorder::Begin(Engine::World& world) {
  const Ordered stored = DumpPrefs();
  // With no stored values the string stays empty and Write leaves the step out.
  prefs = stored.empty() ? "" : Ordered{{"setprefs", stored}}.dump();
  // The begin sizes stay fixed for the script's opening; the screen sizes follow the window, so
  // that AfterFrame can notice a change.
  beginWidth = screenWidth = Engine::Device::ScreenWidth();
  beginHeight = screenHeight = Engine::Device::ScreenHeight();
  clock.Follow(world.Clock().unscaledTime);
}

void SessionRecorder::AfterFrame(Engine::World& world) {
  const int frame = world.Clock().frameCount;
  if (Engine::Device::ScreenWidth() != screenWidth || Engine::Device::ScreenHeight() != screenHeight) {
    // The window was resized before this frame's step.
    screenWidth = Engine::Device::ScreenWidth();
    screenHeight = Engine::Device::ScreenHeight();
    // Goes in ahead of this frame's events, so the replay has the new size before it meets pointer
    // positions measured in it.
    entries.push_back({frame, ScreenStep(screenWidth, screenHeight)});
  }
  for (const Engine::InputEvent& event : world.Input().SampledEvents()) {
    switch (event.kind) {
      case Engine::InputEvent::Kind::PointerDown:
        entries.push_back({frame, PointerStep("down", event.position)});
        break;
      case Engine::InputEvent::Kind::PointerMove:
        entries.push_back({frame, PointerStep("move", event.position)});
        break;
      case Engine::InputEvent::Kind::PointerUp:
        entries.push_back({frame, PointerStep("up", event.position)});
        break;
      case Engine::InputEvent::Kind::KeyDown:
        // The save key is the recorder's own, not the game's.
        if (event.key == SaveKey)
          saveRequested = true;
        else
          entries.push_back({frame, Ordered{{"key", event.key}}.dump()});
        break;
    }
  }
  for (const std::string& path : world.System<Engine::UIEvents>().QueuedClicksTaken())
    entries.push_back({frame, Ordered{{"press", path}}.dump()});
  clock.Follow(world.Clock().unscaledTime);
}

bool SessionRecorder::TakeSaveRequest() { return std::exchange(saveRequested, false); }

void SessionRecorder::Write(std::ostream& out, Engine::World& world) const {
  const int now = world.Clock().frameCount;
  // With a dt of 1/60 the last 60 s are 3600 frames, so a save at frame 5000 puts the mark after
  // frame 1400. A result of 0 or less means the session is no longer than that, and no mark is
  // written.
  const int marked = now - static_cast<int>(std::lround(kMarkedSeconds / start.dt));
  out << "# A recorded session of eater. Replay it with: eater run --headless --script FILE\n";
  // This must stay the first line that is not a comment, because ReadSessionStart looks no further
  // than that.
  out << Ordered{{"session",
                  {{"seed", start.seed},
                   {"dt", start.dt},
                   {"scene", start.scene},
                   {"clock", start.clockMs},
                   {"sdk", start.sdk},
                   {"backend", start.localBackend ? "local" : "none"}}}}
             .dump()
      << '\n';
  if (!prefs.empty()) out << prefs << '\n';
  out << ScreenStep(beginWidth, beginHeight) << '\n';
  int written = 0;
  bool markWritten = marked <= 0;
  // Writes the frames still missing up to the given one, and nothing when already there. Entries
  // at frames 5, 5 and 8 give a wait of 4, both steps of frame 5, a wait of 3, then the last step.
  const auto advanceTo = [&](int frame) {
    if (frame > written) out << Ordered{{"frames", frame - written}}.dump() << '\n';
    written = std::max(written, frame);
  };
  for (const Entry& entry : entries) {
    // The wait is split at the mark, so a long gap between two entries does not carry the comment
    // past its place.
    if (!markWritten && entry.frame > marked) {
      advanceTo(marked);
      out << "# The last 60 s of the session begin here.\n";
      markWritten = true;
    }
    // Queued before the frame that takes it.
    advanceTo(entry.frame - 1);
    out << entry.step << '\n';
  }
  // Reached when nothing was recorded after the mark.
  if (!markWritten) {
    advanceTo(marked);
    out << "# The last 60 s of the session begin here.\n";
  }
  // Runs out the frames after the last entry, so the replay's dumps are taken at the same frame as
  // the recorded ones.
  advanceTo(now);
  const Ordered scene{{"scene", DumpScene(world)}};
  const Ordered stored{{"prefs", DumpPrefs()}};
  out << "# recorded: " << scene.dump() << '\n' << "# recorded: " << stored.dump() << '\n';
  out << "{\"dump\": \"scene\"}\n{\"dump\": \"prefs\"}\n";
}

bool SessionRecorder::WriteFile(const std::filesystem::path& file, Engine::World& world, std::ostream& err) const {
  std::error_code ec;
  // The error code keeps this from throwing. If the folder could not be made, opening the file
  // fails and gives the message.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::trunc);
  if (out) Write(out, world);
  if (!out) {
    err << "eater: cannot write the session to " << file.string() << "\n";
    return false;
  }
  return true;
}

}  // namespace Scenario
