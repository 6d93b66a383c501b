/*
 * Asks a last time for consent and ends with one of two answers. OnCreate finds the buttons and
 * ties them to the click handlers, which are also registered by name as operations. Both handlers
 * go through PrivacyConsent::Answer, with _answered as the shared guard.
 */
#include "sdk/services/privacy_confirm_p_panel.h"

#include "engine/scene/field_codec.h"
#include "framework/ui/ui_result.h"
#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/panel_button.h"
#include "sdk/services/privacy_consent.h"

namespace ZembraSDK {
void RegisterPrivacyConfirmPPanel() {
  Engine::RegisterComponent<PrivacyConfirmPPanel>(
      "PrivacyConfirmPPanel", {},
      {Engine::Operation("OnCancelBtnClick", &PrivacyConfirmPPanel::OnCancelBtnClick),
       Engine::Operation("OnOKBtnClick", &PrivacyConfirmPPanel::OnOKBtnClick)},
      "Dialog");
}

void PrivacyConfirmPPanel::OnCreate() {
  _cancelBtn = GetCompoentWithPath<Engine::Button>("CancelBtn");
  _okBtn = GetCompoentWithPath<Engine::Button>("OKBtn");
  OnPanelButton(_cancelBtn.Get(), this, &PrivacyConfirmPPanel::OnCancelBtnClick);
  OnPanelButton(_okBtn.Get(), this, &PrivacyConfirmPPanel::OnOKBtnClick);
}

void PrivacyConfirmPPanel::OnCancelBtnClick() {
  // A later click gets false here, so the game is asked to quit at most once. The dialog is
  // already closing with Cancel by then, even when no platform is found.
  if (!PrivacyConsent::Answer(*this, _answered, ZembraFramework::UIResult::Cancel)) return;
  if (ZBSDKBase* platform = CurrentPlatform())
    platform->QuitGame();
  else
    ZembraFramework::Utility::Debug::LogSDK("PrivacyConfirmPPanel.OnCancelBtnClick.fail no platform to quit");
}

void PrivacyConfirmPPanel::OnOKBtnClick() { PrivacyConsent::Answer(*this, _answered, ZembraFramework::UIResult::OK); }

}  // namespace ZembraSDK
