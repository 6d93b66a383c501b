/*
 * Runs one game world: it creates objects, calls component hooks frame by frame, and swaps scenes.
 * Hooks may create, disable or destroy things while lists are being walked, so much of the work is
 * deferred: components wait in startQueue, Destroy puts ids in destroyQueue, scene requests wait
 * in pendingLoad, and dead list entries stay null until CompactLists. Step drains these in a fixed
 * order. A component passes through RunCreateHooks, ComponentBecameActive and StartPending before
 * UpdateComponents will call it. The constructor publishes the world and its input, routines and
 * preferences process-wide; the destructor withdraws them after the scenes are gone.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/bridge/native_bridge.h"
#include "engine/core/native_message_delivery.h"
#include "engine/core/scene_changes.h"
#include "engine/core/scene_load_error.h"
#include "engine/device/device.h"
#include "engine/device/permissions.h"
#include "engine/log/log.h"
#include "engine/storage/preference_store.h"
#include "engine/storage/preferences.h"

namespace Engine {

namespace {

// The scene of a build index; throws SceneLoadError with the text of the report.
std::string SceneNameAt(SceneFiles& files, int buildIndex) {
  const std::string what = "Scene #" + std::to_string(buildIndex) + " couldn't be loaded: ";
  std::string name;
  try {
    name = files.NameOf(buildIndex);
  } catch (const SceneLoadError& e) {
    throw SceneLoadError(what + e.what());
  }
  // An empty name becomes an exception too, so callers have a single failure path to handle.
  if (name.empty()) throw SceneLoadError(what + "there is no scene at that build index");
  return name;
}

// A scene's file, read and parsed; throws SceneLoadError with the text of the report.
std::shared_ptr<const SceneData> ReadScene(SceneFiles& files, const std::string& name) {
  const std::string what = "Scene '" + name + "' couldn't be loaded: ";
  std::shared_ptr<const SceneData> data;
  try {
    data = files.LoadScene(name);
  } catch (const SceneLoadError& e) {
    throw SceneLoadError(what + e.what());
  }
  if (!data) throw SceneLoadError(what + "it is not in the build list or has no file");
  return data;
}

// Loads without an operation pass null and get just the log line. An operation that had reached
// 0.9 drops back to 0, so isDone with a non-empty error means failure.
void ReportFailedLoad(AsyncOperation* operation, const std::string& error) {
  Log::Error(error);
  if (!operation) return;
  operation->progress = 0;
  operation->error = error;
  operation->isDone = true;
}

}  // namespace

namespace {
using detail::currentWorld;
// Incremented before use, so the first world gets 1 and 0 stays free to mean no run.
std::uint64_t lastRunId = 0;

// What a run leaves behind in the process-wide facilities, cleared for the next one.
void StartFacilitiesAfresh() {
  Device::Reset();
  Permissions::Reset();
  NativeBridge::ClearClasses();
  NativeBridge::ClearMessages();
  // A previous run may have switched the log off, which would silence this one as well.
  Log::SetEnabled(true);
}
}  // namespace

// The initializers read the member settings, not the moved-from parameter s. This relies on
// settings being declared before input and random in the class, because members are initialized in
// declaration order.
World::World(WorldSettings s, std::unique_ptr<SceneFiles> files)
    : settings(std::move(s)),
      input(settings.makeInputBackend ? settings.makeInputBackend() : nullptr),
      random(settings.seed ? RandomSource(*settings.seed) : RandomSource()),
      runId(++lastRunId),
      sceneFiles(std::move(files)) {
  // Throwing here leaves currentWorld pointing at the existing world, since the destructor does
  // not run for an object whose constructor failed.
  if (currentWorld) throw std::logic_error("only one World may exist at a time");
  currentWorld = this;
  InputSystem::SetCurrent(&input);
  RoutineRunner::SetActive(&routines);
  StartFacilitiesAfresh();
  auto persistent = std::make_unique<Scene>();
  persistent->name = "DontDestroyOnLoad";
  persistent->persistent = true;
  // The raw pointer stays valid after the move below: the Scene itself stays where it is on the
  // heap and just its owner changes.
  persistentScene = persistent.get();
  scenes.push_back(std::move(persistent));
  auto first = std::make_unique<Scene>();
  first->name = "Untitled";
  // An empty scene is active from the start, so CreateObject has somewhere to put roots before any
  // scene is loaded.
  activeScene = first.get();
  scenes.push_back(std::move(first));
  // With no data folder prefs stays null, and users of it such as Step have to test it.
  if (!settings.dataFolder.empty()) {
    Device::Facts().persistentDataPath = settings.dataFolder;
    prefs = PreferenceStore::Open(settings.dataFolder);
    Preferences::Bind(prefs.get());
  }
}

World::~World() {
  // Objects go before the runner and the systems they may reference.
  routines.Collect();
  scenes.clear();
  // The run's services may still use the frame services and the preferences.
  services.Clear();
  systems.clear();
  systemSlots.clear();
  // Unbound before the store is freed, so Preferences does not keep a pointer to a dead store.
  Preferences::Bind(nullptr);
  prefs.reset();
  // Cleared late on purpose of order: destructors run by the steps above can still reach this
  // world through World::Current().
  currentWorld = nullptr;
  InputSystem::SetCurrent(nullptr);
  RoutineRunner::SetActive(nullptr);
}

// Throws when there is no world; code that may run outside one asks Exists first.
World& World::Current() {
  if (!currentWorld) throw std::logic_error("no World exists");
  return *currentWorld;
}

bool World::Exists() { return currentWorld != nullptr; }

// Inside a world this is that world's own locator, otherwise one shared by the process. The two
// are separate, so a service put in one is not found through the other.
ServiceLocator& ServiceLocator::Current() {
  if (currentWorld) return currentWorld->Services();
  // Made on first use and never destroyed: services may be asked for at exit.
  static ServiceLocator* const outsideAnyWorld = new ServiceLocator();
  return *outsideAnyWorld;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject());
  ++objectsCreated;
  GameObject* object = owned.get();
  object->name = std::move(name);
  // Root values first; with a parent, the scene and the active state are taken from it below, so a
  // child made under an inactive parent starts inactive.
  object->scene = activeScene;
  object->activeInHierarchy = true;
  // The transform is always the first component.
  object->Attach(OwnedComponent(&object->transform), 0, false, TypeIds::Of<Transform>());
  // Marked by hand so that RunCreateHooks does not call OnCreate on the transform.
  object->transform.created = true;
  if (parent) {
    GameObject& p = parent->GetGameObject();
    object->parent = &p;
    object->scene = p.scene;
    object->activeInHierarchy = p.activeInHierarchy;
    OwnedObjects::Append(p.children, std::move(owned));
  } else {
    OwnedObjects::Append(activeScene->roots, std::move(owned));
  }
  return object;
}

// The mark makes a second Destroy of the same object do nothing. The queue holds ids rather than
// pointers, because the object may already be freed with its parent when the queue is flushed.
// Descendants are not marked until DestroyNow reaches them.
void World::Destroy(GameObject* object) {
  if (!object || object->destroyMarked) return;
  object->destroyMarked = true;
  destroyQueue.push_back(object->Id());
  // It stops drawing now, not when it is freed at the end of the frame.
  System<SceneChanges>().ObjectChanged(*object);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyMarked) return;
  // The transform is a member of its GameObject, so it cannot be freed apart from it.
  if (dynamic_cast<Transform*>(component)) {
    Log::Error("Destroying the transform of an object is not allowed; destroy the object instead");
    return;
  }
  // From here UpdateComponents and StartPending skip the component, while OnDisabled and
  // OnDestroyed wait for FlushDestroyed.
  component->destroyMarked = true;
  destroyQueue.push_back(component->Id());
  System<SceneChanges>().ComponentChanged(*component, SceneChanges::kNoSlot);
}

// A scene load destroys the roots of the non-persistent scenes, so moving the root to the
// persistent scene's list is what saves the hierarchy. Given a child, this moves everything under
// its topmost ancestor.
void World::KeepAcrossScenes(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->parent) root = root->parent;
  Scene* from = root->scene;
  if (!from || from == persistentScene) return;
  std::unique_ptr<GameObject> owned = OwnedObjects::Take(from->roots, from->rootHoles, *root);
  if (!owned) return;
  // Each object stores its own scene pointer, so the whole hierarchy is rewritten; one left behind
  // would point at a scene that the next load frees.
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->scene = persistentScene;
    for (auto& c : o->Children()) stack.push_back(c.get());
  }
  OwnedObjects::Append(persistentScene->roots, std::move(owned));
}

std::vector<GameObject*> World::AllRoots() const {
  std::vector<GameObject*> roots;
  ForEachRoot([&](GameObject* r) {
    roots.push_back(r);
    return false;
  });
  return roots;
}

// For "A/B/C" the roots named "A" are asked for "B/C". A root with the right name but without that
// path does not end the search, so a later root of the same name can still match.
GameObject* World::FindByPath(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* root) {
    if (root->name != rootName) return false;
    if (slash == std::string_view::npos) {
      found = root;
    } else if (Transform* t = root->GetTransform().Find(path.substr(slash + 1))) {
      found = &t->GetGameObject();
    }
    return found != nullptr;
  });
  return found;
}

namespace {

// Depth first, parents before children, skipping inactive and dying branches.
GameObject* FindActiveNamed(GameObject& o, std::string_view name) {
  if (!o.ActiveInHierarchy() || o.IsDestroyed()) return nullptr;
  if (o.name == name) return &o;
  for (const auto& child : o.Children())
    if (GameObject* found = FindActiveNamed(*child, name)) return found;
  return nullptr;
}

}  // namespace

GameObject* World::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    GameObject* o = FindByPath(nameOrPath);
    // The first object found at the path decides: if it is inactive the result is null and no
    // further match is sought.
    return o && o->activeInHierarchy ? o : nullptr;
  }
  GameObject* found = nullptr;
  ForEachRoot([&](GameObject* root) { return (found = FindActiveNamed(*root, nameOrPath)) != nullptr; });
  return found;
}

// ---------------------------------------------------------------- lifecycle bookkeeping

void World::ComponentAttached(Component& c) {
  // A component joins one list per hook bit. ForgetComponent uses the same bits to find the
  // entries again, so hooks must not change while the component is attached.
  if (c.hooks & kHookUpdate) updateList.push_back(&c);
  if (c.hooks & kHookLateUpdate) lateUpdateList.push_back(&c);
  if (c.hooks & kHookFixedUpdate) fixedUpdateList.push_back(&c);
  if (c.hooks & kHookPause) pauseList.push_back(&c);
  if (c.hooks & kHookQuit) quitList.push_back(&c);
}

// enabledNotified pairs each OnEnabled with one OnDisabled. A component not yet created is turned
// away here; RunCreateHooks calls again after its OnCreate.
void World::ComponentBecameActive(Component& c) {
  if (c.enabledNotified || c.destroyMarked || !c.created) return;
  c.enabledNotified = true;
  c.OnEnabled();
  // Asked again because OnEnabled may have disabled the component or its object. startQueued
  // prevents a second entry when it is toggled before its start.
  if (!c.started && !c.startQueued && c.IsActiveAndEnabled()) {
    c.startQueued = true;
    startQueue.push_back(&c);
  }
}

void World::ComponentBecameInactive(Component& c) {
  if (c.startedRoutines) routines.StopOwnedBy(&c);
  if (!c.enabledNotified) return;
  // Cleared before the hook, so deactivating again from inside OnDisabled does not notify twice.
  c.enabledNotified = false;
  c.OnDisabled();
}

void World::RunCreateHooks(GameObject& object) {
  // OnCreate may attach components and change the list, so the walk uses a copy of the pointers
  // taken beforehand.
  const auto snapshot = componentSnapshots.Take(object.components, [](const auto& c) { return c.get(); });
  for (size_t i = 0; i < snapshot.Size(); ++i) {
    Component* c = snapshot[i];
    if (c->destroyMarked) continue;
    if (!c->created) {
      // Set before the hook, so a nested RunCreateHooks on this object does not create the
      // component twice.
      c->created = true;
      c->OnCreate();
    }
    // Read after OnCreate: a component that disables itself there gets no OnEnabled.
    if (c->enabled && object.activeInHierarchy) ComponentBecameActive(*c);
  }
}

// ---------------------------------------------------------------- the frame

void World::Step(int frames) {
  for (int f = 0; f < frames; ++f) {
    clock.frameCount += 1;
    clock.unscaledDeltaTime = settings.frameDelta;
    // At a timeScale of 0 the scaled clock stands still, and with it fixed steps and delayed
    // calls, while the unscaled clock runs on.
    clock.deltaTime = settings.frameDelta * clock.timeScale;
    clock.unscaledTime += clock.unscaledDeltaTime;
    clock.time += clock.deltaTime;
    routines.SetClock({clock.frameCount, clock.time, clock.unscaledTime});

    input.Sample();
    ForEachSystem([&](WorldSystem& s) { s.AfterInput(); });
    NativeBridge::DeliverMessages(clock.unscaledTime, clock.unscaledTime - clock.unscaledDeltaTime,
                                  DeliverNativeMessage);

    FixedSteps();

    StartPending();
    UpdateComponents(kHookUpdate);

    // Runs before the end of the frame, so a load handed over here is carried out in this same
    // Step.
    PumpAsyncLoads();
    ForEachSystem([&](WorldSystem& s) { s.BeforeRoutines(); });
    RunDelayedCalls();
    routines.Resume(clock.frameCount, clock.time, clock.unscaledTime);

    UpdateComponents(kHookLateUpdate);

    ForEachSystem([&](WorldSystem& s) { s.Render(); });

    FlushDestroyed();
    ForEachSystem([&](WorldSystem& s) { s.EndOfFrame(); });
    if (pendingLoad) {
      // Moved out and reset before it runs: hooks of the load may request another scene, and that
      // request must survive in pendingLoad until the next frame's end.
      PendingLoad load = std::move(*pendingLoad);
      pendingLoad.reset();
      try {
        PerformSceneLoad(load);
      } catch (const SceneLoadError& e) {
        ReportFailedLoad(load.operation.get(), e.what());
      }
    }
    // The update passes walk these lists by index, so entries are removed here, after the passes
    // are over.
    CompactLists();
    // The first frame is on screen: the preference store's writes may wait for the disk from now on.
    if (clock.frameCount == 1 && prefs) prefs->ResumeSyncs();
  }
}

void World::FixedSteps() {
  // Time left over carries into the next frame. With a 0.02 step and 1/60 frames, the first frame
  // runs none (0.0167), the second runs one and keeps 0.0133, and by the sixth frame five steps
  // have run with about 0 left.
  clock.fixedAccumulator += clock.deltaTime;
  // A small tolerance keeps 1/60 frames from drifting past a 0.02 step boundary.
  while (clock.fixedAccumulator + 1e-7 >= clock.fixedDeltaTime) {
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.fixedTime += clock.fixedDeltaTime;
    clock.inFixedStep = true;
    UpdateComponents(kHookFixedUpdate);
    ForEachSystem([&](WorldSystem& s) { s.FixedStep(clock.fixedDeltaTime); });
    clock.inFixedStep = false;
  }
}

void World::StartPending() {
  // Components queued while starting start in this pass as well.
  for (size_t i = 0; i < startQueue.size(); ++i) {
    Component* c = startQueue[i];
    // ForgetComponent nulls the entry of a component freed while it waited.
    if (!c) continue;
    // Cleared before the checks below, so a component skipped as inactive can be queued again by
    // ComponentBecameActive.
    c->startQueued = false;
    if (c->started || c->destroyMarked) continue;
    if (!c->IsActiveAndEnabled()) continue;  // queued again when it becomes active
    c->started = true;
    c->OnStart();
  }
  startQueue.clear();
}

void World::UpdateComponents(std::uint32_t hook) {
  std::vector<Component*>& list = hook == kHookUpdate       ? updateList
                                  : hook == kHookLateUpdate ? lateUpdateList
                                                            : fixedUpdateList;
  // Components added during the pass are appended and wait for their start.
  const size_t count = list.size();
  // Walked by index because a hook may append and reallocate the list. Removal during the pass
  // leaves a null, so no later component shifts and misses its call.
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    // State is read just before each call, so a component disabled by an earlier one in this pass
    // is skipped. Since fixed steps precede StartPending in Step, a new component gets no
    // OnFixedUpdate before the frame after its start.
    if (!c || !c->started || !c->enabled || c->destroyMarked || !c->owner->activeInHierarchy) continue;
    if (hook == kHookUpdate)
      c->OnUpdate();
    else if (hook == kHookLateUpdate)
      c->OnLateUpdate();
    else
      c->OnFixedUpdate();
  }
}

void World::SetPaused(bool value) {
  // Set before the hooks so IsPaused already gives the new value in them. Step does not consult
  // this flag, and repeating the same value calls the hooks again.
  paused = value;
  const auto snapshot = pauseList;
  for (Component* c : snapshot)
    if (c && !c->destroyMarked && c->IsActiveAndEnabled()) c->OnPause(value);
}

// Unlike SetPaused this also reaches disabled components. It frees nothing; that is left to the
// destructor and the normal flush.
void World::Quit() {
  quitting = true;
  const auto snapshot = quitList;
  for (Component* c : snapshot)
    if (c && !c->destroyMarked) c->OnQuit();
}

// ---------------------------------------------------------------- delayed calls

int World::AddDelayedCall(Component* owner, std::function<void()> call, float delay, float repeat) {
  const int id = nextDelayedId++;
  // Due times use the scaled clock, and a negative delay counts as 0. At time 10, a delay of 2
  // with repeat 0.5 is due at 12, then 12.5; a negative repeat runs once.
  delayedCalls.push_back({id, owner, std::move(call), clock.time + std::max(0.0f, delay), repeat});
  return id;
}

void World::CancelDelayedCall(int id) {
  // Flagged rather than erased, because a running call may cancel others while RunDelayedCalls is
  // walking the list by index.
  for (auto& d : delayedCalls)
    if (d.id == id) d.cancelled = true;
}

void World::CancelDelayedCalls(const Component* owner) {
  for (auto& d : delayedCalls)
    if (d.owner.Get() == owner) d.cancelled = true;
}

void World::RunDelayedCalls() {
  // Calls added during the pass lie beyond count and wait for a later frame, even with no delay.
  const size_t count = delayedCalls.size();
  for (size_t i = 0; i < count; ++i) {
    if (delayedCalls[i].cancelled || !delayedCalls[i].owner || clock.time + 1e-9 < delayedCalls[i].due) continue;
    // The call may add delayed calls; copy what it needs before running it.
    auto call = delayedCalls[i].call;
    if (delayedCalls[i].repeat >= 0) {
      // Advances from the due time, not from now, so lateness does not add up: due at 1.0 and run
      // at 1.01 with repeat 0.25, it is next due at 1.25. A repeat of 0 moves by 0.0001.
      // Rescheduling before the call lets the call cancel itself.
      delayedCalls[i].due += std::max(delayedCalls[i].repeat, 1e-4f);
    } else {
      delayedCalls[i].cancelled = true;
    }
    call();
  }
  delayedCalls.erase(std::remove_if(delayedCalls.begin(), delayedCalls.end(),
                                    [](const DelayedCall& d) { return d.cancelled || !d.owner; }),
                     delayedCalls.end());
}

// ---------------------------------------------------------------- destruction

void World::FlushDestroyed() {
  // Destroying may queue more (OnDestroyed destroying others): drain until empty.
  while (!destroyQueue.empty()) {
    // Both buffers keep their capacity across frames; a nested flush just starts a fresh one.
    std::vector<ObjectId> queue = std::move(destroyDraining);
    queue.clear();
    queue.swap(destroyQueue);
    for (ObjectId id : queue) {
      Object* o = ObjectTable::Lookup(id);
      // An object may have been freed since it was queued, for example along with a parent earlier
      // in this queue.
      if (!o) continue;
      if (auto* object = dynamic_cast<GameObject*>(o))
        DestroyNow(*object);
      else if (auto* component = dynamic_cast<Component*>(o))
        DestroyComponentNow(*component);
    }
    queue.clear();
    destroyDraining = std::move(queue);
  }
}

void World::ForgetComponent(Component& c) {
  auto erase = [&](std::vector<Component*>& list) {
    auto it = std::find(list.begin(), list.end(), &c);
    // Nulled rather than erased, since an update pass may be walking this list right now.
    if (it != list.end()) *it = nullptr;
    listsHaveHoles = true;
  };
  if (c.hooks & kHookUpdate) erase(updateList);
  if (c.hooks & kHookLateUpdate) erase(lateUpdateList);
  if (c.hooks & kHookFixedUpdate) erase(fixedUpdateList);
  if (c.hooks & kHookPause) erase(pauseList);
  if (c.hooks & kHookQuit) erase(quitList);
  std::replace(startQueue.begin(), startQueue.end(), &c, static_cast<Component*>(nullptr));
  if (c.startedRoutines) routines.StopOwnedBy(&c);
  // Pending calls of this component are cancelled here, including those its last hooks added,
  // because callers run those hooks first.
  CancelDelayedCalls(&c);
}

void World::DestroyComponentNow(Component& c) {
  c.destroyMarked = true;
  if (c.enabledNotified) {
    c.enabledNotified = false;
    c.OnDisabled();
  }
  // A component that never had OnCreate gets no OnDestroyed either.
  if (c.created) c.OnDestroyed();
  ForgetComponent(c);
  GameObject& owner = *c.owner;
  // Searched after the hooks, which may have changed the list. Erasing gives up ownership, so c
  // must not be used afterwards.
  auto it = std::find_if(owner.components.begin(), owner.components.end(), [&](auto& p) { return p.get() == &c; });
  if (it != owner.components.end()) owner.components.erase(it);
}

void World::DestroyNow(GameObject& object) {
  // Hooks first, for the whole subtree, then free it in one go. The subtree list is kept
  // for its capacity and walked by index: a hook may destroy something else now, which
  // appends and truncates above this call's part.
  const size_t first = destroySubtree.size();
  destroySubtree.push_back(&object);
  // The list grows while it is walked, giving parents before children: a root with children A and
  // B, where A has child C, yields root, A, B, C.
  for (size_t i = first; i < destroySubtree.size(); ++i)
    for (auto& c : destroySubtree[i]->Children()) destroySubtree.push_back(c.get());
  const size_t last = destroySubtree.size();
  // OnDisabled goes through the whole subtree before the first OnDestroyed, so no component is
  // disabled after a relative has already been told it is destroyed.
  for (size_t i = first; i < last; ++i) {
    GameObject* o = destroySubtree[i];
    // Descendants get their mark here; a later Destroy on one of them then returns at once.
    o->destroyMarked = true;
    const auto comps = componentSnapshots.Take(o->components, [](const auto& c) { return c.get(); });
    for (size_t k = 0; k < comps.Size(); ++k) {
      Component* c = comps[k];
      c->destroyMarked = true;
      if (c->enabledNotified) {
        c->enabledNotified = false;
        c->OnDisabled();
      }
    }
  }
  for (size_t i = first; i < last; ++i) {
    for (auto& c : destroySubtree[i]->components) {
      if (c->created) c->OnDestroyed();
      ForgetComponent(*c);
    }
  }
  destroySubtree.resize(first);
  // Out of its list without a search; dropping it frees the subtree.
  if (object.parent)
    OwnedObjects::Take(object.parent->children, object.parent->childHoles, object);
  else if (object.scene)
    OwnedObjects::Take(object.scene->roots, object.scene->rootHoles, object);
}

void World::CompactLists() {
  if (!listsHaveHoles) return;
  auto compact = [](std::vector<Component*>& list) {
    // std::remove keeps the remaining order, so components go on updating in the order they were
    // attached.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
  };
  compact(updateList);
  compact(lateUpdateList);
  compact(fixedUpdateList);
  compact(pauseList);
  compact(quitList);
  listsHaveHoles = false;
}

// ---------------------------------------------------------------- prefabs and scenes

GameObject* World::InstantiateInto(const SceneData& data, Scene* scene, Transform* parent) {
  Scene* previous = activeScene;
  // CreateObject puts roots into activeScene, so the target is made active during the build. It is
  // restored on failure too, or later objects would land in the wrong scene.
  activeScene = scene;
  GameObject* first = nullptr;
  try {
    first = sceneFiles->Build(*this, data, parent);
  } catch (...) {
    activeScene = previous;
    throw;
  }
  activeScene = previous;
  return first;
}

GameObject* World::Instantiate(const SceneData& prefab, Transform* parent) {
  // A parent's scene wins over the active one, matching what CreateObject does for children.
  return InstantiateInto(prefab, parent ? parent->GetGameObject().scene : activeScene, parent);
}

GameObject* World::Instantiate(std::string_view prefabPath, Transform* parent) {
  auto data = sceneFiles->LoadPrefab(prefabPath);
  if (!data) return nullptr;
  return Instantiate(*data, parent);
}

GameObject* World::Clone(const GameObject& original, Transform* parent) {
  auto data = sceneFiles->Capture(original);
  GameObject* copy = InstantiateInto(*data, parent ? parent->GetGameObject().scene : activeScene, parent);
  // Without a parent the captured local pose would be read as a world pose, so the original's
  // world pose is written instead. A child at local (1,0,0) under an unrotated, unscaled parent at
  // (10,0,0) is copied to (11,0,0). Scale stays as captured.
  if (copy && !parent) {
    copy->GetTransform().SetLocalPosition(original.GetTransform().Position());
    copy->GetTransform().SetLocalRotation(original.GetTransform().Rotation());
  }
  return copy;
}

void World::LoadScene(std::string_view name) {
  PendingLoad load;
  load.sceneName = std::string(name);
  try {
    // Read at once so that a bad file is reported now and leaves the current scene alone; the swap
    // waits for the end of the frame. A later request replaces one still pending.
    load.data = ReadScene(*sceneFiles, load.sceneName);
  } catch (const SceneLoadError& e) {
    ReportFailedLoad(nullptr, e.what());
    return;
  }
  pendingLoad = std::move(load);
}

void World::LoadScene(int buildIndex) {
  std::string name;
  try {
    name = SceneNameAt(*sceneFiles, buildIndex);
  } catch (const SceneLoadError& e) {
    ReportFailedLoad(nullptr, e.what());
    return;
  }
  LoadScene(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  PendingLoad load;
  load.sceneName = std::string(name);
  load.operation = op;
  // Nothing is read yet, so even a bad name returns an operation; its failure shows up there after
  // PumpAsyncLoads.
  asyncLoads.push_back(std::move(load));
  return op;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  PendingLoad load;
  load.buildIndex = buildIndex;
  load.operation = op;
  asyncLoads.push_back(std::move(load));
  return op;
}

// Each load needs two visits: the first reads the file, a later one hands it to pendingLoad.
// Requested in OnUpdate of frame 10, it is read in frame 10 and swapped in at the end of frame 11
// at the earliest.
void World::PumpAsyncLoads() {
  for (auto it = asyncLoads.begin(); it != asyncLoads.end();) {
    PendingLoad& load = *it;
    if (!load.data) {
      try {
        if (load.buildIndex) load.sceneName = SceneNameAt(*sceneFiles, *load.buildIndex);
        load.data = ReadScene(*sceneFiles, load.sceneName);
      } catch (const SceneLoadError& e) {
        ReportFailedLoad(load.operation.get(), e.what());
        it = asyncLoads.erase(it);
        continue;
      }
      load.operation->progress = 0.9f;
      ++it;
      continue;
    }
    // Progress rests at 0.9 until activation is allowed. With pendingLoad already taken, the
    // others wait for a later frame.
    if (load.operation->allowSceneActivation && !pendingLoad) {
      pendingLoad = std::move(load);
      it = asyncLoads.erase(it);
      continue;
    }
    ++it;
  }
}

void World::LoadSceneNow(std::string_view name) {
  PendingLoad load;
  load.sceneName = std::string(name);
  // Throws before anything is destroyed, so an unreadable scene leaves the old one in place.
  load.data = ReadScene(*sceneFiles, load.sceneName);
  PerformSceneLoad(load);
}

void World::PerformSceneLoad(PendingLoad& load) {
  // The old scenes go with their hooks; persistent objects stay.
  std::vector<Scene*> old;
  for (auto& s : scenes)
    if (!s->persistent) old.push_back(s.get());
  for (Scene* s : old)
    for (auto& root : s->Roots()) Destroy(root.get());
  // Must finish before the scenes are erased: DestroyNow takes each root out of the list of the
  // scene it belongs to.
  FlushDestroyed();
  scenes.erase(std::remove_if(scenes.begin(), scenes.end(), [](auto& s) { return !s->persistent; }), scenes.end());

  auto scene = std::make_unique<Scene>();
  scene->name = load.sceneName;
  try {
    scene->buildIndex = sceneFiles->IndexOf(load.sceneName);
  } catch (const SceneLoadError&) {
    scene->buildIndex = -1;  // loaded by name; a build list that does not read gives it no index
  }
  scene->path = sceneFiles->Source(*load.data);
  activeScene = scene.get();
  scenes.push_back(std::move(scene));
  try {
    InstantiateInto(*load.data, activeScene, nullptr);
  } catch (const SceneLoadError& e) {
    // The old scene is already gone and the new one stays active. In a frame, Step catches this
    // and marks the operation as failed.
    throw SceneLoadError("Scene '" + load.sceneName + "' couldn't be loaded: " + e.what());
  }
  // Completed after the objects are built but before the notification, so sceneLoaded listeners
  // find the operation done.
  if (load.operation) {
    load.operation->progress = 1.0f;
    load.operation->isDone = true;
  }
  sceneLoaded.Raise(*activeScene);
}

}  // namespace Engine
