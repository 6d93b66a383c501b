/*
 * Keeps per-renderer entries and per-key instance arrays in step with each other. An entry names
 * its batch and index, and the batch's owners name the entry back; Place and Unplace maintain both
 * directions. Writes to an instance go through InstanceOf, which widens the batch's dirty span
 * until TakeDirty collects it. A full walk runs BeginFrame, then Update per renderer, then Sweep,
 * which relies on the frame number and the seen count set along the way.
 */
#include "engine/window/scene_draw_list.h"

#include <algorithm>
#include <cstring>

#include "engine/render/mesh_renderer.h"
#include "engine/window/matrix4.h"

namespace Engine {

void SceneDrawList::BeginFrame(std::uint64_t latestStamp) {
  ++frame;
  stamp = latestStamp;
  seen = 0;
}

std::uint32_t SceneDrawList::Track(const MeshRenderer& renderer) {
  std::uint32_t slot = renderer.drawSlot;
  // The slot stored in the renderer is only a hint: it may have been freed or given to another
  // renderer since, so the id must match too.
  if (slot >= entries.size() || !entries[slot].live || entries[slot].id != renderer.Id()) {
    if (freeSlots.empty()) {
      slot = static_cast<std::uint32_t>(entries.size());
      entries.emplace_back();
    } else {
      slot = freeSlots.back();
      freeSlots.pop_back();
    }
    Entry& e = entries[slot];
    e.renderer = &renderer;
    e.id = renderer.Id();
    e.live = true;
    e.watched = false;
    e.fresh = true;
    e.drawable = false;
    e.batch = kNone;
    // Any value but the current frame will do, so that the check below counts the new entry as
    // seen.
    e.seenFrame = frame - 1;
    renderer.drawSlot = slot;
    ++live;
  }
  Entry& e = entries[slot];
  // A renderer met twice in one walk draws once.
  if (e.seenFrame != frame) {
    e.seenFrame = frame;
    ++seen;
  }
  return slot;
}

bool SceneDrawList::ReadLook(Entry& e, const MeshRenderer& renderer, DrawKeyResolver& resolver) {
  const Material& m = renderer.ActiveMaterial();
  // Keywords and extra values decide blending: such a look is read every frame, the plain rest only on change.
  const bool plain = m.keywords.empty() && m.floats.empty();
  // A material edited in place keeps its address, so its values are compared as well as the
  // pointer.
  if (!e.fresh && e.plain && plain && e.material == &m && e.castShadows == renderer.CastShadows() &&
      e.color == m.color && e.uvScale == m.mainTextureScale && e.uvOffset == m.mainTextureOffset &&
      e.mesh == renderer.Mesh() && e.model == renderer.Model() && e.texture == m.mainTexture)
    return false;
  const std::uint32_t slot = static_cast<std::uint32_t>(&e - entries.data());
  if (renderer.HasOwnMaterial() && !e.watched) {
    e.watched = true;
    watched.push_back(slot);
  }
  e.fresh = false;
  e.plain = plain;
  e.material = &m;
  e.castShadows = renderer.CastShadows();
  e.color = m.color;
  e.uvScale = m.mainTextureScale;
  e.uvOffset = m.mainTextureOffset;
  if (e.mesh != renderer.Mesh()) e.mesh = renderer.Mesh();
  if (e.model != renderer.Model()) e.model = renderer.Model();
  if (e.texture != m.mainTexture) e.texture = m.mainTexture;
  DrawKey key;
  if (!resolver.KeyOf(renderer, m, key)) {
    // Unplace must run before drawable is cleared, because it does nothing for an entry that is
    // not drawable. The look is already recorded, so a plain renderer without a key is not
    // resolved again until its look changes.
    Unplace(e);
    e.drawable = false;
    return true;
  }
  const bool transparent = m.IsTransparent();
  // Colour and texture offsets live in the instance, so changing only a tint keeps the entry in
  // its batch.
  if (!e.drawable || !(e.key == key) || e.transparent != transparent) {
    Unplace(e);
    e.key = key;
    e.transparent = transparent;
    e.drawable = true;
    Place(slot, key, transparent);
  }
  DrawInstance& instance = InstanceOf(e);
  instance.color[0] = m.color.r;
  instance.color[1] = m.color.g;
  instance.color[2] = m.color.b;
  instance.color[3] = m.color.a;
  instance.uvTransform[0] = m.mainTextureScale.x;
  instance.uvTransform[1] = m.mainTextureScale.y;
  instance.uvTransform[2] = m.mainTextureOffset.x;
  instance.uvTransform[3] = m.mainTextureOffset.y;
  return true;
}

void SceneDrawList::SetPose(Entry& e, const Matrix4& world) {
  std::memcpy(InstanceOf(e).model, world.m, sizeof world.m);
  e.position = {world.m[12], world.m[13], world.m[14]};
  // Records the walk's stamp, not the transform's own: with 40 stored, a move stamped 38 is
  // skipped later and one stamped 41 is read.
  e.poseStamp = stamp;
}

void SceneDrawList::SetLayer(Entry& e, int layer) {
  e.layer = layer;
  if (e.batch != kNone) batches[e.batch].layerBits[e.index] = 1u << (layer & 31);
}

// Call this only to write, since it marks the instance dirty. The reference lasts only until the
// batch's array next grows or shrinks.
DrawInstance& SceneDrawList::InstanceOf(Entry& e) {
  if (e.batch == kNone) return e.own;
  Batch& b = batches[e.batch];
  MarkDirty(b, e.index);
  return b.instances[e.index];
}

// One span covers all changes: marking 2 and then 7 gives [2, 8), including the untouched ones
// between.
void SceneDrawList::MarkDirty(Batch& b, std::size_t index) {
  b.dirtyFirst = std::min(b.dirtyFirst, index);
  b.dirtyEnd = std::max(b.dirtyEnd, index + 1);
}

std::uint32_t SceneDrawList::BatchFor(const DrawKey& key) {
  // Objects of a kind mostly come one after another; the batch found last is tried first.
  if (lastBatch != kNone && batches[lastBatch].key == key) return lastBatch;
  for (std::uint32_t i = 0; i < batches.size(); ++i)
    if (batches[i].key == key) return lastBatch = i;
  // Batches are not removed when they empty, so the indices held by entries stay valid.
  batches.emplace_back().key = key;
  return lastBatch = static_cast<std::uint32_t>(batches.size() - 1);
}

void SceneDrawList::Place(std::uint32_t slot, const DrawKey& key, bool transparent) {
  Entry& e = entries[slot];
  if (transparent) {
    e.batch = kNone;
    return;
  }
  e.batch = BatchFor(key);
  Batch& b = batches[e.batch];
  e.index = static_cast<std::uint32_t>(b.instances.size());
  // Starts from the entry's own copy, which Unplace filled when the entry came from another batch,
  // so its matrix survives the move.
  b.instances.push_back(e.own);
  b.layerBits.push_back(1u << (e.layer & 31));
  b.owners.push_back(slot);
  MarkDirty(b, e.index);
}

void SceneDrawList::Unplace(Entry& e) {
  if (!e.drawable || e.batch == kNone) return;
  Batch& b = batches[e.batch];
  // Its instance goes with it (a move to another batch carries it), the last one takes its place.
  e.own = b.instances[e.index];
  const std::size_t last = b.instances.size() - 1;
  // With four instances, removing index 1 moves number 3 into its place, and the moved entry's
  // index must become 1 or its later writes would land on the wrong instance.
  if (e.index != last) {
    b.instances[e.index] = b.instances[last];
    b.layerBits[e.index] = b.layerBits[last];
    b.owners[e.index] = b.owners[last];
    entries[b.owners[e.index]].index = e.index;
    MarkDirty(b, e.index);
  }
  b.instances.pop_back();
  b.layerBits.pop_back();
  b.owners.pop_back();
  // The span may not reach past the shortened array: [3, 4) becomes empty when the last of four
  // goes.
  if (b.dirtyEnd > b.instances.size()) b.dirtyEnd = b.instances.size();
  if (b.dirtyFirst >= b.dirtyEnd) b.dirtyFirst = SIZE_MAX, b.dirtyEnd = 0;
  e.batch = kNone;
}

void SceneDrawList::Sweep() {
  // The walk counts an entry once, so equal totals mean none was missed and the scan can be
  // skipped.
  if (seen == live) return;
  for (std::uint32_t slot = 0; slot < entries.size(); ++slot)
    if (entries[slot].live && entries[slot].seenFrame != frame) Forget(slot);
}

bool SceneDrawList::Drop(std::uint32_t slot, ObjectId id) {
  if (!Holds(slot, id)) return false;
  Forget(slot);
  return true;
}

std::uint32_t SceneDrawList::SlotOf(const MeshRenderer& renderer) const {
  return Holds(renderer.drawSlot, renderer.Id()) ? renderer.drawSlot : kNone;
}

void SceneDrawList::SetPoseAt(std::uint32_t slot, const Matrix4& world) {
  Entry& e = entries[slot];
  // An entry that is not drawable needs no matrix yet: when it becomes drawable, the look counts
  // as changed and Update reads the pose.
  if (e.drawable) SetPose(e, world);
}

void SceneDrawList::Forget(std::uint32_t slot) {
  Entry& e = entries[slot];
  Unplace(e);
  // This shifts the list Watched returns, so a loop over that list must not drop entries as it
  // goes.
  if (e.watched) watched.erase(std::find(watched.begin(), watched.end(), slot));
  e.live = false;
  e.drawable = false;
  e.watched = false;
  e.renderer = nullptr;
  e.material = nullptr;
  e.id = {};
  // The entry stays in the array, so other slots keep their numbers. The renderer is not touched,
  // as it may already be destroyed; Holds rejects its old slot.
  freeSlots.push_back(slot);
  --live;
}

bool SceneDrawList::TakeDirty(std::size_t batch, std::size_t& first, std::size_t& count) {
  Batch& b = batches[batch];
  if (b.dirtyFirst >= b.dirtyEnd) return false;
  first = b.dirtyFirst;
  count = b.dirtyEnd - b.dirtyFirst;
  b.dirtyFirst = SIZE_MAX;
  b.dirtyEnd = 0;
  return true;
}

}  // namespace Engine
