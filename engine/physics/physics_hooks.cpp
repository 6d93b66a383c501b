#include "engine/physics/physics_hooks.h"

#include <array>
#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook) {
  if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
  // Objects rarely carry more than a handful of components: their snapshot
  // stays on the stack, so a contact costs no allocation.
  constexpr std::size_t kInline = 16;
  const auto& components = object.Components();
  std::array<Ref<Component>, kInline> inlineSnapshot;
  std::vector<Ref<Component>> heapSnapshot;
  Ref<Component>* snapshot = inlineSnapshot.data();
  if (components.size() > kInline) {
    heapSnapshot.resize(components.size());
    snapshot = heapSnapshot.data();
  }
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) snapshot[i] = Ref<Component>(components[i].get());
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = snapshot[i].Get(); c && c->IsActiveAndEnabled()) hook(*c);
}

}  // namespace Engine
