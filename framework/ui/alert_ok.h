#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/ui/dialog.h"
#include "framework/ui/ui_result.h"

namespace ZembraFramework {

// A message box with OK, or OK and Cancel. OK sets the result UIResult::OK,
// Cancel UIResult::Cancel; either then closes the box with its effects.
class AlertOK : public Dialog {
 public:
  Engine::Ref<Engine::Image> titleBG;
  Engine::Ref<Engine::Text> titleText;
  Engine::Ref<Engine::Text> messageText;
  Engine::Ref<Engine::Button> okBtn;
  Engine::Ref<Engine::Button> okBtn1;
  Engine::Ref<Engine::Button> cancelBtn;

  virtual void ShowAlertOK(const std::string& _message);
  virtual void ShowAlertAndCancel(const std::string& _message);
  virtual void IsShowTitle(bool _isShow);
  virtual void SetTitleText(const std::string& _titleStr);
  virtual void SetOKBtnTitle(const std::string& _titleStr);
  virtual void SetCancelBtnTitle(const std::string& _titleStr);

  void OnCreate() override;

 private:
  void Choose(UIResult result);
};

}  // namespace ZembraFramework
