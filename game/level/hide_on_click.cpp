/*
 * Switches a button's object off on its click; without a Button on the same object it does
 * nothing.
 */
#include "game/level/hide_on_click.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/button.h"

void RegisterHideOnClick() { Engine::RegisterComponent<HideOnClick>("HideOnClick", {}); }

void HideOnClick::OnStart() {
  Engine::Button* button = GetGameObject().GetComponent<Engine::Button>();
  if (!button) return;
  // The handler keeps a Ref and checks it before use.
  const Engine::Ref<HideOnClick> self(this);
  subscription = button->onClick.Connect([self] {
    if (HideOnClick* hide = self.Get()) hide->GetGameObject().SetActive(false);
  });
}
