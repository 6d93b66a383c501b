/*
 * Connects the engine's component callbacks to the framework. OnCreate starts the services through
 * GI::Init, and the remaining callbacks raise the matching FrameworkEvent, so code that is not a
 * component can follow frames, pause and quit.
 */
#include "framework/core/game_loader.h"

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "framework/core/framework_event.h"
#include "framework/core/gi.h"

namespace ZembraFramework {
namespace {
// The score hand-off is static; it is listed with the fields so a scenario can read it.
Engine::FieldInfo AttackNunField() {
  return Engine::FieldInfo{"attackNun",
                           [](Engine::Component&, const Engine::DataValue& v, Engine::ReferenceResolver& r) {
                             // Both accessors ignore the component they are given: reading or
                             // writing through one GameLoader touches the value shared by them
                             // all.
                             Engine::FieldCodec<int>::Read(GameLoader::attackNun, v, r);
                           },
                           [](const Engine::Component&) -> Engine::DataValue { return GameLoader::attackNun; }};
}
}  // namespace

void RegisterGameLoader() {
  Engine::RegisterComponent<GameLoader>("GameLoader",
                                        {Engine::Field("_isInit", &GameLoader::_isInit), AttackNunField()});
}

void GameLoader::OnCreate() {
  // The flag belongs to this component, while GI keeps its own for the services. A component whose
  // flag is already true skips GI::Init but is still kept across scenes.
  if (!_isInit) {
    GI::Init();
    _isInit = true;
  }
  Engine::World::Current().KeepAcrossScenes(&GetGameObject());
}

void GameLoader::OnUpdate() { FrameworkEvent::MonoUpdate.Raise(); }
void GameLoader::OnFixedUpdate() { FrameworkEvent::MonoFixedUpdate.Raise(); }
void GameLoader::OnLateUpdate() { FrameworkEvent::MonoLateUpdate.Raise(); }
void GameLoader::OnPause(bool paused) { FrameworkEvent::MonoApplicationPause.Raise(paused); }
void GameLoader::OnQuit() { FrameworkEvent::MonoApplicationQuit.Raise(); }

}  // namespace ZembraFramework
