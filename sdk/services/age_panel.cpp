/*
 * Fills a scrolling notice dialog with the age text for the current language. OnCreate finds the
 * controls, OnStart loads the text, sets the label and schedules FitContent, which sizes the
 * scroll content. The text and layout steps check their references, so a missing control skips its
 * step.
 */
#include "sdk/services/age_panel.h"

#include "engine/assets/resources.h"
#include "engine/core/transform.h"
#include "engine/device/system_language.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/gi.h"
#include "framework/localisation/language_manager.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/utility/debug.h"
#include "sdk/services/age_rating.h"
#include "sdk/services/panel_button.h"
#include "sdk/services/scroll_content_fit.h"

namespace ZembraSDK {
namespace {
constexpr std::string_view AgeMark = "##AGE##";
}  // namespace

void RegisterAgePanel() { Engine::RegisterComponent<AgePanel>("AgePanel", {}, {}, "Dialog"); }

void AgePanel::OnCreate() {
  _closeBtn = GetCompoentWithPath<Engine::Button>("CloseBtn");
  _scrollRect = GetCompoentWithPath<Engine::ScrollRect>("ScrollView");
  // The label is searched for under the scroll view's content, so without either of them it stays
  // unset.
  if (Engine::ScrollRect* scroll = _scrollRect.Get())
    if (Engine::RectTransform* content = scroll->content.Get())
      _contentText = GetCompoentWithParent<Engine::RichText>(&content->GetTransform(), "ContentText");
  OnPanelButton<Dialog>(_closeBtn.Get(), this, &Dialog::OnCloseBtnClick);
}

std::optional<std::string> AgePanel::NoticeText(std::string_view languageName, int age) {
  const auto asset = Engine::Resources::LoadText("SDKLanguage/Age_" + std::string(languageName));
  if (!asset) return std::nullopt;
  std::string text = asset->Text();
  const std::string value = std::to_string(age);
  // The search resumes behind the inserted number. With age 16, "##AGE##+" is matched at 0 and
  // becomes "16+", and the next search starts at 2.
  for (size_t at = text.find(AgeMark); at != std::string::npos; at = text.find(AgeMark, at + value.size()))
    text.replace(at, AgeMark.size(), value);
  return text;
}

void AgePanel::OnStart() {
  const std::string_view language = Engine::SystemLanguageName(ZembraFramework::GI::Language().CurLanguage());
  const auto notice = NoticeText(language, CurrentAgeRating());
  // Without a notice the label keeps its text and no layout is scheduled.
  if (!notice) {
    ZembraFramework::Utility::Debug::LogSDK("AgePanel.SetData.error path = SDKLanguage/Age_" + std::string(language));
    return;
  }
  if (Engine::RichText* label = _contentText.Get()) label->text = *notice;
  // The delayed call holds a Ref and checks it, since the panel may be gone when the delay ends.
  Engine::Ref<AgePanel> self = this;
  ZembraFramework::GI::GCoroutine().Delay(LayoutDelay, [self] {
    if (AgePanel* panel = self.Get()) panel->FitContent();
  });
}

void AgePanel::FitContent() {
  Engine::ScrollRect* scroll = _scrollRect.Get();
  Engine::RichText* label = _contentText.Get();
  if (scroll && label) FitScrollContentToLabel(*scroll, *label, ContentPadding);
}

}  // namespace ZembraSDK
