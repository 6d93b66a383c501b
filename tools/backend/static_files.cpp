#include "tools/backend/static_files.h"

#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <system_error>

namespace Backend {
namespace {

// The path's segments below the folder, or none when one of them could leave it.
std::optional<std::filesystem::path> Relative(const std::string& path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return std::nullopt;
  std::filesystem::path relative;
  size_t start = 1;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string segment = path.substr(start, end - start);
    if (segment == "..") return std::nullopt;
    if (!segment.empty() && segment != ".") relative /= segment;
    start = end + 1;
  }
  if (path.back() == '/') relative /= "index.html";
  return relative;
}

}  // namespace

StaticFiles::StaticFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec))
    throw std::runtime_error("no folder of files to serve at " + folder.string());
  root = std::filesystem::canonical(folder);
}

std::optional<Reply> StaticFiles::Answer(const std::string& method, const std::string& path) const {
  if (method != "GET") return std::nullopt;
  const std::optional<std::filesystem::path> relative = Relative(path);
  if (!relative || relative->empty()) return std::nullopt;
  std::error_code ec;
  const std::filesystem::path file = std::filesystem::weakly_canonical(root / *relative, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Links are followed above: what they lead to must still be inside the folder.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (rootEnd != root.end() || fileAt == file.end()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  Reply reply;
  reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  reply.contentType = TypeOf(file);
  return reply;
}

std::string StaticFiles::TypeOf(const std::filesystem::path& file) {
  // Browsers compile a module while it downloads only when it comes as application/wasm.
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript"},
      {".wasm", "application/wasm"},
      {".data", "application/octet-stream"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".css", "text/css"},
      {".ico", "image/x-icon"},
  };
  const auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

}  // namespace Backend
