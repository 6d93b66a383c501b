#pragma once
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "framework/ui/dialog.h"

namespace ZembraSDK {

// The consent dialog. OK stores the consent and closes with UIResult::OK,
// Cancel closes with UIResult::Cancel; Privacy and Terms open the document
// readers on top while this dialog stays open.
class PrivacyPanel : public ZembraFramework::Dialog {
 public:
  Engine::Ref<Engine::Button> _privacyBtn;
  Engine::Ref<Engine::Button> _termsBtn;
  Engine::Ref<Engine::Button> _cancelBtn;
  Engine::Ref<Engine::Button> _okBtn;

  void OnCreate() override;

  void OnPrivacyBtnClick();
  void OnTermsBtnClick();
  void OnCancelBtnClick();
  void OnOKBtnClick();

 private:
  // Once answered the dialog is closing; later clicks must not change its result.
  bool _answered = false;
};

}  // namespace ZembraSDK
