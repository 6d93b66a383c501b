#include "framework/core/gi.h"

#include "framework/assets/assets_manager.h"
#include "framework/core/framework_config.h"
#include "framework/net/http_manager.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/timing/timer_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

using Utility::Debug;

bool started = false;

// Services in their start-up order; each logs its own line when created.
void CreateServices() {
  CoroutineManager::Instance();
  TimerManager::Instance();
  HttpManager::Instance();
  AssetsManager::Instance();
}

}  // namespace

void GI::EnsureStarted() {
  if (started) return;
  started = true;
  Debug::LogFM("ZBFramework Init Start Version: " + FrameworkConfig::Version);
  CreateServices();
  Debug::LogFM("ZBFramework Init Completed");
}

bool GI::Started() { return started; }

void GI::Init() { EnsureStarted(); }

CoroutineManager& GI::GCoroutine() {
  EnsureStarted();
  return CoroutineManager::Instance();
}

TimerManager& GI::Timer() {
  EnsureStarted();
  return TimerManager::Instance();
}

HttpManager& GI::Http() {
  EnsureStarted();
  return HttpManager::Instance();
}

AssetsManager& GI::Assets() {
  EnsureStarted();
  return AssetsManager::Instance();
}

}  // namespace ZembraFramework
