#pragma once
#include <filesystem>
#include <string>

namespace Boot {

struct ResetResult {
  bool ok = false;
  // The confirmation naming the folder, or why nothing was deleted.
  std::string message;
};

// Starts the game afresh in this data folder: deletes the stored progress, the
// caches, the log and the local backend's store; keeps the player's pictures
// (Screenshots, saved album images) and anything the game did not write. A
// folder without the game's preference file is refused and left as it is.
ResetResult ResetDataFolder(const std::filesystem::path& dir);

}  // namespace Boot
