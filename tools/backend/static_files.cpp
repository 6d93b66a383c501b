/*
 * Turns a URL path into a file below one root folder and reads that file into a Reply. Relative
 * cleans the path by its text alone, then Inside resolves it on disk and checks where it really
 * lies; the compressed copy goes through Inside as well. A path that fails at a step gives no
 * reply instead of an error, so the caller can try something else.
 */
#include "tools/backend/static_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <stdexcept>
#include <system_error>

namespace Backend {
namespace {

// The path's segments below the folder, or none when one of them could leave it.
std::optional<std::filesystem::path> Relative(const std::string& path) {
  if (path.empty() || path.front() != '/') return std::nullopt;
  // A backslash separates folders on some platforms, so it could hide a ".." from the split at
  // slashes below. A NUL would cut the name short when it reaches the system.
  if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return std::nullopt;
  std::filesystem::path relative;
  size_t start = 1;
  while (start <= path.size()) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string segment = path.substr(start, end - start);
    if (segment == "..") return std::nullopt;
    // Empty and "." segments are dropped, so "/a//b/./c" becomes a/b/c.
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
  // Inside compares against this path part by part, which works only when links and dots are
  // already resolved here.
  root = std::filesystem::canonical(folder);
}

std::optional<std::filesystem::path> StaticFiles::Inside(const std::filesystem::path& relative) const {
  std::error_code ec;
  // The weak form accepts a path whose end does not exist, so a missing file is turned away by the
  // regular-file test, as a folder is.
  const std::filesystem::path file = std::filesystem::weakly_canonical(root / relative, ec);
  if (ec || !std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  // Links are followed above: what they lead to must still be inside the folder.
  const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // Whole path parts are compared, not characters, so with root /srv/web the file /srv/web2/x is
  // outside although its text begins the same.
  if (rootEnd != root.end() || fileAt == file.end()) return std::nullopt;
  return file;
}

std::optional<Reply> StaticFiles::Answer(const std::string& method, const std::string& path,
                                         const std::string& acceptEncoding) const {
  if (method != "GET") return std::nullopt;
  const std::optional<std::filesystem::path> relative = Relative(path);
  // A path such as "/." passes Relative but leaves nothing, which would name the root folder
  // itself.
  if (!relative || relative->empty()) return std::nullopt;
  const std::optional<std::filesystem::path> file = Inside(*relative);
  if (!file) return std::nullopt;
  Reply reply;
  // Taken from the file that was asked for, not from the copy that may be sent: the browser needs
  // the type of the unpacked content, and ".gz" would lose it.
  reply.contentType = TypeOf(*file);
  std::filesystem::path sent = *file;
  if (AcceptsGzip(acceptEncoding)) {
    std::filesystem::path packed = *relative;
    packed += ".gz";
    std::error_code ec;
    // A copy older than its file was left by an earlier build: the file itself is right.
    if (const auto gz = Inside(packed);
        gz && std::filesystem::last_write_time(*gz, ec) >= std::filesystem::last_write_time(*file, ec) && !ec) {
      sent = *gz;
      reply.contentEncoding = "gzip";
    }
  }
  // Opened at the end so that tellg gives the size; the read below starts again from the
  // beginning.
  std::ifstream in(sent, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0) return std::nullopt;
  reply.body.resize(static_cast<size_t>(size));
  in.seekg(0);
  // A file that became shorter since it was measured gives no reply rather than a body padded with
  // zeros.
  if (!in.read(reply.body.data(), size)) return std::nullopt;
  return reply;
}

// The first item that names gzip or "*" decides and the rest is not read: "br, gzip;q=0.5" gives
// true, "gzip;q=0, *" gives false, and an empty header gives false.
bool StaticFiles::AcceptsGzip(const std::string& acceptEncoding) {
  size_t start = 0;
  while (start <= acceptEncoding.size()) {
    const size_t end = std::min(acceptEncoding.find(',', start), acceptEncoding.size());
    std::string item = acceptEncoding.substr(start, end - start);
    start = end + 1;
    const size_t semicolon = item.find(';');
    std::string params = semicolon == std::string::npos ? "" : item.substr(semicolon + 1);
    item = item.substr(0, semicolon);
    auto trim = [](std::string& t) {
      const size_t first = t.find_first_not_of(" \t");
      t = first == std::string::npos ? "" : t.substr(first, t.find_last_not_of(" \t") - first + 1);
    };
    trim(item);
    trim(params);
    for (char& c : item) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (item != "gzip" && item != "*") continue;
    // "q=0" (or 0.0, 0.000) refuses it; any other weight allows it.
    const bool refused = params.size() >= 3 && (params[0] == 'q' || params[0] == 'Q') && params[1] == '=' &&
                         params.find_first_not_of("0.", 2) == std::string::npos;
    return !refused;
  }
  return false;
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
  // The extension is matched exactly as written, in lower case; an unlisted one falls back to
  // plain bytes.
  const auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

}  // namespace Backend
