/*
 * Starts the framework when its component is created, then passes the engine's frame, pause and
 * quit callbacks straight on to the static FrameworkEvent hooks.
 */
#include "framework/core/game_loader.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "framework/core/framework_event.h"
#include "framework/core/gi.h"

namespace ZembraFramework {
void RegisterGameLoader() {
  Engine::RegisterComponent<GameLoader>("GameLoader",
                                        {Engine::Field("_isInit", &GameLoader::_isInit),
                                         // The score hand-off is static; listed so scripts can read and set it.
                                         Engine::StaticField("attackNun", &GameLoader::attackNun)});
}

void GameLoader::OnCreate() {
  // GI::Init adds an AudioManager object on each call, so the flag limits this component to one
  // request.
  if (!_isInit) {
    GI::Init();
    _isInit = true;
  }
  // Runs whether or not the start-up did; without it a scene load would end the relaying.
  Engine::World::Current().KeepAcrossScenes(&GetGameObject());
}

void GameLoader::OnUpdate() { FrameworkEvent::MonoUpdate.Raise(); }
void GameLoader::OnFixedUpdate() { FrameworkEvent::MonoFixedUpdate.Raise(); }
void GameLoader::OnLateUpdate() { FrameworkEvent::MonoLateUpdate.Raise(); }
void GameLoader::OnPause(bool paused) { FrameworkEvent::MonoApplicationPause.Raise(paused); }
void GameLoader::OnQuit() { FrameworkEvent::MonoApplicationQuit.Raise(); }

}  // namespace ZembraFramework
