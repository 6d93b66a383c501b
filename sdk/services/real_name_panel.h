#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "framework/ui/dialog.h"

namespace ZembraSDK {

// The real-name verification form of the start-up chain: the player's name and
// identity-card number, checked by the backend's anti-addiction service. It
// closes only after a successful check, which is remembered as
// "zb_isVerified" = 1; every failure shows a short message and keeps it open.
// The identity number never goes to the log.
class RealNamePanel : public ZembraFramework::Dialog {
 public:
  static constexpr const char* AuthenticationPath = "app/antiAddiction/authenticationCheck";
  static constexpr float MessageSeconds = 1.6f;
  static constexpr float LoadingTimeout = 5.0f;

  Engine::Ref<Engine::InputField> _nameInput;
  Engine::Ref<Engine::InputField> _idCardInput;
  Engine::Ref<Engine::Button> _cofirmBtn;

  void OnCreate() override;

  void OnConfirmBtnClick();

  // A name and identity number the form may send: the name not empty, the
  // number 15 or 18 characters long.
  static bool IsValidIdCard(const std::string& id);

 private:
  void AuthenticationRequest(const std::string& name, const std::string& id);
  void OnAuthenticationReply(const std::string& reply);
  bool _verified = false;
};

}  // namespace ZembraSDK
