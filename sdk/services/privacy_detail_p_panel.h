#pragma once
#include <any>
#include <string>

#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/ui/dialog.h"

namespace ZembraSDK {

// The privacy policy reader. When initialised it downloads the policy text
// (PrivacyDocuments::PolicyUrl) into its label and, 0.1 s later, sizes the
// scroll view's content to the label. A failed download leaves the label as
// the asset drew it. Closing stops the pending download or delay.
class PrivacyDetailPPanel : public ZembraFramework::Dialog {
 public:
  static constexpr float ContentPadding = 20;
  static constexpr float LayoutDelay = 0.1f;

  Engine::Ref<Engine::Button> _okBtn;
  Engine::Ref<Engine::ScrollRect> _scrollRect;
  Engine::Ref<Engine::RichText> _contentText;
  // The pending download, or the delay before the layout.
  Engine::RoutineHandle _coroutine;

  void OnCreate() override;
  void Init(const std::any& param) override;
  // Closing, like destruction, stops the pending download or delay.
  void Close(bool _anim = true) override;
  void OnDestroyed() override;

  // Loads another text address into the open reader, in place of the pending one.
  void LoadCustom(const std::string& url);
  void OnOKBtnClick();

 private:
  void OnText(const std::string& text);
  void StopPending();
};

}  // namespace ZembraSDK
