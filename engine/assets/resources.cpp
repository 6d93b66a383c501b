#include "engine/assets/resources.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Engine {
namespace {

// The shipped assets, then what the build generates (the sounds); shipped files win.
std::vector<std::filesystem::path> DefaultRoots() {
  std::vector<std::filesystem::path> roots{std::filesystem::path(ZEMBRA_ASSETS_DIR)};
#ifdef ZEMBRA_GENERATED_ASSETS_DIR
  roots.emplace_back(ZEMBRA_GENERATED_ASSETS_DIR);
#endif
  return roots;
}

std::vector<std::filesystem::path>& RootList() {
  static std::vector<std::filesystem::path> roots = DefaultRoots();
  return roots;
}

// A resource path must stay below its root: no absolute paths, no "..".
bool IsSafeResourcePath(std::string_view path) {
  // Backslashes are refused because on POSIX they are ordinary characters, so the part-by-part
  // check below would not split on them.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::filesystem::path p(path);
  // Whole parts are compared, so "a/../b" is refused while "notes..old" passes.
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

const std::vector<std::string_view>& Resources::TextExtensions() {
  static const std::vector<std::string_view> extensions{".txt", ".json", ".csv", ".bytes"};
  return extensions;
}

void Resources::AddRoot(const std::filesystem::path& root) { RootList().insert(RootList().begin(), root); }

void Resources::RemoveRoot(const std::filesystem::path& root) {
  auto& roots = RootList();
  // Paths compare as spelled, and each equal entry goes, even if the root was added twice.
  roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
}

void Resources::ResetRoots() { RootList() = DefaultRoots(); }

std::vector<std::filesystem::path> Resources::Roots() { return RootList(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path,
                                                     const std::vector<std::string_view>& extensions) {
  if (!IsSafeResourcePath(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& root : RootList()) {
    // Roots come before extensions: a ".json" in an earlier root beats a ".txt" in a later one.
    for (auto ext : extensions) {
      // The extension is appended, not replaced, so "v1.2" becomes "v1.2.json".
      std::filesystem::path candidate = root / (std::string(path) + std::string(ext));
      // The error code keeps a failed lookup from throwing; it counts as no match.
      if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) {
  auto file = Find(path, TextExtensions());
  if (!file) return std::nullopt;
  auto bytes = ReadFileBytes(*file);
  if (!bytes) return std::nullopt;
  // The name is the last part as requested, without extension: "Language/English" gives "English".
  return TextAsset{std::filesystem::path(path).filename().string(), std::move(*bytes)};
}

// In large reads rather than byte by byte: a level's scene file is half a
// megabyte. The size is only a hint; the read goes on to the end whatever it is now.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  constexpr std::size_t kChunk = 64 * 1024;
  std::error_code ec;
  const std::uintmax_t hint = std::filesystem::file_size(file, ec);
  // One byte past the size, so that a file read whole meets its end in the same read.
  std::vector<std::uint8_t> bytes(ec || hint > (std::uintmax_t{1} << 31) ? kChunk : static_cast<std::size_t>(hint) + 1);
  std::size_t used = 0;
  while (in) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    in.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(bytes.size() - used));
    used += static_cast<std::size_t>(in.gcount());
  }
  if (in.bad()) return std::nullopt;
  bytes.resize(used);
  return bytes;
}

}  // namespace Engine
