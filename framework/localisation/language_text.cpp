/*
 * Puts the text for a key on a basic or a rich text label. The two components differ in the label
 * type they look up; both pass it to the same helper on each refresh.
 */
#include "framework/localisation/language_text.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {
// Works for both label types because it needs nothing from them but a text member that takes a
// string.
template <class Label>
void Show(const Engine::Ref<Label>& target, const std::string& key) {
  Label* label = target.Get();
  if (!label) {
    Utility::Debug::LogSDK("LanguageText.SetData.error Text = null");
    return;
  }
  // A key without a text comes back unchanged, so the label then shows the key itself.
  label->text = LanguageManager::Instance().GetText(key);
}
}  // namespace

void RegisterLanguageRichText() {
  Engine::RegisterComponent<LanguageRichText>("LanguageRichText", {Engine::Field("_key", &LanguageRichText::_key)});
}

void RegisterLanguageText() {
  Engine::RegisterComponent<LanguageText>("LanguageText", {Engine::Field("_key", &LanguageText::_key)});
}

void LanguageText::FindTarget() { _text = GetGameObject().GetComponent<Engine::Text>(); }
void LanguageText::Refresh() { Show(_text, _key); }

void LanguageRichText::FindTarget() { _text = GetGameObject().GetComponent<Engine::RichText>(); }
void LanguageRichText::Refresh() { Show(_text, _key); }

}  // namespace ZembraFramework
