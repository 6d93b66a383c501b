/*
 * Runs the framework start-up once behind a shared flag; Init and Audio both pass through it
 * before they touch the audio manager.
 */
#include "framework/core/gi.h"

#include "engine/core/world.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/framework_config.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

using Utility::Debug;

bool started = false;

// Services in their start-up order; each logs its own line when created.
void CreateServices() {}

}  // namespace

void GI::EnsureStarted() {
  if (started) return;
  // Set before the work below, so a nested call returns at once instead of starting again.
  started = true;
  Debug::LogFM("ZBFramework Init Start Version: " + FrameworkConfig::Version);
  CreateServices();
  Debug::LogFM("ZBFramework Init Completed");
}

bool GI::Started() { return started; }

void GI::Init() {
  EnsureStarted();
  Engine::World::Current().CreateObject("AudioManager")->AddComponent<AudioManager>();
}

AudioManager* GI::Audio() {
  EnsureStarted();
  return AudioManager::Instance();
}

AudioManager* GI::AudioMgr() { return Audio(); }

}  // namespace ZembraFramework
