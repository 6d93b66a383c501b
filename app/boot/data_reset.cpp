/*
 * Clears a data folder in stages: it checks that the folder looks like the game's, gathers the
 * top-level entries whose names the game uses, and only then deletes them. A folder that does not
 * exist counts as success.
 */
#include "app/boot/data_reset.h"

#include <string_view>
#include <system_error>
#include <vector>

#include "app/boot/game_log.h"
#include "app/boot/local_backend.h"
#include "engine/storage/preference_store.h"

namespace Boot {
namespace {

namespace fs = std::filesystem;

// What the game itself writes into its data folder; the preference file also
// has its journal files and copies set aside after damage, all named after it.
bool WrittenByTheGame(const fs::path& entry) {
  const std::string name = entry.filename().string();
  const std::string_view prefs = Engine::PreferenceStore::FileName;
  // Prefix matches also take in siblings such as "eater.log.1", while the two folder names must
  // match exactly, so "Caches2" would stay.
  return name.rfind(prefs, 0) == 0 || name.rfind(GameLog::FileName, 0) == 0 || name == "Caches" ||
         name == LocalBackend::FolderName;
}

}  // namespace

ResetResult ResetDataFolder(const fs::path& dir) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return {true, "eater: nothing to clear: " + dir.string() + " does not exist"};
  if (!fs::is_regular_file(dir / Engine::PreferenceStore::FileName, ec))
    return {false, "eater: " + dir.string() + " is not the game's data folder (it holds no " +
                       std::string(Engine::PreferenceStore::FileName) + "); nothing was deleted"};
  // Gathered first because removing entries during the walk leaves it unspecified whether the
  // iterator still reports them.
  std::vector<fs::path> doomed;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
    if (WrittenByTheGame(entry.path())) doomed.push_back(entry.path());
  if (ec) return {false, "eater: cannot read " + dir.string() + ": " + ec.message() + "; nothing was deleted"};
  for (const fs::path& path : doomed) {
    // Handles single files and whole folders alike, and a path that is already gone is no error.
    fs::remove_all(path, ec);
    if (ec) return {false, "eater: cannot delete " + path.string() + ": " + ec.message()};
  }
  return {true, "eater: cleared " + dir.string() + ": the next start begins a new game"};
}

}  // namespace Boot
