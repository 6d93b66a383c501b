/*
 * Ties a component's Refresh to the language manager's change event from start to destruction.
 */
#include "framework/localisation/language_binding.h"

#include "framework/localisation/language_manager.h"

namespace ZembraFramework {

void LanguageBinding::OnStart() {
  FindTarget();
  // Checked on each raise, so a destroyed component is skipped.
  Engine::Ref<LanguageBinding> self = this;
  subscription = LanguageManager::Instance().ChangeLanguageAction.Connect([self] {
    if (self) self->Refresh();
  });
  Refresh();
}

void LanguageBinding::OnDestroyed() { subscription.Reset(); }

}  // namespace ZembraFramework
