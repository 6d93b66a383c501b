/*
 * Loads the agreement's page images and lays them out in a scroll view as they arrive. Init starts
 * one request per page; each callback checks that the panel is still open and calls ShowPage,
 * which fills the page's slot, enlarges the content and lets StackPages reposition the filled
 * slots. OnCreate must have found the scroll view before a page can be placed.
 */
#include "sdk/services/terms_detail_panel.h"

#include "engine/assets/texture.h"
#include "engine/core/transform.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/image_loder.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "sdk/services/panel_button.h"
#include "sdk/services/privacy_documents.h"

namespace ZembraSDK {
void RegisterTermsDetailPanel() {
  Engine::RegisterComponent<TermsDetailPanel>(
      "TermsDetailPanel", {}, {Engine::Operation("OnOKBtnClick", &TermsDetailPanel::OnOKBtnClick)}, "Dialog");
}

void TermsDetailPanel::OnCreate() {
  _okBtn = GetCompoentWithPath<Engine::Button>("OKBtn");
  _scrollRect = GetCompoentWithPath<Engine::ScrollRect>("ScrollView");
  OnPanelButton(_okBtn.Get(), this, &TermsDetailPanel::OnOKBtnClick);
}

void TermsDetailPanel::Init(const std::any& param) {
  Dialog::Init(param);
  ZembraFramework::ImageLoder& loader = ZembraFramework::GI::Http().GetImageLoder();
  Engine::Ref<TermsDetailPanel> self = this;
  for (int n = 1; n <= PrivacyDocuments::AgreementPageCount; ++n) {
    loader.GetTexture(PrivacyDocuments::AgreementPageUrl(n),
                      ZembraFramework::ImageLoder::TextureAction([self, n](std::shared_ptr<Engine::Texture2D> page) {
                        TermsDetailPanel* panel = self.Get();
                        // Close sets _closing before anything else, so a page that arrives before
                        // IsClosed() turns true is dropped as well.
                        if (panel && !panel->_closing && !panel->IsClosed()) panel->ShowPage(n, page);
                      }),
                      false, false);
  }
}

void TermsDetailPanel::ShowPage(int n, const std::shared_ptr<Engine::Texture2D>& page) {
  Engine::ScrollRect* scroll = _scrollRect.Get();
  Engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
  // Pages count from 1 and children from 0, so page 3 goes to child 2. A null at one step is
  // passed down the chain and caught by the single test below.
  Engine::Transform* slot = content ? content->GetTransform().GetChild(n - 1) : nullptr;
  Engine::RawImage* image = slot ? slot->GetGameObject().GetComponent<Engine::RawImage>() : nullptr;
  if (!page || !image) {
    ZembraFramework::Utility::Debug::LogSDK("TermsDetailPanel.ShowPage.fail no slot for page " + std::to_string(n));
    return;
  }
  image->texture = page;
  Engine::RectTransform& slotRect = Engine::RectTransform::Of(slot->GetGameObject());
  slotRect.SetWidth(static_cast<float>(page->width));
  slotRect.SetHeight(static_cast<float>(page->height));
  // A running total, which relies on each page being shown once: heights of 100, 200 and 300 end
  // at 600 in any order.
  _contentHeight += static_cast<float>(page->height);
  content->SetHeight(_contentHeight);
  StackPages();
}

void TermsDetailPanel::StackPages() {
  // Needs no null test, because ShowPage calls this only after reaching a slot through the same
  // two references.
  Engine::RectTransform* content = _scrollRect->content.Get();
  float top = 0;
  for (int i = 0; i < content->GetTransform().ChildCount(); ++i) {
    Engine::GameObject& slot = content->GetTransform().GetChild(i)->GetGameObject();
    auto* image = slot.GetComponent<Engine::RawImage>();
    // An empty slot takes no room: page 3 sits right below page 1 until page 2 arrives and pushes
    // it down.
    if (!image || !image->texture) continue;
    Engine::RectTransform& rect = Engine::RectTransform::Of(slot);
    rect.SetAnchoredPosition({rect.anchoredPosition.x, -top});
    top += rect.Height();
  }
}

void TermsDetailPanel::Close(bool _anim) {
  _closing = true;
  Dialog::Close(_anim);
}

void TermsDetailPanel::OnOKBtnClick() { Close(true); }

}  // namespace ZembraSDK
