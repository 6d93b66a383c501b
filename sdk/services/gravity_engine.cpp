#include "sdk/services/gravity_engine.h"

#include "framework/utility/debug.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/zb_sdk_base.h"

namespace ZembraSDK {

GravityEngine& GravityEngine::Instance() { return Engine::ServiceLocator::Current().Get<GravityEngine>(); }

bool GravityEngine::IsOpen() const {
  // The online record wins in both directions: isOpenGravity = 0 switches the wrapper off even
  // while IsOpenGravityEngine is true.
  if (const ZBSDKBase* platform = CurrentPlatform())
    if (const auto ascribeto = platform->GetAscribeto()) return ascribeto->isOpenGravity == 1;
  return IsOpenGravityEngine;
}

bool GravityEngine::Admit() const {
  if (IsOpen()) return true;
  // The text is the same whichever method was refused.
  ZembraFramework::Utility::Debug::LogSDK("GravityEngine.Init.fail IsOpen = false");
  return false;
}

void GravityEngine::Init() { Admit(); }
void GravityEngine::SendEvent(const std::string&, const Properties&) { Admit(); }
void GravityEngine::SendAdShowEventWithMiniGame(GEAdType, const std::string&, const Properties&) { Admit(); }
void GravityEngine::SendAdShowEventWithNativeGame(const std::string&, const std::string&, const std::string&, GEAdType,
                                                  const std::string&, double) {
  Admit();
}

}  // namespace ZembraSDK
