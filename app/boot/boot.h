#pragma once
#include <memory>
#include <string>

#include "app/boot/boot_settings.h"
#include "app/boot/engine_backends.h"

namespace Engine {
class World;
}

namespace Boot {

class LocalBackend;

// The one start-up of the game, for every program that runs it: the scenario
// runner, the playthrough bot and the window play (and, next, the browser).
// Made once per process from the settings and the chosen engine backends, it
// applies what lives outside a world: the backend, document host and BI
// addresses (starting the local stand-in when that is the choice) and the
// build's SDK settings. Each world it starts is the game's, with the same
// components, native stand-in and SDK platform.
class Boot {
 public:
  // Throws std::invalid_argument or std::runtime_error naming what is wrong (an
  // address that is not http(s), an unreadable SDK settings file). A local
  // stand-in that cannot start (its store unwritable, no free port) leaves the
  // run offline, and the backend's description says why.
  Boot(BootSettings settings, std::unique_ptr<EngineBackends> backends);
  ~Boot();
  Boot(const Boot&) = delete;
  Boot& operator=(const Boot&) = delete;

  // A new world of the game, its backends attached, no scene loaded yet.
  std::unique_ptr<Engine::World> StartWorld();
  // Ends a play as a phone app quits: the quit hooks store and flush, then the
  // uploads they started (analytics, BI, the archive) get a moment to leave.
  void Quit(Engine::World& world);

  EngineBackends& Backends() { return *backends; }
  const BootSettings& Settings() const { return settings; }
  // For the start line: "local stand-in at http://127.0.0.1:PORT", "http://host", "none (offline)".
  std::string BackendDescription() const;
  // The stand-in of this process, when that was the choice.
  const LocalBackend* Local() const { return local.get(); }

 private:
  void StartLocalBackend();

  BootSettings settings;
  std::unique_ptr<EngineBackends> backends;
  std::unique_ptr<LocalBackend> local;
  // Why the local stand-in did not start, when it did not (the play goes on offline).
  std::string localFailure;
};

}  // namespace Boot
