#pragma once
#include <filesystem>

namespace Boot {

// The player's data folder: $XDG_DATA_HOME/eater, else ~/.local/share/eater.
std::filesystem::path PlayerDataDir();
// The playthrough bot's own, beside the player's ("eater-bot"): a bot never plays the player's save.
std::filesystem::path BotDataDir();
// Creates the folder when it is missing (a failure shows when the game stores its first value).
std::filesystem::path PrepareDataDir(const std::filesystem::path& dir);

}  // namespace Boot
