#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ZembraSDK {

// File access for the game, handed out by the platform implementation. The
// default acts on the device file system; platforms with their own storage
// override every operation.
//
// Failures never throw: a read that cannot be done gives "" or no bytes, a
// write or delete that cannot be done is logged on the SDK channel.
class ZBFileBase {
 public:
  using TextAction = std::function<void(const std::string&)>;
  using BytesAction = std::function<void(const std::vector<std::uint8_t>&)>;

  virtual ~ZBFileBase() = default;

  // Writes the whole file, replacing what was there.
  virtual void Save(const std::string& path, const std::string& text);
  virtual void Save(const std::string& path, const std::vector<std::uint8_t>& bytes);
  virtual std::string Read(const std::string& path);
  // Fetches "file://" + the absolute path (percent-encoded) through the
  // framework's HTTP client (one attempt, default time-out); fail receives the
  // error text.
  virtual void ReadAsync(const std::string& path, TextAction suc, TextAction fail);
  virtual void ReadAsync(const std::string& path, BytesAction suc, TextAction fail);
  virtual std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
  virtual bool ExistsFile(const std::string& path);
  virtual void DeleteFile(const std::string& path);
  // The app's persistent data folder.
  virtual std::string GetRootDirectory();
  virtual bool ExistsDirectory(const std::string& path);
  // Deletes the folder and everything below it.
  virtual void DeleteDirectory(const std::string& path);
  virtual void CreateDirectory(const std::string& path);
};

}  // namespace ZembraSDK
