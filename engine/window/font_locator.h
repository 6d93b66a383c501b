#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

struct FontFile {
  std::filesystem::path path;
  // The face within a collection (.ttc); 0 for a single font.
  int index = 0;
};

// Finds, through fontconfig, a font that has Chinese characters as well as
// Latin ones, so every text the game and its SDK show can be drawn. None, with
// the reason in error (naming the package that provides one), when there is none.
std::optional<FontFile> FindCjkFont(std::string& error);

}  // namespace Engine
