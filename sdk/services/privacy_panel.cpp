/*
 * Asks for consent and lets the player read both documents first. The two reading buttons open
 * another dialog and leave this one unanswered; OK and Cancel go through PrivacyConsent::Answer,
 * which sets _answered and closes. Once that flag is set, none of the four handlers has any
 * further effect.
 */
#include "sdk/services/privacy_panel.h"

#include "engine/scene/field_codec.h"
#include "framework/ui/ui_result.h"
#include "sdk/core/sdk_dialog_opener.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/services/panel_button.h"
#include "sdk/services/privacy_consent.h"

namespace ZembraSDK {
void RegisterPrivacyPanel() {
  // The names listed here are tied to the same handlers as the clicks, so a call by name meets the
  // same _answered check.
  Engine::RegisterComponent<PrivacyPanel>("PrivacyPanel", {},
                                          {Engine::Operation("OnPrivacyBtnClick", &PrivacyPanel::OnPrivacyBtnClick),
                                           Engine::Operation("OnTermsBtnClick", &PrivacyPanel::OnTermsBtnClick),
                                           Engine::Operation("OnCancelBtnClick", &PrivacyPanel::OnCancelBtnClick),
                                           Engine::Operation("OnOKBtnClick", &PrivacyPanel::OnOKBtnClick)},
                                          "Dialog");
}

void PrivacyPanel::OnCreate() {
  _privacyBtn = GetCompoentWithPath<Engine::Button>("PrivacyBtn");
  _termsBtn = GetCompoentWithPath<Engine::Button>("TermsBtn");
  _cancelBtn = GetCompoentWithPath<Engine::Button>("CancelBtn");
  _okBtn = GetCompoentWithPath<Engine::Button>("OKBtn");
  OnPanelButton(_privacyBtn.Get(), this, &PrivacyPanel::OnPrivacyBtnClick);
  OnPanelButton(_termsBtn.Get(), this, &PrivacyPanel::OnTermsBtnClick);
  OnPanelButton(_cancelBtn.Get(), this, &PrivacyPanel::OnCancelBtnClick);
  OnPanelButton(_okBtn.Get(), this, &PrivacyPanel::OnOKBtnClick);
}

void PrivacyPanel::OnPrivacyBtnClick() {
  // After an answer the dialog is on its way out, and a late click must not open a reader over
  // whatever follows.
  if (_answered) return;
  OpenSDKDialog("PrivacyPanel.OnPrivacyBtnClick", SDKDialogPaths::PrivacyDetail());
}

void PrivacyPanel::OnTermsBtnClick() {
  if (_answered) return;
  OpenSDKDialog("PrivacyPanel.OnTermsBtnClick", SDKDialogPaths::TermsDetail());
}

// Declining stores nothing and does not quit; the Cancel result is all that is left for the code
// that opened the dialog.
void PrivacyPanel::OnCancelBtnClick() { PrivacyConsent::Answer(*this, _answered, ZembraFramework::UIResult::Cancel); }

void PrivacyPanel::OnOKBtnClick() { PrivacyConsent::Answer(*this, _answered, ZembraFramework::UIResult::OK); }

}  // namespace ZembraSDK
