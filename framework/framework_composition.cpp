// The framework's composition: GI's start-up and accessors, which know every
// service, sit above the folders they compose, so core includes none of them.
#include "engine/core/per_world_flag.h"
#include "engine/core/world.h"
#include "framework/assets/assets_manager.h"
#include "framework/audio/audio_manager.h"
#include "framework/config/config_reader.h"
#include "framework/core/camera_manager.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/core/scene_manager.h"
#include "framework/core/stage_object_pool_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/localisation/sprite_manager.h"
#include "framework/net/http_manager.h"
#include "framework/timing/coroutine_manager.h"
#include "framework/timing/timer_manager.h"
#include "framework/ui/alert_manager.h"
#include "framework/ui/dialog_manager.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

using Utility::Debug;

// Once per run: a new world starts the framework afresh, with new services.
Engine::PerWorldFlag started;

// Services in their start-up order; each logs its own line when created.
void CreateServices() {
  CoroutineManager::Instance();
  TimerManager::Instance();
  SceneManager::Instance();
  HttpManager::Instance();
  // With the default setting of false the camera is not made here; the first GI::Camera call makes
  // it instead.
  if (FrameworkConfig::UseFMCamera) CameraManager::Instance();
  DialogManager::Instance();
  AlertManager::Instance();
  // The constructor selects the device's language and loads its text tables, so that work happens
  // during start-up.
  LanguageManager::Instance();
  StageObjectPoolManager::Instance();
  SpriteManager::Instance();
  ConfigReader::Instance();
  AssetsManager::Instance();
}

}  // namespace

void GI::EnsureStarted() {
  if (started) return;
  // Set before the services are made: if one of their constructors uses a GI accessor, the nested
  // call returns at once. Set afterwards, it would enter CreateServices a second time.
  started = true;
  Debug::LogFM("ZBFramework Init Start Version: " + FrameworkConfig::Version);
  CreateServices();
  Debug::LogFM("ZBFramework Init Completed");
}

// Only reads the flag, so unlike the accessors it can be asked without starting the framework.
bool GI::Started() { return static_cast<bool>(started); }

// Only the start-up is guarded here; the audio object is added on each call, so callers keep their
// own guard, as GameLoader does with _isInit.
void GI::Init() {
  EnsureStarted();
  Engine::World::Current().CreateObject("AudioManager")->AddComponent<AudioManager>();
}

// The start-up does not create the audio manager, so even a started framework can return null here
// until Init has run.
AudioManager* GI::Audio() {
  EnsureStarted();
  return AudioManager::Instance();
}

AudioManager* GI::AudioMgr() { return Audio(); }

SceneManager& GI::SceneManager() {
  EnsureStarted();
  // Inside GI this name is also the accessor itself, but before :: only types and namespaces are
  // considered, so the class is found.
  return SceneManager::Instance();
}

// Does not look at UseFMCamera: reading the camera creates its manager even when the start-up left
// it out.
Engine::Camera* GI::Camera() {
  EnsureStarted();
  return CameraManager::Instance().FMCamera();
}

DialogManager& GI::DialogMgr() {
  EnsureStarted();
  return DialogManager::Instance();
}

AlertManager& GI::Alert() {
  EnsureStarted();
  return AlertManager::Instance();
}

AlertManager& GI::AlertMgr() { return Alert(); }

LanguageManager& GI::Language() {
  EnsureStarted();
  return LanguageManager::Instance();
}

IStageObjectPoolManager& GI::PoolMgr() {
  EnsureStarted();
  return StageObjectPoolManager::Instance();
}

ISpriteManager& GI::Sprite() {
  EnsureStarted();
  return SpriteManager::Instance();
}

ConfigReader& GI::Config() {
  EnsureStarted();
  return ConfigReader::Instance();
}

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

// As in the other accessors, the start-up comes first, so asking for this service early still
// creates all of them in the listed order.
AssetsManager& GI::Assets() {
  EnsureStarted();
  return AssetsManager::Instance();
}

}  // namespace ZembraFramework
