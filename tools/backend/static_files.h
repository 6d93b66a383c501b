#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "tools/backend/backend_routes.h"

namespace Backend {

// The files of one folder answered by their URL path (the browser build's
// page, served beside the backend so both share an origin). Only paths that
// stay inside the folder are answered: a ".." segment, a backslash or a NUL
// is refused, and so is any file whose real location (links followed) lies
// outside it.
class StaticFiles {
 public:
  // Throws std::runtime_error when folder is not a folder.
  explicit StaticFiles(const std::filesystem::path& folder);

  // The file a GET of the decoded path names ("/" is "/index.html"); none for
  // another method or a path that names no file inside the folder, so the
  // backend's own routes answer it. To a client that accepts gzip, a file with
  // a compressed copy beside it ("eater.data.gz", no older than the file) is
  // sent as that copy.
  std::optional<Reply> Answer(const std::string& method, const std::string& path,
                              const std::string& acceptEncoding = "") const;

  // Whether an Accept-Encoding header allows gzip (named, or "*", without q=0).
  static bool AcceptsGzip(const std::string& acceptEncoding);

  // The content type a browser needs for the file's extension.
  static std::string TypeOf(const std::filesystem::path& file);

 private:
  // The file inside the folder that the relative path names, or none.
  std::optional<std::filesystem::path> Inside(const std::filesystem::path& relative) const;

  std::filesystem::path root;  // canonical
};

}  // namespace Backend
