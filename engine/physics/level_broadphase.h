#pragma once
// Internal to engine_physics: a Bullet type, included by the target's .cpp files only.
#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

// Bullet's dbvt broadphase, tuned for levels of thousands of static colliders.
//
// Bullet puts every new proxy into its dynamic tree, queries both trees for its
// pairs, moves it to the fixed tree two steps later and then re-optimises a
// hundredth of the fixed tree every step for a hundred steps: a level load costs
// a deep incremental tree and hundreds of steps of settling, growing with the
// count. Here static proxies created inside a batch wait for its end; then they
// go straight into the fixed tree, in a shuffled order that keeps it shallow,
// and their pairs come from the few proxies that may pair with statics. The
// fixed tree is re-optimised one pass a step, whatever its size.
class LevelBroadphase : public btDbvtBroadphase {
 public:
  // staticGroup: the collision group bit of proxies that never pair with each other
  // (a group's other bits may carry the caller's own data).
  explicit LevelBroadphase(int staticGroup);

  void BeginStaticBatch();
  // pairing: every proxy outside staticGroup (a static proxy may pair with them).
  void EndStaticBatch(std::span<btBroadphaseProxy* const> pairing);

  // Destroys a proxy whose pairs are all with partners (a static proxy pairs only with the
  // few that may pair with statics): its pairs are looked up, where Bullet's removal scans
  // every pair of the level twice. The pairs go as Bullet's removal would take them, so the
  // pair and contact lists keep the same order. The caller's collision object is left
  // without a handle for Bullet to remove.
  void DestroyProxyPairedWithin(btBroadphaseProxy* proxy, std::span<btBroadphaseProxy* const> partners,
                                btDispatcher* dispatcher);

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                 int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  // Proxies of the open batch have no tree leaf yet: the batch is closed first. A moved
  // trigger meets only the fixed proxies it newly reaches: Bullet's own pass lists every
  // proxy it overlaps, each step, thousands for a grown eater's mouth.
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;

 private:
  struct Waiting {
    std::uint64_t order;  // its place in the shuffle
    btDbvtProxy* proxy;
  };
  void InsertWaiting();
  void PairEachWaiting();
  void CloseBatch();
  void PairWith(const btDbvt& tree, btDbvtProxy& proxy);
  void PairNewlyReached(const btDbvt& tree, btDbvtProxy& proxy, const btDbvtVolume& before);

  int staticGroup;
  bool batching = false;
  std::vector<Waiting> waiting;
  std::vector<btBroadphaseProxy*> partnersFound;  // scratch of DestroyProxyPairedWithin
  btAlignedObjectArray<const btDbvtNode*> stack;
};

}  // namespace Engine
