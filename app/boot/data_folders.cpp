/*
 * Names the player's and the bot's data folders and creates a folder on request.
 */
#include "app/boot/data_folders.h"

#include <system_error>

#include "engine/device/machine_probe.h"

namespace Boot {

std::filesystem::path PlayerDataDir() { return Engine::MachineProbe::DataHome("eater"); }

std::filesystem::path BotDataDir() { return Engine::MachineProbe::DataHome("eater-bot"); }

std::filesystem::path PrepareDataDir(const std::filesystem::path& dir) {
  // Taking the error code keeps a failed creation from throwing; the path is returned either way.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  return dir;
}

}  // namespace Boot
