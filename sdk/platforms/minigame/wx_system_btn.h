#pragma once
#include <functional>

namespace ZembraSDK {

// The WeChat host's native buttons (game club, user-info authorisation).
// Without a host there are no buttons, and no authorisation.
class WXSystemBtn {
 public:
  WXSystemBtn() = delete;

  static void CreateClubBtn() {}
  static void ShowClubkBtn() {}
  static void HideClubkBtn() {}
  static void DestroyClubkBtn() {}
  static void CreateUserinfoBtn() {}
  static void HasUserInfoAuth(const std::function<void(bool)>& callback) {
    if (callback) callback(false);
  }
};

}  // namespace ZembraSDK
