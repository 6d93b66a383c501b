#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The app's runtime permissions ("android.permission.WRITE_EXTERNAL_STORAGE").
// A request shows the system prompt and returns at once; the player's answer
// shows in later checks. Off the phone this is a stand-in: nothing is held
// until a test or the runner grants it, and every prompt shown is recorded.
// Main thread only.
class Permissions {
 public:
  Permissions() = delete;

  static bool HasUserAuthorizedPermission(std::string_view permission);
  static void RequestUserPermission(std::string_view permission);

  // ---- the stand-in
  static void Grant(std::string_view permission);
  static void Revoke(std::string_view permission);
  // Whether a prompt is answered by granting (the player taps "allow").
  static void SetGrantOnRequest(bool grant);
  // The prompts shown so far, in order.
  static const std::vector<std::string>& Requests();
  // Nothing held, no prompts, requests declined.
  static void Reset();
};

}  // namespace Engine
