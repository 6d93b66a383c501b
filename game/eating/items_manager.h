#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The names of the objects the eater swallowed in the current level, in the
// order eaten; the boss stage and the payout read them after the level scene
// is gone. The first instance lives for the rest of the run; a copy that a
// later scene brings along removes itself.
class ItemsManager : public Engine::Component {
 public:
  // The live instance, or null.
  static ItemsManager* Instance() { return instance.Get(); }
  // How many items the level has eaten so far; 0 without an instance.
  static int EatenCount() {
    const ItemsManager* items = Instance();
    return items ? static_cast<int>(items->collectedItemsName.size()) : 0;
  }

  std::vector<std::string> collectedItemsName;
  int totalItems = 0;

  void OnCreate() override;

 private:
  static inline Engine::Ref<ItemsManager> instance;
};
