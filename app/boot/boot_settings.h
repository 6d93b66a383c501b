#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Boot {

// Which backend, document host and BI collector a run talks to.
struct BackendChoice {
  enum class Kind {
    // The build's own addresses, untouched (they do not answer on a desktop): offline.
    None,
    // The stand-in backend, started in this process on a free loopback port.
    LocalStandIn,
    // Another one at `url`.
    Address,
  };
  Kind kind = Kind::None;
  std::string url;
};

// Everything a run of the game is started with, whichever program runs it
// (scenario runner, playthrough bot, window).
struct BootSettings {
  // The persistent data folder: preferences, caches, the log, the local backend's store.
  std::filesystem::path dataDir;
  std::optional<std::uint32_t> seed;
  // The fixed frame delta of headless frames.
  float dt = 1.0f / 60.0f;
  // The SDK's platform: "android" talks to the native stand-in, "editor" is the
  // SDK's desktop implementation (HTTP login, cloud archive, ads as message
  // boxes), "desktop" the same services with ads as a player's desktop has them.
  std::string sdk = "android";
  BackendChoice backend;
  // The desktop platform keeps a cloud archive (a play with a backend to keep it on).
  bool cloudArchive = false;
  // The build's SDK settings (app key, channel, ...), applied after the backend's.
  std::optional<std::filesystem::path> sdkConfig;
};

// "--backend" as given: "none", an http(s) address, or empty for the local stand-in.
BackendChoice ParseBackendChoice(const std::string& text);

}  // namespace Boot
