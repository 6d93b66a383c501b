#include "sdk/services/age_widget.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "framework/core/gi.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "sdk/core/sdk_dialog_opener.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/core/sdk_event.h"
#include "sdk/services/age_rating.h"
#include "sdk/services/panel_button.h"

namespace ZembraSDK {
void RegisterAgeWidget() {
  // Screen assets set these fields, so the name strings must keep matching them even if a member
  // is renamed.
  Engine::RegisterComponent<AgeWidget>(
      "AgeWidget", {Engine::Field("_ageImage", &AgeWidget::_ageImage), Engine::Field("_ageBtn", &AgeWidget::_ageBtn)},
      {Engine::Operation("OnAgeBtnClick", &AgeWidget::OnAgeBtnClick),
       Engine::Operation("SetData", &AgeWidget::SetData)});
}

void AgeWidget::OnCreate() {
  OnPanelButton(_ageBtn.Get(), this, &AgeWidget::OnAgeBtnClick);
  Engine::Ref<AgeWidget> self = this;
  _onlineDataSubscription = SDKEvent::GetOnlineDataSuc.Connect([self](const DataStruct::LoginData&) {
    if (AgeWidget* widget = self.Get()) widget->SetData();
  });
}

void AgeWidget::OnStart() { SetData(); }

void AgeWidget::OnDestroyed() { _onlineDataSubscription.Reset(); }

void AgeWidget::SetData() {
  const int age = CurrentAgeRating();
  Engine::Image* image = _ageImage.Get();
  if (age == 0) {
    if (image) image->GetGameObject().SetActive(false);
    return;
  }
  // The rating forms the sprite name: 16 asks for "age16".
  auto sp = ZembraFramework::GI::Language().GetSprite("age" + std::to_string(age), true);
  // When no sprite is found, the image keeps the one it has.
  if (!sp) {
    ZembraFramework::Utility::Debug::LogSDK("AgeWidget.SetData.fail: sp == null age = " + std::to_string(age));
    return;
  }
  if (image) image->sprite = sp;
}

void AgeWidget::OnAgeBtnClick() { OpenSDKDialog("AgeWidget.OnAgeBtnClick", SDKDialogPaths::Age()); }

}  // namespace ZembraSDK
