/*
 * Cancels a component's pending call, unless the id is 0 or the component is gone.
 */
#include "engine/core/invoke_handle.h"

#include "engine/core/component.h"

namespace Engine {

InvokeHandle::InvokeHandle(Component& owner, int id) : owner(&owner), id(id) {}

void InvokeHandle::Reset() {
  if (id != 0)
    if (Component* component = owner.Get()) component->CancelInvoke(id);
  id = 0;
}

}  // namespace Engine
