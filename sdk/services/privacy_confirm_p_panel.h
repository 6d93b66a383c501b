#pragma once
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/ui/dialog.h"

namespace ZembraSDK {

// The second-chance consent dialog, shown after the consent dialog was
// declined. OK stores the consent and closes with UIResult::OK; Cancel closes
// with UIResult::Cancel and asks the platform to quit the game.
class PrivacyConfirmPPanel : public ZembraFramework::Dialog {
 public:
  Engine::Ref<Engine::Button> _cancelBtn;
  Engine::Ref<Engine::Button> _okBtn;

  void OnCreate() override;

  void OnCancelBtnClick();
  void OnOKBtnClick();

 private:
  // Once answered the dialog is closing; later clicks must not change its result.
  bool _answered = false;
};

}  // namespace ZembraSDK
