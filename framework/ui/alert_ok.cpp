/*
 * Runs a message box that has two OK buttons and one Cancel button. OnCreate finds the children
 * and wires the clicks; the Show methods then choose the visible buttons, either okBtn alone or
 * okBtn1 beside cancelBtn. A click goes through Choose, which stores the result and starts the
 * base class's closing, and that hands the result to the close callback.
 */
#include "framework/ui/alert_ok.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "framework/ui/ui_result.h"

namespace ZembraFramework {
namespace {
void SetActive(const Engine::Ref<Engine::Button>& button, bool active) {
  // A button that was not found is skipped, so a box without it still works.
  if (Engine::Button* b = button.Get()) b->GetGameObject().SetActive(active);
}

// The label on the button's first child.
void SetButtonLabel(const Engine::Ref<Engine::Button>& button, const std::string& text) {
  Engine::Button* b = button.Get();
  Engine::Transform* child = b ? b->GetTransform().GetChild(0) : nullptr;
  if (!child) return;
  if (auto* label = child->GetGameObject().GetComponent<Engine::Text>()) label->text = text;
}
}  // namespace

void RegisterAlertOK() { Engine::RegisterComponent<AlertOK>("AlertOK", {}, {}, "Dialog"); }

void AlertOK::OnCreate() {
  titleBG = GetCompoentWithPath<Engine::Image>("TitleBg");
  titleText = GetCompoentWithPath<Engine::Text>("TitleBg/TitleText");
  messageText = GetCompoentWithPath<Engine::Text>("MessageText");
  okBtn = GetCompoentWithPath<Engine::Button>("OkBtn");
  okBtn1 = GetCompoentWithPath<Engine::Button>("OkBtn1");
  cancelBtn = GetCompoentWithPath<Engine::Button>("CancelBtn");
  Engine::Ref<AlertOK> self = this;
  auto wire = [self](const Engine::Ref<Engine::Button>& button, UIResult result) {
    if (Engine::Button* b = button.Get())
      b->onClick.Subscribe([self, result] {
        if (self) self->Choose(result);
      });
  };
  // Both OK buttons report the same result, so callers need not know which layout was shown.
  wire(okBtn, UIResult::OK);
  wire(okBtn1, UIResult::OK);
  wire(cancelBtn, UIResult::Cancel);
}

void AlertOK::Choose(UIResult result) {
  // Stored before closing, because without effects Close ends the dialog and passes Result to the
  // callback within the same call.
  Result = result;
  Close(true);
}

void AlertOK::ShowAlertOK(const std::string& _message) {
  SetActive(okBtn, true);
  SetActive(okBtn1, false);
  SetActive(cancelBtn, false);
  if (Engine::Text* t = messageText.Get()) t->text = _message;
}

void AlertOK::ShowAlertAndCancel(const std::string& _message) {
  SetActive(okBtn, false);
  SetActive(okBtn1, true);
  SetActive(cancelBtn, true);
  if (Engine::Text* t = messageText.Get()) t->text = _message;
}

void AlertOK::IsShowTitle(bool _isShow) {
  if (Engine::Image* bg = titleBG.Get()) bg->GetGameObject().SetActive(_isShow);
}

void AlertOK::SetTitleText(const std::string& _titleStr) {
  if (Engine::Text* t = titleText.Get()) t->text = _titleStr;
}

void AlertOK::SetOKBtnTitle(const std::string& _titleStr) {
  // Both OK buttons get the text, so it does not matter whether this is called before or after the
  // Show methods.
  SetButtonLabel(okBtn1, _titleStr);
  SetButtonLabel(okBtn, _titleStr);
}

void AlertOK::SetCancelBtnTitle(const std::string& _titleStr) { SetButtonLabel(cancelBtn, _titleStr); }

}  // namespace ZembraFramework
