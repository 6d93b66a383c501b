#pragma once
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace Boot {

// The stand-in backend (login, server time, events, archives, leaderboards, the
// BI collector, the documents) run inside the game's process on a free loopback
// port, its store in the data folder's "backend" folder, its refusals in
// "backend/backend.log". Stopped, and its thread joined, when this goes.
class LocalBackend {
 public:
  static constexpr const char* FolderName = "backend";

  // Throws std::runtime_error when the store cannot open or no port is free.
  // A reply delay holds each answer that long (tests of a slow network or a busy machine).
  LocalBackend(const std::filesystem::path& dataDir, const std::string& biAppId, std::string biAppKey,
               std::chrono::milliseconds replyDelay = std::chrono::milliseconds(0));
  ~LocalBackend();
  LocalBackend(const LocalBackend&) = delete;
  LocalBackend& operator=(const LocalBackend&) = delete;

  // "http://127.0.0.1:PORT"
  std::string Url() const;
  const std::filesystem::path& Folder() const;
  // The signing key its BI collector accepts for the application it was given.
  const std::string& BiKey() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace Boot
