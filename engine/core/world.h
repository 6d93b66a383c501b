#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/async_operation.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_files.h"
#include "engine/core/service_locator.h"
#include "engine/core/snapshot_stack.h"
#include "engine/core/time.h"
#include "engine/core/type_id.h"
#include "engine/core/world_system.h"
#include "engine/input/input_system.h"
#include "engine/routines/routine_runner.h"

namespace Engine {

class PreferenceStore;
class SceneData;

struct WorldSettings {
  // The persistent data folder: preferences and caches live here.
  std::filesystem::path dataFolder;
  // The fixed delta of every headless frame.
  float frameDelta = 1.0f / 60.0f;
  // Where input comes from; empty for scripted input (tests and the scenario runner).
  std::function<std::unique_ptr<InputBackend>()> makeInputBackend;
  // Seeds the world's random source; without one it is seeded from the clock.
  std::optional<std::uint32_t> seed;
};

// The running engine: scenes, objects, the frame loop, the clock, routines.
// One world exists at a time; components reach theirs through GetWorld(), static
// facades through World::Current().
//
// A world is one run of the game: it owns its input, random source and systems,
// and starts the process-wide facilities afresh (device facts and permissions,
// the native bridge's classes and messages, the log switch), so a second world
// in a process begins as the first one did.
//
// One Step, in this order:
//  1. input is sampled from the input backend, systems' AfterInput,
//     then the native side's messages that are due (NativeBridge);
//  2. fixed steps for the accumulated scaled time: OnFixedUpdate, then systems'
//     FixedStep (the physics step with trigger and collision hooks);
//  3. OnStart for components not yet started, then OnUpdate in creation order;
//  4. systems' BeforeRoutines, delayed calls that are due, routines whose wait is over;
//  5. OnLateUpdate;
//  6. systems' Render: the render system draws through its backend (headless: nothing);
//  7. end of frame: deferred destruction, systems' EndOfFrame, then a requested scene
//     load (old scene disabled and destroyed, new scene created and enabled, then
//     the sceneLoaded notification).
//
// Core knows what stands above it only through interfaces: scene and prefab files
// through SceneFiles, frame services through WorldSystem. The public constructor,
// which hands over the files and registers the engine's component types, is defined
// with the engine's composition (engine/world_composition.cpp), above every subsystem.
class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  // --- objects
  // A new active object, a root of the active scene or a child of parent.
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Marks for destruction at the end of the frame.
  void Destroy(GameObject* object);
  void Destroy(Component* component);
  // Moves a root object (or the root of its hierarchy) into the persistent scene.
  void KeepAcrossScenes(GameObject* object);
  // An active object by name, or by "/" path from a root's name; null when none.
  GameObject* Find(std::string_view nameOrPath) const;
  // An object by "/" path from a root's name, active or not.
  GameObject* FindByPath(std::string_view path) const;
  // How many objects this world has created: a lookup that found nothing holds while it stays.
  std::uint64_t ObjectsCreated() const { return objectsCreated; }
  // The roots of every loaded scene, the persistent scene last.
  std::vector<GameObject*> AllRoots() const;
  // The same roots without a list, for lookups that run every frame: visit returns true to
  // stop. The scenes must not change while it runs.
  template <class F>
  void ForEachRoot(F&& visit) const {
    auto walk = [&](const Scene& scene) {
      for (const auto& r : scene.Roots())
        if (!r->destroyMarked && visit(r.get())) return true;
      return false;
    };
    for (const auto& scene : scenes)
      if (!scene->persistent && walk(*scene)) return;
    walk(*persistentScene);
  }
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    T* found = nullptr;
    ForEachRoot(
        [&](GameObject* root) { return (found = root->GetComponentInChildren<T>(includeInactive)) != nullptr; });
    return found;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> found;
    ForEachRoot([&](GameObject* root) {
      root->CollectInChildren<T>(found, includeInactive);
      return false;
    });
    return found;
  }

  // --- prefabs and scenes
  // Creates the objects of a prefab under parent (or as roots of the active scene).
  GameObject* Instantiate(const SceneData& prefab, Transform* parent = nullptr);
  // A prefab resource ("Prefabs/CW_Alert"); null when missing. Malformed data throws SceneLoadError.
  GameObject* Instantiate(std::string_view prefabPath, Transform* parent = nullptr);
  // A copy of a live object and its children (fields copied through the registry).
  GameObject* Clone(const GameObject& original, Transform* parent = nullptr);

  // Scene loads asked for during a frame never throw. A scene that cannot be loaded (a
  // name or build index outside the build list, no file, a malformed file) is reported
  // one way: an error line "Scene 'NAME' couldn't be loaded: REASON" ("Scene #INDEX ..."
  // for an index), the active scene stays, and an asynchronous load's operation is done
  // with progress 0 and that text in `error`. Only a file that parses but whose objects
  // cannot be built (a reference to nothing) fails at the end of the frame, after the
  // old scene has gone: an empty scene of that name is then left active.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads a scene at once, outside the frame (start-up and tests); a scene that cannot
  // be loaded throws SceneLoadError with the same text as the error line above.
  void LoadSceneNow(std::string_view name);
  Scene& ActiveScene() { return *activeScene; }
  Scene& PersistentScene() { return *persistentScene; }
  Event<void(Scene&)> sceneLoaded;

  // --- the frame
  void Step(int frames = 1);
  void SetFrameDelta(float seconds) { settings.frameDelta = seconds; }
  float FrameDelta() const { return settings.frameDelta; }
  FrameClock& Clock() { return clock; }
  void SetPaused(bool paused);
  bool IsPaused() const { return paused; }
  void Quit();
  bool IsQuitting() const { return quitting; }

  RoutineRunner& Routines() { return routines; }
  InputSystem& Input() { return input; }
  RandomSource& Random() { return random; }
  // Distinct for every world of the process, never 0: per-run state keyed by it
  // reads as fresh in a new world.
  std::uint64_t RunId() const { return runId; }
  const WorldSettings& Settings() const { return settings; }
  PreferenceStore* Preferences() { return prefs.get(); }

  // The run's services (framework and SDK managers), destroyed with the world.
  ServiceLocator& Services() { return services; }

  // Engine services that take part in the frame, one per type, created on first use.
  template <class S>
  S& System() {
    // By the type's number: components ask for their systems on hot paths.
    const std::uint32_t id = TypeIds::Of<S>();
    if (id < systemSlots.size() && systemSlots[id]) return static_cast<S&>(*systemSlots[id]);
    auto system = std::make_unique<S>();
    S& ref = *system;
    static_cast<WorldSystem&>(ref).world = this;
    systems.emplace(std::type_index(typeid(S)), std::move(system));
    systemOrder.push_back(&ref);
    if (id >= systemSlots.size()) systemSlots.resize(id + 1, nullptr);
    systemSlots[id] = &ref;
    return ref;
  }

  // Internal, for components: delayed calls.
  int AddDelayedCall(Component* owner, std::function<void()> call, float delay, float repeat);
  void CancelDelayedCall(int id);
  void CancelDelayedCalls(const Component* owner);
  // Internal, for GameObject: a component was attached or changed state.
  void ComponentAttached(Component& component);
  void ComponentBecameActive(Component& component);
  void ComponentBecameInactive(Component& component);
  void RunCreateHooks(GameObject& object);
  // Internal: the shared stacks for walks whose lists a hook may change.
  SnapshotStack<Component>& ComponentSnapshots() { return componentSnapshots; }
  SnapshotStack<GameObject>& ObjectSnapshots() { return objectSnapshots; }

 private:
  // The world itself, reading scenes and prefabs through files.
  World(WorldSettings settings, std::unique_ptr<SceneFiles> files);

  struct DelayedCall {
    int id;
    Ref<Component> owner;
    std::function<void()> call;
    double due;
    float repeat;  // < 0 for a one-shot call
    bool cancelled = false;
  };
  struct PendingLoad {
    std::string sceneName;
    // Set instead of the name for an asynchronous load by build index, resolved when read.
    std::optional<int> buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    std::shared_ptr<const SceneData> data;
  };

  // By index: a hook may create a system (a first use), which joins at the end.
  template <class F>
  void ForEachSystem(F&& hook) {
    for (size_t i = 0; i < systemOrder.size(); ++i) hook(*systemOrder[i]);
  }
  void FixedSteps();
  void StartPending();
  void UpdateComponents(std::uint32_t hook);
  void RunDelayedCalls();
  void FlushDestroyed();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void ForgetComponent(Component& component);
  void PerformSceneLoad(PendingLoad& load);
  void PumpAsyncLoads();
  void CompactLists();
  GameObject* InstantiateInto(const SceneData& data, Scene* scene, Transform* parent);

  WorldSettings settings;
  FrameClock clock;
  InputSystem input;
  RandomSource random;
  std::uint64_t runId;
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<SceneFiles> sceneFiles;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; the persistent one first
  Scene* activeScene = nullptr;
  Scene* persistentScene = nullptr;
  RoutineRunner routines;
  ServiceLocator services;
  std::unordered_map<std::type_index, std::unique_ptr<WorldSystem>> systems;
  std::vector<WorldSystem*> systemOrder;
  std::vector<WorldSystem*> systemSlots;  // by TypeIds number

  std::uint64_t objectsCreated = 0;
  std::vector<Component*> updateList, lateUpdateList, fixedUpdateList, pauseList, quitList;
  bool listsHaveHoles = false;
  std::vector<Component*> startQueue;
  std::vector<DelayedCall> delayedCalls;
  int nextDelayedId = 1;
  std::vector<ObjectId> destroyQueue;
  std::vector<ObjectId> destroyDraining;  // the queue being flushed, kept for its capacity
  // Scratch of DestroyNow, kept for its capacity; a nested destroy works above its caller's part.
  std::vector<GameObject*> destroySubtree;
  SnapshotStack<Component> componentSnapshots;
  SnapshotStack<GameObject> objectSnapshots;
  std::optional<PendingLoad> pendingLoad;
  std::vector<PendingLoad> asyncLoads;
  bool paused = false;
  bool quitting = false;
};

}  // namespace Engine
