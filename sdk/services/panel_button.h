#pragma once
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace ZembraSDK {

// Runs the panel's handler on each click of the button while the panel lives;
// nothing happens for a missing button (an asset without that child).
template <class Panel>
void OnPanelButton(Engine::Button* button, Panel* panel, void (Panel::*handler)()) {
  if (!button) return;
  Engine::Ref<Panel> self = panel;
  button->onClick.Subscribe([self, handler] {
    if (Panel* p = self.Get()) (p->*handler)();
  });
}

}  // namespace ZembraSDK
