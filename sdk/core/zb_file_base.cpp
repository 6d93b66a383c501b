/*
 * Offers file and directory operations that report trouble through the log or an empty result.
 * Both Save overloads end in WriteAll, and Read goes through ReadAllBytes, so each pair shares its
 * failure handling. The asynchronous reads instead turn the path into a file URL and leave loading
 * and both callbacks to the HTTP manager.
 */
#include "sdk/core/zb_file_base.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/assets/resources.h"
#include "engine/device/device.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;
namespace fs = std::filesystem;

void LogFailure(const std::string& operation, const std::string& path, const std::string& why) {
  Debug::LogSDK("ZBFileBase." + operation + ".fail " + path + " " + why);
}

void WriteAll(const std::string& path, const char* data, std::size_t size) {
  // Truncation replaces earlier content, and a missing parent directory is not created. Binary
  // mode keeps line endings untouched.
  std::ofstream out(fs::path(path), std::ios::binary | std::ios::trunc);
  if (out) out.write(data, static_cast<std::streamsize>(size));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!out) LogFailure("Save", path, "cannot write");
}

// "file://" + the absolute path, percent-encoded: the URL parser would take
// '#' or '?' in a file name for the end of the path, and decodes '%'.
std::string FileUrl(const std::string& path) {
  std::error_code ec;
  const fs::path absolute = fs::absolute(fs::path(path), ec);
  // If the absolute path cannot be determined, the path is used as given.
  const std::string full = ec ? path : absolute.generic_string();
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string url = "file://";
  // The bytes must be unsigned: a negative char is invalid for isalnum and would give a negative
  // index into kHex.
  for (const unsigned char c : full) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
    if (plain) {
      url += static_cast<char>(c);
    } else {
      url += '%';
      // High four bits first, then the low four: '#' is 0x23 and becomes "%23".
      url += kHex[c >> 4];
      url += kHex[c & 0xF];
    }
  }
  return url;
}

}  // namespace

void ZBFileBase::Save(const std::string& path, const std::string& text) { WriteAll(path, text.data(), text.size()); }

void ZBFileBase::Save(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  WriteAll(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string ZBFileBase::Read(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  // An unreadable file and an empty one both give an empty string; only the unreadable one is
  // logged.
  return std::string(bytes.begin(), bytes.end());
}

void ZBFileBase::ReadAsync(const std::string& path, TextAction suc, TextAction fail) {
  ZembraFramework::GI::Http().Get(FileUrl(path), std::move(suc), std::move(fail));
}

void ZBFileBase::ReadAsync(const std::string& path, BytesAction suc, TextAction fail) {
  ZembraFramework::GI::Http().Get(FileUrl(path), std::move(suc), std::move(fail));
}

std::vector<std::uint8_t> ZBFileBase::ReadAllBytes(const std::string& path) {
  auto bytes = Engine::ReadFileBytes(fs::path(path));
  if (!bytes) {
    LogFailure("Read", path, "cannot read");
    return {};
  }
  return std::move(*bytes);
}

bool ZBFileBase::ExistsFile(const std::string& path) {
  std::error_code ec;
  // The error_code overload reports failure as false instead of throwing. A directory also gives
  // false.
  return fs::is_regular_file(fs::path(path), ec);
}

void ZBFileBase::DeleteFile(const std::string& path) {
  std::error_code ec;
  // A path that is missing or is not a regular file is left alone without a log line.
  if (!fs::is_regular_file(fs::path(path), ec)) return;
  // remove returns false without an error when the file has vanished since the check, so that case
  // is logged too.
  if (!fs::remove(fs::path(path), ec) || ec) LogFailure("DeleteFile", path, ec.message());
}

std::string ZBFileBase::GetRootDirectory() { return Engine::Device::Facts().persistentDataPath.string(); }

bool ZBFileBase::ExistsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(fs::path(path), ec);
}

void ZBFileBase::DeleteDirectory(const std::string& path) {
  std::error_code ec;
  if (!fs::is_directory(fs::path(path), ec)) return;
  // Deletes the directory with everything below it. On an error, part of the content may already
  // be gone.
  fs::remove_all(fs::path(path), ec);
  if (ec) LogFailure("DeleteDirectory", path, ec.message());
}

void ZBFileBase::CreateDirectory(const std::string& path) {
  std::error_code ec;
  // Creates missing parents too. A directory that already exists is no error, so repeated calls
  // are harmless.
  fs::create_directories(fs::path(path), ec);
  if (ec) LogFailure("CreateDirectory", path, ec.message());
}

}  // namespace ZembraSDK
