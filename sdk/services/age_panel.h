#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "framework/ui/dialog.h"

namespace ZembraSDK {

// The age-rating notice: the text asset "SDKLanguage/Age_" + the current
// language's name with every "##AGE##" replaced by the rating; 0.1 s after it
// is shown the scroll view's content is sized to the label. The close button
// closes it with its animation.
class AgePanel : public ZembraFramework::Dialog {
 public:
  static constexpr float ContentPadding = 20;
  static constexpr float LayoutDelay = 0.1f;

  Engine::Ref<Engine::Button> _closeBtn;
  Engine::Ref<Engine::ScrollRect> _scrollRect;
  Engine::Ref<Engine::RichText> _contentText;

  void OnCreate() override;
  void OnStart() override;

  // The notice for a rating in a language; none when that language has no notice asset.
  static std::optional<std::string> NoticeText(std::string_view languageName, int age);

 private:
  void FitContent();
};

}  // namespace ZembraSDK
