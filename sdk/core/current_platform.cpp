#include "sdk/core/current_platform.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {

ZBSDKBase* CurrentPlatform() {
  if (!Engine::World::Exists()) return nullptr;
  Engine::GameObject* root = Engine::World::Current().Find("ZembraSDK");
  return root ? root->GetComponent<ZBSDKBase>() : nullptr;
}

}  // namespace ZembraSDK
