#pragma once
#include "engine/core/ref.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "framework/localisation/language_binding.h"

namespace ZembraFramework {

// Shows the text of its key on the basic text label of its object.
class LanguageText : public LanguageBinding {
 public:
  Engine::Ref<Engine::Text> _text;

  void FindTarget() override;
  void Refresh() override;
};

// Shows the text of its key on the rich text label of its object.
class LanguageRichText : public LanguageBinding {
 public:
  Engine::Ref<Engine::RichText> _text;

  void FindTarget() override;
  void Refresh() override;
};

}  // namespace ZembraFramework
