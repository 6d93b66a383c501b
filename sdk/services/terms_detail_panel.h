#pragma once
#include <any>
#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "framework/ui/dialog.h"

namespace Engine {
struct Texture2D;
}

namespace ZembraSDK {

// The user agreement reader. When initialised it requests the agreement's
// pages (PrivacyDocuments::AgreementPageUrl) without caching them; page n goes
// into the raw image of the scroll view content's child n - 1, whatever order
// the pages arrive in, and the content grows by each page's height. A page
// that fails leaves its slot empty; pages arriving after the reader closed are
// dropped.
class TermsDetailPanel : public ZembraFramework::Dialog {
 public:
  Engine::Ref<Engine::Button> _okBtn;
  Engine::Ref<Engine::ScrollRect> _scrollRect;
  // The height of the pages shown so far.
  float _contentHeight = 0;

  void OnCreate() override;
  void Init(const std::any& param) override;

  void Close(bool _anim = true) override;
  void OnOKBtnClick();

 private:
  void ShowPage(int n, const std::shared_ptr<Engine::Texture2D>& page);
  // Stacks the slots that hold a page from the content's top down, in slot order.
  void StackPages();
  bool _closing = false;
};

}  // namespace ZembraSDK
