#pragma once
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "tools/backend/backend_routes.h"

namespace Backend {

// Canned answers: a path answered with a given status and body for its next N
// requests, whatever the request holds, so a client's handling of a reply the
// stand-in would never give (a 200 without data, an unreadable body, a long
// document) can be tried. Thread-safe.
class ReplyPlan {
 public:
  // Replaces what the path had; times <= 0 drops the path's canned answer.
  void Set(const std::string& path, Reply reply, int times);
  // The canned answer for this request path, counting it, or nothing.
  std::optional<Reply> Take(const std::string& path);

  // "PATH=STATUS:FILE" as the command line gives it; throws std::runtime_error naming what is wrong.
  struct Spec {
    std::string path;
    int status = 200;
    std::string file;
  };
  static Spec ParseSpec(const std::string& text);
  // A status that a reply may carry: 100 to 599.
  static bool IsStatus(int status) { return status >= 100 && status <= 599; }
  // JSON bodies go out as JSON, anything else as UTF-8 text.
  static Reply Canned(int status, std::string body);
  // "/path" and "path" name the same path.
  static std::string Normalised(const std::string& path);

 private:
  struct Entry {
    Reply reply;
    int left = 0;
  };
  std::mutex lock;
  std::map<std::string, Entry> entries;
};

}  // namespace Backend
