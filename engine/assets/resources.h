#pragma once
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A text or binary asset as shipped: the raw bytes, decoded by whoever reads it.
struct TextAsset {
  std::string name;
  std::vector<std::uint8_t> bytes;

  std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

// Resources are addressed by a slash path without extension ("Prefabs/CW_Alert",
// "Language/English") and looked up below the search roots, newest root first,
// so a test or a build can lay its own assets over the shipped ones.
class Resources {
 public:
  static const std::vector<std::string_view>& TextExtensions();

  // At start: the shipped assets folder, then the build's generated assets; these change the list.
  static void AddRoot(const std::filesystem::path& root);
  static void RemoveRoot(const std::filesystem::path& root);
  static void ResetRoots();
  static std::vector<std::filesystem::path> Roots();

  // The file for a resource path with one of the given extensions (each with its dot), or none.
  static std::optional<std::filesystem::path> Find(std::string_view path,
                                                   const std::vector<std::string_view>& extensions);
  // A text asset (".txt", ".json", ".csv", ".bytes"); none when missing or unreadable.
  static std::optional<TextAsset> LoadText(std::string_view path);
};

// Reads a whole file; none when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file);

}  // namespace Engine
