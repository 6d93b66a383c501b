#include "engine/physics/physics_world.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/moved_transforms.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/bullet_allocator.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/level_broadphase.h"
#include "engine/physics/pair_tracker.h"
#include "engine/physics/physics_hooks.h"
#include "engine/physics/rigidbody.h"

namespace Engine {
namespace {

// Before main, so that every Bullet block of the process comes from the same allocator.
[[maybe_unused]] const bool bulletAllocatorInstalled = InstallBulletAllocator();

// Broad-phase groups: static colliders never pair with each other, with kinematic
// ones or with the controller, so thousands of them cost nothing while idle.
constexpr int kStaticGroup = 1, kKinematicGroup = 2, kDynamicGroup = 4, kTriggerGroup = 8, kQueryGroup = 16;
constexpr int kStaticMask = kDynamicGroup | kTriggerGroup | kQueryGroup;
constexpr int kKinematicMask = kDynamicGroup | kTriggerGroup | kQueryGroup;
constexpr int kDynamicMask = kStaticGroup | kKinematicGroup | kDynamicGroup | kTriggerGroup | kQueryGroup;
constexpr int kTriggerMask = kStaticGroup | kKinematicGroup | kDynamicGroup | kQueryGroup;
constexpr int kSolidGroups = kStaticGroup | kKinematicGroup | kDynamicGroup;
// Above its group bit, a collider's broad-phase group carries its layer and a hash
// of its object, which no mask selects: the pair filter reads them there instead
// of from the two colliders, which a moving trigger meets by the hundred a step.
constexpr int kLayerShift = 5, kOwnerShift = 10, kOwnerBits = 21;
constexpr int kLayerCount = 32;
// How deep a transform chain is remembered to notice moves without computing poses.
constexpr int kChainDepth = 4;
// Moves of static colliders arrive through the moved-transform list. Edits of
// their shape, trigger flag or layer are looked for kEditSweep colliders a step,
// so the sweep costs the same with any number of them. Each one looked at is a
// few cache lines fetched from memory, and with 64 the sweep was half of a
// steady step's own cost beside Bullet's; edits of static colliders are rare
// (SyncTransforms takes them at once).
constexpr std::size_t kEditSweep = 32;

// Chosen by KindOf; it decides the Bullet object type, the flags and the filter group that Build
// uses, and whether the proxy is compared every step.
enum class ProxyKind : std::uint8_t { Static, Kinematic, Dynamic, Trigger };

// Pools sized for a level: their items are pairs in contact (the eater's trigger
// and capsule among the edibles, the boss stage's thrown objects), not colliders.
// A grown eater among 10,000 edibles overlaps a few hundred at once, and a pool
// that runs out falls back to the heap on every new pair. Bullet's default of
// 4,096 each costs milliseconds of every start.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 1024;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
  return info;
}

btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
btTransform ToBt(const ShapePose& pose) { return btTransform(ToBt(pose.rotation.Normalized()), ToBt(pose.position)); }

// One link of a transform chain as Snapshot saw it. The transform pointer is only compared, never
// followed, so it may outlast the transform it came from.
struct LocalPose {
  const Transform* transform = nullptr;
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// The local poses up a watched collider's transforms, compared each step to
// notice a move without computing the world pose.
struct PoseChain {
  int depth = 0;  // -1: deeper than kChainDepth, or not kept: the world pose is compared instead
  std::array<LocalPose, kChainDepth> poses;
};

// The shape for s, made by make(std::type_identity<T>{}, constructor arguments...).
template <class Make>
btCollisionShape* ShapeFor(const ScaledShape& s, Make&& make) {
  constexpr float kMin = 1e-4f;
  switch (s.kind) {
    case ShapeKind::Box: {
      const Vector3 h{std::max(s.halfExtents.x, kMin), std::max(s.halfExtents.y, kMin),
                      std::max(s.halfExtents.z, kMin)};
      btBoxShape* box = make(std::type_identity<btBoxShape>{}, ToBt(h));
      // The margin lives inside the box; keep it smaller than thin boxes.
      box->setMargin(std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
      return box;
    }
    case ShapeKind::Sphere:
      return make(std::type_identity<btSphereShape>{}, std::max(s.radius, kMin));
    case ShapeKind::Capsule: {
      const float r = std::max(s.radius, kMin);
      const float cylinder = std::max(s.height - 2 * r, 0.0f);
      if (s.direction == 0) return make(std::type_identity<btCapsuleShapeX>{}, r, cylinder);
      if (s.direction == 2) return make(std::type_identity<btCapsuleShapeZ>{}, r, cylinder);
      return make(std::type_identity<btCapsuleShape>{}, r, cylinder);
    }
  }
  return nullptr;
}

std::unique_ptr<btCollisionShape> MakeShape(const ScaledShape& s) {
  return std::unique_ptr<btCollisionShape>(
      ShapeFor(s, []<class T>(std::type_identity<T>, auto... args) { return new T(args...); }));
}

// Whether shape is of the concrete type ShapeFor makes for s.
bool MadeFor(const btCollisionShape& shape, const ScaledShape& s) {
  switch (s.kind) {
    case ShapeKind::Box:
      return shape.getShapeType() == BOX_SHAPE_PROXYTYPE;
    case ShapeKind::Sphere:
      return shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    case ShapeKind::Capsule:
      return shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE &&
             static_cast<const btCapsuleShape&>(shape).getUpAxis() == std::clamp(s.direction, 0, 2);
  }
  return false;
}

// Makes the shape for s where shape is, which MadeFor(shape, s): nothing is allocated.
void RemakeShape(btCollisionShape& shape, const ScaledShape& s) {
  shape.~btCollisionShape();
  ShapeFor(s, [at = &shape]<class T>(std::type_identity<T>, auto... args) { return new (at) T(args...); });
}

}  // namespace

// One registered collider and its simulation object.
constexpr std::size_t kSpareProxies = 256;

struct PhysicsProxy {
  Collider* collider = nullptr;
  const GameObject* owner = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  ProxyKind kind = ProxyKind::Static;
  bool primary = false;  // moved by the rigid body of its object
  bool dirty = true;     // rebuild at the next sync
  bool queued = false;   // in the pending list
  bool watched = false;  // compared every step
  bool isTrigger = false;
  int layer = 0;
  ShapeParams params;
  std::uint64_t serial = 0;
  float mass = 0;
  bool useGravity = true;
  // Watched colliders only: a level's thousands of static ones learn of their
  // moves from the moved-transform list and compare their world pose.
  std::unique_ptr<PoseChain> chain;
  ShapePose pose;              // its scale is the one the shape was made for
  Vector3 velocityBeforeStep;  // what a new contact reports, before the solver stops it
};

// What the edit sweep compares for a static plain box as it was built: the
// fields an edit would change. The entries lie side by side (indexed like the
// proxies), so a sweep reads one short array and the colliders' own fields,
// and no proxy. Most of a level's colliders are such boxes.
struct SweepEntry {
  const BoxCollider* box = nullptr;  // none: the proxy is looked at in full
  const GameObject* owner = nullptr;
  Vector3 size;
  std::uint8_t layer = 0;
  bool isTrigger = false;
};

namespace {

// A float kept in an int slot and back, by its bytes: the browser build's library has no std::bit_cast.
template <class To, class From>
To SameBits(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// How far from its origin an object's shape reaches, and the distance at which a manifold of
// it keeps contact points, kept in the object's own user fields: the narrow phase's filter
// reads them for thousands of pairs a step and finds them beside the pose it reads anyway.
void KeepReach(btCollisionObject& object) {
  const btCollisionShape& shape = *object.getCollisionShape();
  // Bullet's own bounding sphere holds the shape's box, too wide for round shapes by up to
  // the root of 3: a big eater's mouth would reach every item in its box's corners.
  btScalar reach = 0;
  if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    reach = static_cast<const btSphereShape&>(shape).getRadius();
  } else if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    reach = capsule.getHalfHeight() + capsule.getRadius();
  } else {
    btVector3 center;
    shape.getBoundingSphere(center, reach);
    reach += center.length();
  }
  // Bullet keeps a manifold's points up to the smaller of its shapes' distances, or the global
  // one when told to: the larger of the two covers both.
  const btScalar keeps =
      std::max(shape.getContactBreakingThreshold(gContactBreakingThreshold), gContactBreakingThreshold);
  object.setUserIndex2(SameBits<int>(static_cast<float>(reach)));
  object.setUserIndex3(SameBits<int>(static_cast<float>(keeps)));
}

float ReachOf(const btCollisionObject& o) { return SameBits<float>(o.getUserIndex2()); }
float KeepsContactsAt(const btCollisionObject& o) { return SameBits<float>(o.getUserIndex3()); }

PhysicsProxy* ProxyOf(const btCollisionObject* o) {
  return o ? static_cast<PhysicsProxy*>(o->getUserPointer()) : nullptr;
}

struct PairFilter : btOverlapFilterCallback {
  const std::array<std::uint32_t, kLayerCount>* ignored = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    const int ga = a->m_collisionFilterGroup, gb = b->m_collisionFilterGroup;
    if (!(ga & b->m_collisionFilterMask) || !(gb & a->m_collisionFilterMask)) return false;
    // Different hashes are different objects; the same hash is most likely the same object.
    if (ga >> kOwnerShift == gb >> kOwnerShift) {
      const PhysicsProxy* pa = ProxyOf(static_cast<const btCollisionObject*>(a->m_clientObject));
      const PhysicsProxy* pb = ProxyOf(static_cast<const btCollisionObject*>(b->m_clientObject));
      if (!pa || !pb) return true;
      if (pa->owner == pb->owner) return false;
    }
    if ((ga | gb) & kTriggerGroup) return true;
    return !((*ignored)[LayerOf(ga)] & (1u << LayerOf(gb)));
  }
  static std::size_t LayerOf(int group) { return static_cast<std::size_t>(group >> kLayerShift) & (kLayerCount - 1); }
};

// Whether two objects' shapes are too far apart for a contact point, with room for the
// distance a manifold keeps its points at. Bullet's default user fields read as NaN: an
// object without a kept reach is never out of it.
bool OutOfReach(const btCollisionObject& a, const btCollisionObject& b) {
  const btScalar reach = ReachOf(a) + ReachOf(b) + std::min(KeepsContactsAt(a), KeepsContactsAt(b));
  return (a.getWorldTransform().getOrigin() - b.getWorldTransform().getOrigin()).length2() > reach * reach;
}

// A big eater's box holds hundreds of items its round mouth does not reach, each a convex
// test every step: pairs out of reach skip the narrow phase. Contacts they kept from
// before are cleared, as the test would have found them gone.
class LevelDispatcher : public btCollisionDispatcher {
 public:
  explicit LevelDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback(NearCallback);
  }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!OutOfReach(*a, *b)) return defaultNearCallback(pair, dispatcher, info);
    if (!pair.m_algorithm) return;
    btManifoldArray& kept = static_cast<LevelDispatcher&>(dispatcher).manifolds;
    kept.resize(0);
    pair.m_algorithm->getAllContactManifolds(kept);
    for (int i = 0; i < kept.size(); ++i)
      if (kept[i]->getNumContacts() > 0) kept[i]->clearManifold();
  }

  btManifoldArray manifolds;  // the near callback's scratch, kept for its capacity
};

// Refreshes boxes of the watched objects only: static ones are refreshed when moved.
class LevelWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  const std::vector<PhysicsProxy*>* watched = nullptr;
  // Bullet calls this before each collision detection. The base version walks all objects of the
  // world, static ones included, which would cost time for colliders that stand still.
  void updateAabbs() override {
    for (PhysicsProxy* p : *watched)
      if (p->object && p->object->isActive()) updateSingleAabb(p->object.get());
  }
};

bool IsController(const Collider& c) { return dynamic_cast<const CharacterController*>(&c) != nullptr; }

int ClampLayer(int layer) { return std::clamp(layer, 0, kLayerCount - 1); }

// Which component types are colliders, by their type's identity: a dynamic_cast
// across libraries compares type names, and each step asks it of every component
// of every moved object.
class ColliderTypes {
 public:
  Collider* Of(Component& component) {
    const std::type_info* type = &typeid(component);
    for (std::size_t i = 0; i < count; ++i)
      if (known[i].type == type) return known[i].collider ? static_cast<Collider*>(&component) : nullptr;
    Collider* collider = dynamic_cast<Collider*>(&component);
    if (count < known.size()) known[count++] = {type, collider != nullptr};
    return collider;
  }

 private:
  struct Known {
    const std::type_info* type = nullptr;
    bool collider = false;
  };
  std::array<Known, 32> known{};
  std::size_t count = 0;
};

// A proxy's group with its layer and object hash (see kLayerShift).
int TaggedGroup(int group, const PhysicsProxy& p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p.owner);
  const auto owner = static_cast<int>(((address >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - kOwnerBits));
  return group | (p.layer << kLayerShift) | (owner << kOwnerShift);
}

}  // namespace

struct PhysicsWorld::Impl {
  // Declared first so the broadphase never outlives its filter.
  std::array<std::uint32_t, kLayerCount> ignoredLayers{};
  PairFilter filter;
  btDefaultCollisionConfiguration configuration{PoolSizes()};
  LevelDispatcher dispatcher{&configuration};
  LevelBroadphase broadphase{kStaticGroup};
  btSequentialImpulseConstraintSolver solver;
  LevelWorld world{&dispatcher, &broadphase, &solver, &configuration};
  Vector3 gravity{0, -9.81f, 0};

  std::vector<std::unique_ptr<PhysicsProxy>> proxies;
  // Proxies of unregistered colliders, kept to be reused: objects switched off and on
  // (a pooled projectile) then register without allocating.
  std::vector<std::unique_ptr<PhysicsProxy>> spareProxies;
  std::vector<PhysicsProxy*> dynamics;
  std::vector<PhysicsProxy*> watched;
  std::vector<PhysicsProxy*> pending;        // dirty ones
  std::vector<btBroadphaseProxy*> pairing;   // reused by BuildPending
  std::vector<btBroadphaseProxy*> partners;  // reused by DetachStatic
  std::vector<SweepEntry> sweep;             // one a proxy, at its index
  ColliderTypes colliderTypes;
  std::size_t sweepCursor = 0;
  std::vector<const GameObject*> walk;  // reused by TakeMoves
  std::uint64_t nextSerial = 1;
  PairTracker triggers, contacts;
  // Per-step buffers, kept so a steady step allocates nothing.
  std::vector<ColliderPair> overlaps, touches;
  std::vector<Penetration> penetrations;

  Impl() {
    // The filter and the Bullet world get pointers, not copies, so later edits of the matrix and
    // of the watched list reach them without another call.
    filter.ignored = &ignoredLayers;
    world.watched = &watched;
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // Only active objects get their boxes refreshed; moved static ones are refreshed by hand.
    world.setForceUpdateAllAabbs(false);
    world.setGravity(ToBt(gravity));
  }

  // Objects have to leave while the Bullet world is alive. proxies is declared after world and so
  // is destroyed before it, and Bullet's destructor still walks the objects it holds.
  ~Impl() {
    for (auto& p : proxies) RemoveObject(*p);
  }

  void MarkDirty(PhysicsProxy& p) {
    p.dirty = true;
    SweepEntryOf(p).box = nullptr;
    if (p.queued) return;
    p.queued = true;
    pending.push_back(&p);
  }

  void Watch(PhysicsProxy& p) {
    if (p.watched) return;
    p.watched = true;
    watched.push_back(&p);
  }

  // Drops the raw pointers to a proxy: pending and watched here, dynamics and Bullet's own through
  // RemoveObject. It has to run before the proxy is freed or kept as a spare.
  void Forget(PhysicsProxy& p) {
    std::erase(pending, &p);
    std::erase(watched, &p);
    RemoveObject(p);
  }

  // Both layers must be within 0..31. Looking at one row is enough because IgnoreLayerCollision
  // writes both.
  bool LayersCollide(int a, int b) const { return !(ignoredLayers[static_cast<size_t>(a)] & (1u << b)); }

  // --- building simulation objects

  SweepEntry& SweepEntryOf(const PhysicsProxy& p) { return sweep[p.collider->proxyIndex]; }

  void RemoveObject(PhysicsProxy& p) {
    if (!p.object) return;
    if (auto* body = btRigidBody::upcast(p.object.get())) {
      world.removeRigidBody(body);
    } else {
      if (p.kind == ProxyKind::Static) DetachStatic(*p.object);
      world.removeCollisionObject(p.object.get());
    }
    p.object.reset();
    std::erase(dynamics, &p);
  }

  // A static collider pairs only with watched ones (the groups say so): an eaten item leaves
  // the broadphase by a look-up of those few pairs, not by scans of every pair.
  void DetachStatic(btCollisionObject& object) {
    btBroadphaseProxy* handle = object.getBroadphaseHandle();
    if (!handle) return;
    partners.clear();
    for (const PhysicsProxy* w : watched)
      if (w->object && w->object->getBroadphaseHandle()) partners.push_back(w->object->getBroadphaseHandle());
    broadphase.DestroyProxyPairedWithin(handle, partners, &dispatcher);
    object.setBroadphaseHandle(nullptr);
  }

  // The order of the tests matters. A controller is Kinematic even with isTrigger set, and a
  // trigger stays a Trigger beside a rigid body. Further solid colliders of an object with a body
  // are Kinematic: they follow the transform but aren't simulated.
  ProxyKind KindOf(const PhysicsProxy& p) const {
    if (IsController(*p.collider)) return ProxyKind::Kinematic;
    if (p.collider->isTrigger) return ProxyKind::Trigger;
    if (!p.primary) return p.collider->attachedRigidbody ? ProxyKind::Kinematic : ProxyKind::Static;
    return p.collider->attachedRigidbody->isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
  }

  void Snapshot(PhysicsProxy& p) {
    if (p.kind == ProxyKind::Static) {
      if (p.chain) p.chain->depth = -1;
      return;
    }
    if (!p.chain) p.chain = std::make_unique<PoseChain>();
    const Transform* t = &p.collider->GetTransform();
    int i = 0;
    for (; t && i < kChainDepth; ++i, t = t->Parent())
      p.chain->poses[static_cast<size_t>(i)] = {t, t->LocalPosition(), t->LocalRotation(), t->LocalScale()};
    p.chain->depth = t ? -1 : i;
  }

  bool ChainChanged(const PhysicsProxy& p) const {
    if (!p.chain || p.chain->depth < 0) {
      const ShapePose now = p.collider->WorldPose();
      return !(now.position == p.pose.position && now.rotation == p.pose.rotation && now.scale == p.pose.scale);
    }
    const Transform* t = &p.collider->GetTransform();
    for (int i = 0; i < p.chain->depth; ++i, t = t->Parent()) {
      const LocalPose& l = p.chain->poses[static_cast<size_t>(i)];
      if (t != l.transform || !(t->LocalPosition() == l.position) || !(t->LocalRotation() == l.rotation) ||
          !(t->LocalScale() == l.scale))
        return true;
    }
    return t != nullptr;
  }

  void Build(PhysicsProxy& p) {
    RemoveObject(p);
    SweepEntryOf(p).box = nullptr;
    Collider& c = *p.collider;
    p.dirty = false;
    p.kind = KindOf(p);
    p.isTrigger = c.isTrigger;
    p.layer = ClampLayer(c.GetGameObject().Layer());
    p.params = c.Params();
    p.pose = c.WorldPose();
    p.shape = MakeShape(ScaleShape(p.params, p.pose.scale));
    Snapshot(p);
    if (p.kind != ProxyKind::Static) Watch(p);
    const btTransform xf = ToBt(p.pose);

    if (p.kind == ProxyKind::Dynamic) {
      Rigidbody& rb = *c.attachedRigidbody;
      p.mass = rb.mass;
      p.useGravity = rb.useGravity;
      const btScalar mass = std::max(rb.mass, 1e-3f);
      btVector3 inertia(0, 0, 0);
      p.shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, p.shape.get(), inertia);
      info.m_startWorldTransform = xf;
      auto body = std::make_unique<btRigidBody>(info);
      body->setUserPointer(&p);
      KeepReach(*body);
      body->setLinearVelocity(ToBt(rb.velocity));
      body->setAngularVelocity(ToBt(rb.angularVelocity));
      rb.simulatedVelocity = rb.velocity;
      rb.simulatedAngularVelocity = rb.angularVelocity;
      if (!rb.useGravity) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      world.addRigidBody(body.get(), TaggedGroup(kDynamicGroup, p), kDynamicMask);
      if (!rb.useGravity) body->setGravity(btVector3(0, 0, 0));
      p.object = std::move(body);
      dynamics.push_back(&p);
      return;
    }

    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(xf);
    object->setUserPointer(&p);
    KeepReach(*object);
    int group = kStaticGroup, mask = kStaticMask;
    if (p.kind == ProxyKind::Static) {
      object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      // Asleep: never refreshed or paired unless something active comes near.
      object->setActivationState(ISLAND_SLEEPING);
    } else {
      int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
      if (p.kind == ProxyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      object->setCollisionFlags(flags);
      object->setActivationState(DISABLE_DEACTIVATION);
      group = p.kind == ProxyKind::Trigger ? kTriggerGroup : kKinematicGroup;
      mask = p.kind == ProxyKind::Trigger ? kTriggerMask : kKinematicMask;
    }
    world.addCollisionObject(object.get(), TaggedGroup(group, p), mask);
    p.object = std::move(object);
    if (p.kind == ProxyKind::Static && !p.primary && typeid(c) == typeid(BoxCollider))
      SweepEntryOf(p) = {static_cast<const BoxCollider*>(&c), p.owner, p.params.size,
                         static_cast<std::uint8_t>(p.layer), p.isTrigger};
  }

  // Assigns the rigid body of an object to its colliders: the first solid one is moved by it.
  void RefreshObject(const GameObject& object, PhysicsWorld* self) {
    Rigidbody* rb = object.GetComponent<Rigidbody>();
    if (rb && !rb->IsActiveAndEnabled()) rb = nullptr;
    bool primaryTaken = false;
    for (const auto& component : object.Components()) {
      Collider* c = colliderTypes.Of(*component);
      if (!c || c->IsDestroyed() || c->registeredIn != self) continue;
      PhysicsProxy& p = *proxies[c->proxyIndex];
      c->attachedRigidbody = rb;
      p.primary = rb && !primaryTaken && !c->isTrigger && !IsController(*c);
      primaryTaken = primaryTaken || p.primary;
      MarkDirty(p);
    }
  }

  // --- the step

  void PushBody(PhysicsProxy& p) {
    // Carries what code changed on the component into Bullet before the step. A body left alone is
    // neither overwritten nor woken, so it can stay asleep.
    auto* body = btRigidBody::upcast(p.object.get());
    Rigidbody* rb = p.collider->attachedRigidbody.Get();
    if (!body || !rb) return;
    // The flag keeps later changes of world gravity away from the body, while setGravity sets the
    // value it uses now. Waking it matters because a sleeping body wouldn't start to fall.
    if (rb->useGravity != p.useGravity) {
      p.useGravity = rb->useGravity;
      body->setFlags(rb->useGravity ? body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                    : body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
      body->setGravity(rb->useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      body->activate(true);
    }
    bool wake = false;
    // simulatedVelocity is what Build or WriteBack last recorded, so a difference means code has
    // set the velocity since: recorded (0, -3, 0) and found (0, 5, 0) sends 5 upwards to Bullet.
    if (!(rb->velocity == rb->simulatedVelocity)) {
      body->setLinearVelocity(ToBt(rb->velocity));
      wake = true;
    }
    if (!(rb->angularVelocity == rb->simulatedAngularVelocity)) {
      body->setAngularVelocity(ToBt(rb->angularVelocity));
      wake = true;
    }
    const Vector3 zero;
    // Impulses come after the velocity was set, so they add to it: velocity 2 and an impulse of 3
    // on mass 1 leave the body at 5.
    if (!(rb->pendingImpulse == zero)) body->applyCentralImpulse(ToBt(rb->pendingImpulse)), wake = true;
    if (!(rb->pendingForce == zero)) body->applyCentralForce(ToBt(rb->pendingForce)), wake = true;
    if (!(rb->pendingTorqueImpulse == zero)) body->applyTorqueImpulse(ToBt(rb->pendingTorqueImpulse)), wake = true;
    if (!(rb->pendingTorque == zero)) body->applyTorque(ToBt(rb->pendingTorque)), wake = true;
    // Cleared once handed over, so each push acts in one step only.
    rb->pendingImpulse = rb->pendingForce = rb->pendingTorqueImpulse = rb->pendingTorque = zero;
    if (wake) body->activate(true);
    p.velocityBeforeStep = FromBt(body->getLinearVelocity());
  }

  // Pushes a collider's edits and moves into the simulation; true when it had any.
  bool SyncOne(PhysicsProxy& p, PhysicsWorld* self) {
    // Changed runs first because it may replace the object and its kind; PushBody must then write
    // to the new body.
    const bool changed = Changed(p, self);
    if (p.kind == ProxyKind::Dynamic) PushBody(p);
    return changed;
  }

  bool Changed(PhysicsProxy& p, PhysicsWorld* self) {
    // A rebuild already takes the current pose, so the check for moves is skipped after it.
    if (Rebuilt(p, self)) return true;
    if (!ChainChanged(p)) return false;
    MovePose(p);
    return true;
  }

  // Rebuilds the simulation object when the collider was edited; true when it did.
  bool Rebuilt(PhysicsProxy& p, PhysicsWorld* self) {
    Collider& c = *p.collider;
    if (p.dirty || !p.object) return Build(p), true;
    if (c.isTrigger != p.isTrigger) {
      RefreshObject(*p.owner, self);
      return Build(p), true;
    }
    if (!(c.Params() == p.params) || ClampLayer(c.GetGameObject().Layer()) != p.layer) return Build(p), true;
    if (p.primary) {
      Rigidbody* rb = c.attachedRigidbody.Get();
      if (!rb) {
        RefreshObject(*p.owner, self);
        return Build(p), true;
      }
      if ((rb->isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic) != p.kind) return Build(p), true;
      if (p.kind == ProxyKind::Dynamic && rb->mass != p.mass) return Build(p), true;
    }
    return false;
  }

  // Puts the simulation object where the collider's transform now stands.
  void MovePose(PhysicsProxy& p) {
    const ShapePose pose = p.collider->WorldPose();
    if (!(pose.scale == p.pose.scale)) {
      if (p.kind == ProxyKind::Dynamic) {
        Build(p);  // its mass properties follow the shape
        return;
      }
      Rescale(p, pose.scale);
    }
    p.pose = pose;
    const btTransform xf = ToBt(pose);
    p.object->setWorldTransform(xf);
    if (auto* body = btRigidBody::upcast(p.object.get()); body && p.kind == ProxyKind::Dynamic) {
      body->setInterpolationWorldTransform(xf);
      body->activate(true);
    }
    world.updateSingleAabb(p.object.get());
    Snapshot(p);
  }

  // A growing eater keeps its simulation object, broadphase entry and pairs: only
  // the shape is swapped (of the same kind, so each pair's algorithm still fits)
  // and the pairs it now reaches are added when its box is refreshed. Rebuilding
  // it dropped and re-found hundreds of pairs in each frame of a growth.
  void Rescale(PhysicsProxy& p, Vector3 scale) {
    const ScaledShape scaled = ScaleShape(p.params, scale);
    // Remade where it is, a growth frame allocates nothing.
    if (p.shape && MadeFor(*p.shape, scaled))
      RemakeShape(*p.shape, scaled);
    else
      p.shape = MakeShape(scaled);
    p.object->setCollisionShape(p.shape.get());
    KeepReach(*p.object);
  }

  // Static colliders on a moved transform or below it follow it. The others are
  // compared every step anyway.
  void TakeMoves(MovedTransforms& moved, PhysicsWorld* self) {
    moved.Drain([&](Transform& t) {
      walk.push_back(&t.GetGameObject());
      while (!walk.empty()) {
        const GameObject* o = walk.back();
        walk.pop_back();
        for (const auto& component : o->Components())
          if (Collider* c = colliderTypes.Of(*component); c && c->registeredIn == self) {
            PhysicsProxy& p = *proxies[c->proxyIndex];
            // A level's first step finds every transform moved, but each collider built where it stands.
            if (!p.watched && !p.dirty && p.object && !Rebuilt(p, self) && ChainChanged(p)) MovePose(p);
          }
        for (const auto& child : o->Children()) walk.push_back(child.get());
      }
    });
  }

  void BuildPending() {
    if (pending.empty()) return;
    // A loaded level's statics go into the broadphase in one batch.
    broadphase.BeginStaticBatch();
    // Building never marks others dirty, so the list is stable here.
    for (PhysicsProxy* p : pending) {
      p->queued = false;
      if (p->dirty) Build(*p);
    }
    pending.clear();
    pairing.clear();
    for (PhysicsProxy* p : watched)
      if (p->object && p->object->getBroadphaseHandle()) pairing.push_back(p->object->getBroadphaseHandle());
    broadphase.EndStaticBatch(pairing);
  }

  void Sync(PhysicsWorld* self, MovedTransforms& moved) {
    // Nothing here unregisters colliders, so the lists stay valid.
    BuildPending();
    const SweepSlice slice = FetchSweep();
    TakeMoves(moved, self);
    const std::size_t count = watched.size();
    for (std::size_t i = 0; i < count; ++i) {
      PhysicsProxy& p = *watched[i];
      SyncOne(p, self);
      // Turned static (its rigid body went): its moves arrive like any static one's.
      if (p.kind == ProxyKind::Static) p.watched = false;
    }
    std::erase_if(watched, [](const PhysicsProxy* p) { return !p->watched; });
    SweepEdits(slice, self);
    BuildPending();
  }

  // The colliders a step looks at for edits: kEditSweep of them from start, round the list.
  struct SweepSlice {
    std::size_t start = 0, count = 0;
    std::size_t At(std::size_t i, std::size_t n) const { return start + i < n ? start + i : start + i - n; }
  };

  // Picks this step's slice and asks for the fields its comparison reads. They
  // arrive while the moving colliders are synced: read one after another when
  // compared, each waited for memory in turn.
  SweepSlice FetchSweep() {
    const std::size_t n = proxies.size();
    if (n == 0) return {};
    const SweepSlice slice{sweepCursor % n, std::min(n, kEditSweep)};
    sweepCursor = slice.start + slice.count;
    for (std::size_t i = 0; i < slice.count; ++i)
      if (const SweepEntry& e = sweep[slice.At(i, n)]; e.box) {
        __builtin_prefetch(&e.box->isTrigger);
        __builtin_prefetch(&e.box->size);
        __builtin_prefetch(&e.owner->Layer());
      }
    return slice;
  }

  // Nothing registered or unregistered since FetchSweep made the slice.
  void SweepEdits(const SweepSlice& slice, PhysicsWorld* self) {
    for (std::size_t i = 0; i < slice.count; ++i) {
      const std::size_t index = slice.At(i, proxies.size());
      if (Unchanged(sweep[index])) continue;
      PhysicsProxy& p = *proxies[index];
      if (!p.watched) Rebuilt(p, self);
    }
  }

  // What Rebuilt finds for most of a level's colliders, told without a call: a
  // static plain box whose fields are as built.
  static bool Unchanged(const SweepEntry& e) {
    return e.box && e.box->isTrigger == e.isTrigger && e.box->size == e.size && ClampLayer(e.owner->Layer()) == e.layer;
  }

  // Every collider at once, for code that edited static colliders and can't wait.
  void SyncAll(PhysicsWorld* self, MovedTransforms& moved) {
    // Unlike Sync, this looks at all unwatched proxies instead of a slice. Watched ones are passed
    // over, since the next step compares them anyway.
    BuildPending();
    TakeMoves(moved, self);
    for (auto& p : proxies)
      if (!p->watched) Rebuilt(*p, self);
    BuildPending();
  }

  // Builds what was registered or changed since the last step, for queries between steps.
  void SyncPending() { BuildPending(); }

  void WriteBack() {
    for (PhysicsProxy* p : dynamics) {
      auto* body = btRigidBody::upcast(p->object.get());
      Rigidbody* rb = p->collider->attachedRigidbody.Get();
      if (!body || !rb) continue;
      const btTransform& xf = body->getWorldTransform();
      const Quaternion rotation = FromBt(xf.getRotation()).Normalized();
      Transform& t = p->collider->GetTransform();
      t.SetRotation(rotation);
      t.SetPosition(FromBt(xf.getOrigin()) - rotation * Vector3::Scale(p->collider->center, p->pose.scale));
      p->pose = {FromBt(xf.getOrigin()), rotation, p->pose.scale};
      Snapshot(*p);
      rb->velocity = rb->simulatedVelocity = FromBt(body->getLinearVelocity());
      rb->angularVelocity = rb->simulatedAngularVelocity = FromBt(body->getAngularVelocity());
    }
  }

  // Colliders that are neither simulated nor a controller count as being at rest, even a kinematic
  // one that is being moved.
  Vector3 VelocityOf(const PhysicsProxy& p) const {
    if (p.kind == ProxyKind::Dynamic) return p.velocityBeforeStep;
    if (auto* controller = dynamic_cast<const CharacterController*>(p.collider)) return controller->velocity;
    return {};
  }

  // Reads the narrow phase's manifolds into this step's trigger overlaps and contacts.
  void CollectPairs(std::vector<ColliderPair>& overlaps, std::vector<ColliderPair>& touches) {
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      // Bullet keeps a manifold while two boxes overlap, even if the shapes inside them don't
      // touch.
      if (m->getNumContacts() == 0) continue;
      PhysicsProxy* a = ProxyOf(m->getBody0());
      PhysicsProxy* b = ProxyOf(m->getBody1());
      if (!a || !b) continue;
      const bool aTrigger = a->kind == ProxyKind::Trigger, bTrigger = b->kind == ProxyKind::Trigger;
      if (aTrigger || bTrigger) {
        if (aTrigger && bTrigger) continue;
        // Overlapping, not merely near.
        bool overlap = false;
        // A manifold also holds points at a small positive distance, which would make a trigger
        // fire early; one point at 0 or below is enough.
        for (int k = 0; k < m->getNumContacts() && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() <= 0;
        if (!overlap) continue;
        // The trigger goes first whatever the serials are, so the pair has the same key each step
        // and SendTrigger knows its sides.
        if (bTrigger) std::swap(a, b);
        overlaps.push_back({a->serial, b->serial, a->collider, b->collider, {}, {}});
        continue;
      }
      if (a->kind != ProxyKind::Dynamic && b->kind != ProxyKind::Dynamic) continue;
      // Bullet may list the two bodies in either order. Sorting by serial keeps the key the same,
      // so a lasting contact isn't taken for a new one.
      if (b->serial < a->serial) std::swap(a, b);
      const btManifoldPoint& point = m->getContactPoint(0);
      const btVector3 where = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f;
      // The velocity is b's minus a's, after the swap above: if a falls at (0, -4, 0) onto a
      // static b, the pair carries (0, 4, 0).
      touches.push_back(
          {a->serial, b->serial, a->collider, b->collider, FromBt(where), VelocityOf(*b) - VelocityOf(*a)});
    }
  }
};

namespace {

// Asked again before each side is told, because a hook called earlier in the same step may have
// disabled or destroyed either collider.
bool StillRegistered(const Ref<Collider>& c) { return c && c.Get()->IsActiveAndEnabled(); }

// Tells the trigger's object first, then the other one. If the first round of hooks takes a
// collider out, the second object hears nothing.
void SendTrigger(const ColliderPair& pair, bool entered) {
  auto send = [entered](Collider& self, Collider& other) {
    // Looked up again for each component, since one component's hook may destroy the other
    // collider before the next component is called.
    const Ref<Collider> otherRef(&other);
    SendToComponents(self.GetGameObject(), [&](Component& c) {
      if (Collider* o = otherRef.Get()) entered ? c.OnTriggerEntered(*o) : c.OnTriggerExited(*o);
    });
  };
  if (!StillRegistered(pair.a) || !StillRegistered(pair.b)) return;
  send(*pair.a.Get(), *pair.b.Get());
  if (!StillRegistered(pair.a) || !StillRegistered(pair.b)) return;
  send(*pair.b.Get(), *pair.a.Get());
}

void SendCollision(const ColliderPair& pair) {
  auto send = [](Collider& self, Collider& other, Vector3 relativeVelocity, Vector3 point) {
    Collision collision{&other, &other.GetGameObject(), other.attachedRigidbody.Get(), relativeVelocity, point};
    SendToComponents(self.GetGameObject(), [&](Component& c) { c.OnCollisionBegan(collision); });
  };
  if (!StillRegistered(pair.a) || !StillRegistered(pair.b)) return;
  send(*pair.a.Get(), *pair.b.Get(), pair.relativeVelocity, pair.point);
  if (!StillRegistered(pair.a) || !StillRegistered(pair.b)) return;
  // Negated because each side expects the other's velocity minus its own: where a was told (0, 4,
  // 0), b is told (0, -4, 0).
  send(*pair.b.Get(), *pair.a.Get(), -pair.relativeVelocity, pair.point);
}

}  // namespace

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Colliders may outlive this world; with the pointer cleared, their destructors don't call back
  // into it.
  for (auto& p : impl->proxies) p->collider->registeredIn = nullptr;
}

// The order is fixed: edits go in before the simulation, results come out before pairs are
// collected, and hooks see transforms that are already up to date.
void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  Impl& w = *impl;
  w.Sync(this, GetWorld().System<MovedTransforms>());
  if (w.dynamics.empty())
    w.world.performDiscreteCollisionDetection();
  else {
    // With 0 as the maximum of substeps Bullet simulates exactly the time given, in one step,
    // instead of saving it up against a clock of its own.
    w.world.stepSimulation(fixedDeltaTime, 0, fixedDeltaTime);
    w.WriteBack();
  }

  w.CollectPairs(w.overlaps, w.touches);
  const PairTracker::Changes& triggerChanges = w.triggers.Update(w.overlaps);
  const PairTracker::Changes& contactChanges = w.contacts.Update(w.touches);
  // Hooks last: they may disable or destroy colliders, which only edits the
  // trackers' remembered pairs, not these changes.
  for (const ColliderPair& pair : triggerChanges.exited) SendTrigger(pair, false);
  for (const ColliderPair& pair : triggerChanges.entered) SendTrigger(pair, true);
  // Only the beginning of a contact is reported; pairs in contactChanges.exited go without a call.
  for (const ColliderPair& pair : contactChanges.entered) SendCollision(pair);
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  impl->gravity = gravity;
  // Bullet passes the new gravity on only to bodies that are awake. The loop below reaches the
  // sleeping ones as well and wakes them, so a body at rest on the floor reacts when gravity
  // turns.
  impl->world.setGravity(ToBt(gravity));
  for (PhysicsProxy* p : impl->dynamics)
    if (p->useGravity)
      if (auto* body = btRigidBody::upcast(p->object.get())) {
        body->setGravity(ToBt(gravity));
        body->activate(true);
      }
}

Vector3 PhysicsWorld::Gravity() const { return impl->gravity; }

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount) return;
  // Written for both orders, so a lookup from either layer gives the same answer: ignoring 3 and 5
  // sets bit 5 in row 3 and bit 3 in row 5.
  auto set = [&](int a, int b) {
    auto& bits = impl->ignoredLayers[static_cast<size_t>(a)];
    bits = ignore ? bits | (1u << b) : bits & ~(1u << b);
  };
  set(layer1, layer2);
  set(layer2, layer1);
  // Existing pairs were filtered with the old matrix: re-pair the two layers.
  for (auto& p : impl->proxies)
    if (p->layer == layer1 || p->layer == layer2) impl->MarkDirty(*p);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
  // A layer out of range can't have been ignored, so it is reported as colliding.
  if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount) return false;
  return !impl->LayersCollide(layer1, layer2);
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
  if (collider.registeredIn == this) return;
  if (collider.registeredIn) collider.registeredIn->Unregister(collider);
  std::unique_ptr<PhysicsProxy> proxy;
  if (impl->spareProxies.empty()) {
    proxy = std::make_unique<PhysicsProxy>();
  } else {
    proxy = std::move(impl->spareProxies.back());
    impl->spareProxies.pop_back();
    std::unique_ptr<PoseChain> chain = std::move(proxy->chain);
    *proxy = PhysicsProxy{};
    proxy->chain = std::move(chain);
  }
  proxy->collider = &collider;
  proxy->owner = &collider.GetGameObject();
  proxy->serial = impl->nextSerial++;
  collider.registeredIn = this;
  collider.proxyIndex = static_cast<std::uint32_t>(impl->proxies.size());
  impl->sweep.emplace_back();
  impl->MarkDirty(*proxy);
  impl->proxies.push_back(std::move(proxy));
  impl->RefreshObject(collider.GetGameObject(), this);
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider.registeredIn != this) return;
  auto& proxies = impl->proxies;
  const std::uint32_t index = collider.proxyIndex;
  std::unique_ptr<PhysicsProxy> proxy = std::move(proxies[index]);
  impl->Forget(*proxy);
  impl->triggers.Forget(proxy->serial);
  impl->contacts.Forget(proxy->serial);
  proxies[index] = std::move(proxies.back());
  proxies.pop_back();
  impl->sweep[index] = impl->sweep.back();
  impl->sweep.pop_back();
  if (index < proxies.size()) proxies[index]->collider->proxyIndex = index;
  collider.registeredIn = nullptr;
  collider.attachedRigidbody = nullptr;
  // A scene's unload unregisters thousands at once; only a few are worth keeping.
  if (impl->spareProxies.size() < kSpareProxies) {
    proxy->collider = nullptr;
    proxy->owner = nullptr;
    impl->spareProxies.push_back(std::move(proxy));
  }
  // The rigid body may now move another collider of the object.
  if (!collider.GetGameObject().IsDestroyed()) impl->RefreshObject(collider.GetGameObject(), this);
}

// Only reassigns the body and marks the object's colliders; the rebuild waits for the next step,
// sync or query.
void PhysicsWorld::RigidbodyChanged(const GameObject& object) { impl->RefreshObject(object, this); }

std::size_t PhysicsWorld::ColliderCount() const { return impl->proxies.size(); }

void PhysicsWorld::SyncTransforms() { impl->SyncAll(this, GetWorld().System<MovedTransforms>()); }

// ---------------------------------------------------------------- queries

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  bool hitTriggers;
  RayCallback(const btVector3& from, const btVector3& to, bool triggers)
      : ClosestRayResultCallback(from, to), hitTriggers(triggers) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups | (triggers ? kTriggerGroup : 0);
  }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::vector<Collider*> found;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // The small allowance counts a collider that just touches the probe as overlapping.
    if (cp.getDistance() > 1e-4f) return 0;
    const btCollisionObject* other =
        a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
    // A collider may give several contact points but is listed once.
    if (PhysicsProxy* p = ProxyOf(other))
      if (std::find(found.begin(), found.end(), p->collider) == found.end()) found.push_back(p->collider);
    return 0;
  }
};

// Whether the layer a proxy's group carries may block the controller's: told without reading
// the collider, for the thousands of items a big capsule's sweep passes over.
bool LayerMayBlock(const btBroadphaseProxy& proxy, int layer, const std::array<std::uint32_t, kLayerCount>& ignored) {
  return !(ignored[static_cast<size_t>(ClampLayer(layer))] & (1u << PairFilter::LayerOf(proxy.m_collisionFilterGroup)));
}

// Solid colliders a capsule of the controller may touch.
bool Blocks(const PhysicsProxy* p, const Collider* self, int layer,
            const std::array<std::uint32_t, kLayerCount>& ignored) {
  // Other colliders on the controller's own object don't count, or it would be held up by itself.
  // Build has already clamped p->layer, so the shift stays within 32 bits; the caller's layer is
  // clamped here.
  return p && p->kind != ProxyKind::Trigger && p->collider != self && p->owner != &self->GetGameObject() &&
         !(ignored[static_cast<size_t>(ClampLayer(layer))] & (1u << p->layer));
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const Collider* self;
  int layer;
  const std::array<std::uint32_t, kLayerCount>* ignored;
  btVector3 direction;
  SweepCallback(const btVector3& from, const btVector3& to, const Collider* s, int l,
                const std::array<std::uint32_t, kLayerCount>* ig)
      : ClosestConvexResultCallback(from, to), self(s), layer(l), ignored(ig), direction((to - from).normalized()) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ClosestConvexResultCallback::needsCollision(proxy)) return false;
    return LayerMayBlock(*proxy, layer, *ignored) &&
           Blocks(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self, layer, *ignored);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Surfaces we slide along or move away from don't stop us.
    if (normal.dot(direction) > -1e-4f) return m_closestHitFraction;
    if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_hitCollisionObject = r.m_hitCollisionObject;
    m_hitNormalWorld = normal;
    m_hitPointWorld = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe;
  const Collider* self;
  int layer;
  const std::array<std::uint32_t, kLayerCount>* ignored;
  std::vector<Penetration>& found;
  PenetrationCallback(const btCollisionObject* p, const Collider* s, int l,
                      const std::array<std::uint32_t, kLayerCount>* ig, std::vector<Penetration>& out)
      : probe(p), self(s), layer(l), ignored(ig), found(out) {
    m_collisionFilterGroup = kQueryGroup;
    m_collisionFilterMask = kSolidGroups;
  }
  // What cannot block is left out before its contact test, not after: a grown eater's capsule
  // holds thousands of items it passes through.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ContactResultCallback::needsCollision(proxy) && LayerMayBlock(*proxy, layer, *ignored) &&
           Blocks(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self, layer, *ignored);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (cp.getDistance() >= 0) return 0;
    const bool probeIsA = a->getCollisionObject() == probe;
    const PhysicsProxy* other = ProxyOf(probeIsA ? b->getCollisionObject() : a->getCollisionObject());
    if (!Blocks(other, self, layer, *ignored)) return 0;
    // The normal is on B, pointing towards A.
    const Vector3 n = FromBt(cp.m_normalWorldOnB) * (probeIsA ? 1.0f : -1.0f);
    found.push_back({other->collider, n, -cp.getDistance()});
    return 0;
  }
};

// Stands along y. A height below two radii leaves no cylinder: height 0.8 with radius 0.5 becomes
// a sphere of radius 0.5.
btCapsuleShape UprightCapsule(float radius, float height) {
  const float r = std::max(radius, 1e-4f);
  return btCapsuleShape(r, std::max(height - 2 * r, 0.0f));
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                bool hitTriggers) {
  impl->SyncPending();
  const Vector3 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is turned away along with zero and
  // negative ones.
  if (dir == Vector3::Zero() || !(maxDistance > 0)) return std::nullopt;
  // The default distance is infinite, and infinity times a zero component of dir would be NaN; the
  // cap keeps the end point finite.
  const float length = std::min(maxDistance, 1e6f);
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
  RayCallback callback(from, to, hitTriggers);
  impl->world.rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  PhysicsProxy* p = ProxyOf(callback.m_collisionObject);
  if (!p) return std::nullopt;
  // The fraction is relative to the capped length: 0.25 of a 40 unit ray is a distance of 10.
  return RaycastHit{p->collider, FromBt(callback.m_hitPointWorld), FromBt(callback.m_hitNormalWorld),
                    callback.m_closestHitFraction * length};
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vector3 center, float radius, bool includeTriggers) {
  impl->SyncPending();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to the world; contactTest accepts an outside object, so nothing has
  // to be removed afterwards.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback callback;
  callback.probe = &probe;
  callback.m_collisionFilterGroup = kQueryGroup;
  callback.m_collisionFilterMask = kSolidGroups | (includeTriggers ? kTriggerGroup : 0);
  impl->world.contactTest(&probe, callback);
  return callback.found;
}

std::optional<SweepHit> PhysicsWorld::SweepCapsule(Vector3 from, Vector3 to, float radius, float height,
                                                   const Collider* self, int layer) {
  impl->SyncPending();
  // Moves shorter than a millionth of a unit count as no move, as SweepCallback couldn't get a
  // direction from them.
  if ((to - from).SqrMagnitude() < 1e-12f) return std::nullopt;
  btCapsuleShape capsule = UprightCapsule(radius, height);
  const btTransform start(btQuaternion::getIdentity(), ToBt(from)), end(btQuaternion::getIdentity(), ToBt(to));
  SweepCallback callback(ToBt(from), ToBt(to), self, layer, &impl->ignoredLayers);
  impl->world.convexSweepTest(&capsule, start, end, callback, 0);
  if (!callback.hasHit()) return std::nullopt;
  PhysicsProxy* p = ProxyOf(callback.m_hitCollisionObject);
  if (!p) return std::nullopt;
  // The fraction is the share of the way from start to end: 0.5 on a move from x = 0 to x = 4
  // means the capsule's centre stops at 2.
  return SweepHit{p->collider, callback.m_closestHitFraction, FromBt(callback.m_hitNormalWorld).Normalized(),
                  FromBt(callback.m_hitPointWorld)};
}

std::optional<SweepHit> PhysicsWorld::RaycastSolid(Vector3 from, Vector3 to, const Collider* self, int layer) {
  impl->SyncPending();
  struct Callback : btCollisionWorld::ClosestRayResultCallback {
    const Collider* self;
    int layer;
    const std::array<std::uint32_t, kLayerCount>* ignored;
    Callback(const btVector3& a, const btVector3& b, const Collider* s, int l,
             const std::array<std::uint32_t, kLayerCount>* ig)
        : ClosestRayResultCallback(a, b), self(s), layer(l), ignored(ig) {
      m_collisionFilterGroup = kQueryGroup;
      m_collisionFilterMask = kSolidGroups;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      return ClosestRayResultCallback::needsCollision(proxy) && LayerMayBlock(*proxy, layer, *ignored) &&
             Blocks(ProxyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)), self, layer, *ignored);
    }
  } callback(ToBt(from), ToBt(to), self, layer, &impl->ignoredLayers);
  impl->world.rayTest(ToBt(from), ToBt(to), callback);
  if (!callback.hasHit()) return std::nullopt;
  PhysicsProxy* p = ProxyOf(callback.m_collisionObject);
  if (!p) return std::nullopt;
  return SweepHit{p->collider, callback.m_closestHitFraction, FromBt(callback.m_hitNormalWorld).Normalized(),
                  FromBt(callback.m_hitPointWorld)};
}

// Returns a buffer shared by all calls on this world. The next call clears and refills it, so copy
// the list if it has to last longer.
const std::vector<Penetration>& PhysicsWorld::CapsulePenetrations(Vector3 center, float radius, float height,
                                                                  const Collider* self, int layer) {
  impl->SyncPending();
  btCapsuleShape capsule = UprightCapsule(radius, height);
  btCollisionObject probe;
  probe.setCollisionShape(&capsule);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  impl->penetrations.clear();
  PenetrationCallback callback(&probe, self, layer, &impl->ignoredLayers, impl->penetrations);
  impl->world.contactTest(&probe, callback);
  return impl->penetrations;
}

}  // namespace Engine
