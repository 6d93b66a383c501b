/*
 * Ties a component's refreshes to language switches, from its start until it is destroyed.
 */
#include "framework/localisation/language_binding.h"

#include "framework/localisation/language_manager.h"

namespace ZembraFramework {

void LanguageBinding::OnStart() {
  FindTarget();
  // The callback captures a reference it can test, not a bare this, before calling Refresh.
  Engine::Ref<LanguageBinding> self = this;
  subscription = LanguageManager::Instance().ChangeLanguageAction.Subscribe([self] {
    if (self) self->Refresh();
  });
  Refresh();
}

void LanguageBinding::OnDestroyed() {
  // Zero means not subscribed, as when the component is destroyed before it has started.
  if (subscription) LanguageManager::Instance().ChangeLanguageAction.Unsubscribe(subscription);
  subscription = 0;
}

}  // namespace ZembraFramework
