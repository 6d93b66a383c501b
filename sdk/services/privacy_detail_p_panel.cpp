/*
 * Downloads a text into a scrolling label and then fits the scroll area to it. Init starts
 * LoadCustom, whose download calls OnText, which starts the delay before the fit. One handle,
 * _coroutine, holds whichever step is pending, so StopPending can end the chain at any point.
 */
#include "sdk/services/privacy_detail_p_panel.h"

#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/timing/coroutine_manager.h"
#include "sdk/services/panel_button.h"
#include "sdk/services/privacy_documents.h"
#include "sdk/services/scroll_content_fit.h"

namespace ZembraSDK {
void RegisterPrivacyDetailPPanel() {
  Engine::RegisterComponent<PrivacyDetailPPanel>(
      "PrivacyDetailPPanel", {}, {Engine::Operation("OnOKBtnClick", &PrivacyDetailPPanel::OnOKBtnClick)}, "Dialog");
}

void PrivacyDetailPPanel::OnCreate() {
  _okBtn = GetCompoentWithPath<Engine::Button>("OKBtn");
  _scrollRect = GetCompoentWithPath<Engine::ScrollRect>("ScrollView");
  // The label is searched under the scroll view's content. If either is missing, _contentText
  // stays empty and OnText stops before touching it.
  if (Engine::ScrollRect* scroll = _scrollRect.Get())
    if (Engine::RectTransform* content = scroll->content.Get())
      _contentText = GetCompoentWithParent<Engine::RichText>(&content->GetTransform(), "ContentText");
  OnPanelButton(_okBtn.Get(), this, &PrivacyDetailPPanel::OnOKBtnClick);
}

void PrivacyDetailPPanel::Init(const std::any& param) {
  Dialog::Init(param);
  LoadCustom(PrivacyDocuments::PolicyUrl());
}

void PrivacyDetailPPanel::LoadCustom(const std::string& url) {
  // Ends the earlier load first, so an older text cannot arrive late and replace the newer one.
  StopPending();
  Engine::Ref<PrivacyDetailPPanel> self = this;
  _coroutine =
      ZembraFramework::GI::Http().Get(url, ZembraFramework::HttpManager::TextAction([self](const std::string& text) {
                                        if (PrivacyDetailPPanel* panel = self.Get()) panel->OnText(text);
                                      }));
}

void PrivacyDetailPPanel::OnText(const std::string& text) {
  // This download is over; dropping its handle keeps StopPending from stopping a finished routine.
  _coroutine = {};
  Engine::RichText* label = _contentText.Get();
  if (!label) return;
  label->text = text;
  Engine::Ref<PrivacyDetailPPanel> self = this;
  _coroutine = ZembraFramework::GI::GCoroutine().Delay(LayoutDelay, [self] {
    PrivacyDetailPPanel* panel = self.Get();
    if (!panel) return;
    panel->_coroutine = {};
    // Looked up again, because the scroll view or the label may have gone during the delay.
    Engine::ScrollRect* scroll = panel->_scrollRect.Get();
    Engine::RichText* text = panel->_contentText.Get();
    if (scroll && text) FitScrollContentToLabel(*scroll, *text, ContentPadding);
  });
}

void PrivacyDetailPPanel::OnOKBtnClick() { Close(true); }

void PrivacyDetailPPanel::Close(bool _anim) {
  // Stopped before the base class starts closing, so no text or layout change lands during the
  // closing animation.
  StopPending();
  Dialog::Close(_anim);
}

void PrivacyDetailPPanel::OnDestroyed() { StopPending(); }

void PrivacyDetailPPanel::StopPending() {
  if (_coroutine) ZembraFramework::GI::GCoroutine().Stop(_coroutine);
  _coroutine = {};
}

}  // namespace ZembraSDK
