#include "engine/physics/physics_hooks.h"

#include <vector>

#include "engine/core/game_object.h"

namespace Engine {

void SendToComponents(GameObject& object, const std::function<void(Component&)>& hook) {
  if (object.IsDestroyed() || !object.ActiveInHierarchy()) return;
  std::vector<Ref<Component>> snapshot;
  snapshot.reserve(object.Components().size());
  for (const auto& c : object.Components()) snapshot.emplace_back(c.get());
  for (const Ref<Component>& ref : snapshot)
    if (Component* c = ref.Get(); c && c->IsActiveAndEnabled()) hook(*c);
}

}  // namespace Engine
