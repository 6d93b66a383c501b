#include "engine/physics/level_broadphase.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <new>

namespace Engine {
namespace {

// Bullet's proxy lists: links[0] the previous, links[1] the next; new items go first.
void ListPrepend(btDbvtProxy* item, btDbvtProxy*& list) {
  item->links[0] = nullptr;
  item->links[1] = list;
  if (list) list->links[0] = item;
  list = item;
}
void ListRemove(btDbvtProxy* item, btDbvtProxy*& list) {
  if (item->links[0])
    item->links[0]->links[1] = item->links[1];
  else
    list = item->links[1];
  if (item->links[1]) item->links[1]->links[0] = item->links[0];
}

// A fixed shuffle of the batch (splitmix64 of its place in it).
std::uint64_t Scrambled(std::uint64_t place) {
  std::uint64_t z = place + 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

struct PairCollector : btDbvt::ICollide {
  btDbvtBroadphase* broadphase = nullptr;
  btDbvtProxy* proxy = nullptr;
  void Process(const btDbvtNode* leaf) override {
    auto* other = static_cast<btDbvtProxy*>(leaf->data);
    if (other == proxy) return;
    // The pair cache applies the group masks and the overlap filter.
    broadphase->m_paircache->addOverlappingPair(proxy, other);
    ++broadphase->m_newpairs;
  }
};

}  // namespace

LevelBroadphase::LevelBroadphase(int group) : staticGroup(group) {
  // One optimisation pass of the fixed tree a step, not a hundredth of it.
  m_fupdates = 0;
}

void LevelBroadphase::BeginStaticBatch() { batching = true; }

btBroadphaseProxy* LevelBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
  if (!batching || !(collisionFilterGroup & staticGroup))
    return btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                         collisionFilterMask, dispatcher);
  // As Bullet makes one, but for the fixed tree and list, its leaf and pairs left to the batch's end.
  void* block = btAlignedAlloc(sizeof(btDbvtProxy), 16);
  auto* proxy = new (block) btDbvtProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy->stage = STAGECOUNT;
  proxy->m_uniqueId = ++m_gid;
  proxy->leaf = nullptr;
  ListPrepend(proxy, m_stageRoots[STAGECOUNT]);
  waiting.push_back({Scrambled(waiting.size()), proxy});
  return proxy;
}

void LevelBroadphase::destroyProxy(btBroadphaseProxy* absproxy, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (proxy->leaf) return btDbvtBroadphase::destroyProxy(absproxy, dispatcher);
  // Still waiting: in no tree and in no pair.
  std::erase_if(waiting, [proxy](const Waiting& w) { return w.proxy == proxy; });
  ListRemove(proxy, m_stageRoots[STAGECOUNT]);
  proxy->~btDbvtProxy();
  btAlignedFree(proxy);
}

void LevelBroadphase::DestroyProxyPairedWithin(btBroadphaseProxy* absproxy,
                                               std::span<btBroadphaseProxy* const> partners, btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  btOverlappingPairCache& cache = *m_paircache;
  if (!proxy->leaf) return destroyProxy(proxy, dispatcher);  // still waiting: in no pair
  // Looking up costs more than a scan when the partners outnumber the pairs.
  if (partners.size() >= static_cast<std::size_t>(cache.getNumOverlappingPairs())) {
    cache.cleanProxyFromPairs(proxy, dispatcher);
    return destroyProxy(proxy, dispatcher);
  }
  // The pair's place in the cache's list, which removals rearrange.
  const auto place = [&](btBroadphaseProxy* partner) {
    btBroadphasePair* pair = cache.findPair(proxy, partner);
    return pair ? pair - cache.getOverlappingPairArrayPtr() : -1;
  };
  partnersFound.clear();
  for (btBroadphaseProxy* partner : partners)
    if (partner && partner != proxy && place(partner) >= 0) partnersFound.push_back(partner);
  // Bullet frees the pairs' algorithms in list order, then removes the pairs scanning the list
  // from its start, a removal moving the last pair into the freed place: always the first one now.
  const auto byPlace = [&](btBroadphaseProxy* a, btBroadphaseProxy* b) { return place(a) < place(b); };
  std::sort(partnersFound.begin(), partnersFound.end(), byPlace);
  for (btBroadphaseProxy* partner : partnersFound)
    cache.cleanOverlappingPair(*cache.findPair(proxy, partner), dispatcher);
  while (!partnersFound.empty()) {
    const auto first = std::min_element(partnersFound.begin(), partnersFound.end(), byPlace);
    cache.removeOverlappingPair(proxy, *first, dispatcher);
    partnersFound.erase(first);
  }
  // As Bullet's destroyProxy, without its scan for the pairs.
  m_sets[proxy->stage == STAGECOUNT ? FIXED_SET : DYNAMIC_SET].remove(proxy->leaf);
  ListRemove(proxy, m_stageRoots[proxy->stage]);
  btAlignedFree(proxy);
  m_needcleanup = true;
}

void LevelBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
  auto* proxy = static_cast<btDbvtProxy*>(absproxy);
  if (!proxy->leaf) CloseBatch();
  // Only for what has no contact response: the order new pairs come in then steers no solver.
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (!object || object->hasContactResponse() || m_deferedcollide)
    return btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
  // Bullet's update of the trees and stages, its pairing left to this; it asks for a cleanup
  // exactly when the proxy's leaf changed.
  const btDbvtVolume before = proxy->leaf->volume;
  const bool cleanupAsked = m_needcleanup;
  m_needcleanup = false;
  m_deferedcollide = true;
  btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
  m_deferedcollide = false;
  const bool moved = m_needcleanup;
  m_needcleanup = moved || cleanupAsked;
  if (!moved) return;
  PairNewlyReached(m_sets[FIXED_SET], *proxy, before);
  PairWith(m_sets[DYNAMIC_SET], *proxy);
}

// Every fixed proxy the leaf met before has its pair still: a pair leaves the cache only
// once the two leaves stop meeting, or with one of them.
void LevelBroadphase::PairNewlyReached(const btDbvt& tree, btDbvtProxy& proxy, const btDbvtVolume& before) {
  if (!tree.m_root) return;
  const btDbvtVolume& now = proxy.leaf->volume;
  stack.resize(0);
  stack.push_back(tree.m_root);
  while (stack.size() > 0) {
    const btDbvtNode* node = stack[stack.size() - 1];
    stack.pop_back();
    // A subtree inside the old leaf met it whole.
    if (!Intersect(node->volume, now) || before.Contain(node->volume)) continue;
    if (node->isinternal()) {
      stack.push_back(node->childs[0]);
      stack.push_back(node->childs[1]);
      continue;
    }
    auto* other = static_cast<btDbvtProxy*>(node->data);
    if (other == &proxy || Intersect(node->volume, before)) continue;
    m_paircache->addOverlappingPair(&proxy, other);
    ++m_newpairs;
  }
}

void LevelBroadphase::InsertWaiting() {
  // Inserted one by one in the order they came, a level's rows and clusters would
  // grow the tree into long chains; in a shuffled order it stays shallow.
  std::sort(waiting.begin(), waiting.end(), [](const Waiting& a, const Waiting& b) { return a.order < b.order; });
  btDbvt& tree = m_sets[FIXED_SET];
  for (const Waiting& w : waiting)
    w.proxy->leaf = tree.insert(btDbvtVolume::FromMM(w.proxy->m_aabbMin, w.proxy->m_aabbMax), w.proxy);
}

void LevelBroadphase::PairWith(const btDbvt& tree, btDbvtProxy& proxy) {
  PairCollector collector;
  collector.broadphase = this;
  collector.proxy = &proxy;
  tree.collideTVNoStackAlloc(tree.m_root, proxy.leaf->volume, stack, collector);
}

void LevelBroadphase::EndStaticBatch(std::span<btBroadphaseProxy* const> pairing) {
  batching = false;
  if (waiting.empty()) return;
  InsertWaiting();
  if (waiting.size() > pairing.size()) {
    // Few proxies may pair with statics: each asks the fixed tree, where the batch went.
    for (btBroadphaseProxy* p : pairing)
      if (auto* proxy = static_cast<btDbvtProxy*>(p); proxy && proxy->leaf) PairWith(m_sets[FIXED_SET], *proxy);
  } else {
    PairEachWaiting();
  }
  waiting.clear();
  m_needcleanup = true;
}

void LevelBroadphase::CloseBatch() {
  batching = false;
  InsertWaiting();
  PairEachWaiting();
  waiting.clear();
  m_needcleanup = true;
}

// Each new proxy asks both trees, as Bullet's own would.
void LevelBroadphase::PairEachWaiting() {
  for (const Waiting& w : waiting) {
    PairWith(m_sets[DYNAMIC_SET], *w.proxy);
    PairWith(m_sets[FIXED_SET], *w.proxy);
  }
}

}  // namespace Engine
