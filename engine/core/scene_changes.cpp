/*
 * Collects changes between two calls of MarkRead; a restructure drops those collected and stops
 * recording until the next one.
 */
#include "engine/core/scene_changes.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace Engine {

void SceneChanges::ComponentChanged(const Component& component, std::uint32_t slot) { Record(component.Id(), slot); }

void SceneChanges::ObjectChanged(const GameObject& object) { Record(object.Id(), kNoSlot); }

void SceneChanges::Restructured() {
  if (!tracking) return;
  restructured = true;
  changes.clear();
}

void SceneChanges::Record(ObjectId id, std::uint32_t slot) {
  if (!tracking || restructured) return;
  // With 4096 changes held, the next one discards them all and asks for a full read.
  if (changes.size() >= kMostChanges) {
    Restructured();
    return;
  }
  changes.push_back({id, slot});
}

void SceneChanges::MarkRead() {
  changes.clear();
  restructured = false;
  tracking = true;
}

}  // namespace Engine
