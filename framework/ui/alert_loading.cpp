/*
 * Switches one reusable panel on and off. Show also moves it to the end of its siblings and fills
 * or hides the label, which OnCreate looks up beforehand; without a label the panel still appears.
 */
#include "framework/ui/alert_loading.h"

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"

namespace ZembraFramework {
void RegisterAlertLoading() { Engine::RegisterComponent<AlertLoading>("AlertLoading"); }

void AlertLoading::OnCreate() { _loadingText = GetCompoentWithPath<Engine::Text>("LoadingText"); }

void AlertLoading::Show(const std::string& msg) {
  GetGameObject().SetActive(true);
  GetTransform().SetAsLastSibling();
  Engine::Text* label = _loadingText.Get();
  if (!label) return;
  label->GetGameObject().SetActive(!msg.empty());
  if (!msg.empty()) label->text = msg;
}

void AlertLoading::Hide() { GetGameObject().SetActive(false); }

}  // namespace ZembraFramework
