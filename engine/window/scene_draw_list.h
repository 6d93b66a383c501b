#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object_table.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace Engine {

class MeshRenderer;
struct Material;
struct Matrix4;

// One object's data as the instanced shaders read it.
struct DrawInstance {
  float model[16];
  float color[4];
  float uvTransform[4];  // scale x, y, offset x, y
};

// What objects share to be drawn in one instanced call: mesh, texture and blend.
struct DrawKey {
  int mesh = 0;
  unsigned texture = 0;
  int srcBlend = 0, dstBlend = 0;  // 0 for opaque
  bool depthWrite = true;
  bool castShadows = true;
  bool operator==(const DrawKey&) const = default;
};

// Turns a renderer's look into its key; false when it has nothing to draw.
class DrawKeyResolver {
 public:
  virtual ~DrawKeyResolver() = default;
  virtual bool KeyOf(const MeshRenderer& renderer, const Material& material, DrawKey& key) = 0;
};

// The drawn renderers kept between frames: opaque ones as flat instance
// arrays per key (what one draw call reads), blended ones on their own for
// sorting. A full read of the scene hands every renderer it draws to Update,
// which redoes only what changed: a look that differs from the one last read
// (mesh, model, shadows, material), a pose whose transform or an ancestor
// moved since (by move stamps), a layer; Sweep then drops the renderers the
// walk no longer met. Between full reads the owner hands over only what it
// was told changed (Update, Drop, SetPoseAt) and rereads the renderers with
// a material of their own (Watched). Each batch notes the span of its
// instances that changed, so only that needs uploading. A steady frame
// allocates nothing.
class SceneDrawList {
 public:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  struct Batch {
    DrawKey key;
    std::vector<DrawInstance> instances;
    std::vector<std::uint32_t> layerBits;  // 1 << layer, per instance
    std::vector<std::uint32_t> owners;     // the entry of each instance
    // Changed instances since the last TakeDirty: [dirtyFirst, dirtyEnd).
    std::size_t dirtyFirst = SIZE_MAX, dirtyEnd = 0;
  };

  struct Entry {
    const MeshRenderer* renderer = nullptr;  // read through only while its id is alive
    ObjectId id;
    std::uint32_t seenFrame = 0;
    std::uint64_t poseStamp = 0;  // the move stamp its matrix is up to
    bool live = false;
    bool fresh = true;  // nothing read yet
    // The look as last read.
    const Material* material = nullptr;
    std::string mesh, model, texture;
    Color color;
    Vector2 uvScale, uvOffset;
    bool castShadows = true;
    bool plain = false;    // no keywords or extra values: the fields above are the whole look
    bool watched = false;  // has a material of its own, edited in place
    int layer = 0;
    // Where it draws.
    bool drawable = false;
    bool transparent = false;
    DrawKey key;
    std::uint32_t batch = kNone, index = 0;  // opaque: its instance in a batch
    DrawInstance own{};                      // blended: its instance
    Vector3 position;                        // blended: for sorting
  };

  // Starts a frame's walk; stamp is the world's latest move stamp.
  void BeginFrame(std::uint64_t stamp);
  // A renderer the walk draws, with its object's layer and the latest move stamp
  // of its transform and ancestors; world() gives the object's world matrix and
  // is called only when the pose must be read again. The entry's index, or kNone
  // when it draws nothing.
  template <class WorldMatrix>
  std::uint32_t Update(const MeshRenderer& renderer, int layer, std::uint64_t poseStamp, WorldMatrix&& world,
                       DrawKeyResolver& resolver) {
    const std::uint32_t slot = Track(renderer);
    Entry& e = entries[slot];
    const bool lookChanged = ReadLook(e, renderer, resolver);
    if (!e.drawable) return kNone;
    if (lookChanged || poseStamp > e.poseStamp) SetPose(e, world());
    if (e.layer != layer) SetLayer(e, layer);
    return slot;
  }
  // Drops the renderers this frame's walk did not meet.
  void Sweep();
  // Forgets the renderer kept at slot if it is still the one with this id (it
  // was hidden, disabled or destroyed); true when it was kept there.
  bool Drop(std::uint32_t slot, ObjectId id);
  bool Holds(std::uint32_t slot, ObjectId id) const {
    return slot < entries.size() && entries[slot].live && entries[slot].id == id;
  }
  // The slot keeping this renderer, or kNone.
  std::uint32_t SlotOf(const MeshRenderer& renderer) const;
  // A kept renderer's transform or an ancestor moved.
  void SetPoseAt(std::uint32_t slot, const Matrix4& world);
  // The kept renderers with a material of their own: it may change without a word, so they are read each frame.
  const std::vector<std::uint32_t>& Watched() const { return watched; }

  const std::vector<Batch>& Batches() const { return batches; }
  const Entry& At(std::uint32_t slot) const { return entries[slot]; }
  std::size_t Count() const { return live; }
  // The changed span of a batch, then clears it; false when nothing changed.
  bool TakeDirty(std::size_t batch, std::size_t& first, std::size_t& count);

 private:
  std::uint32_t Track(const MeshRenderer& renderer);
  // Reads the look again when it differs from the last one; true when it did.
  bool ReadLook(Entry& e, const MeshRenderer& renderer, DrawKeyResolver& resolver);
  void SetPose(Entry& e, const Matrix4& world);
  void SetLayer(Entry& e, int layer);
  void Forget(std::uint32_t slot);
  void Place(std::uint32_t slot, const DrawKey& key, bool transparent);
  void Unplace(Entry& e);
  DrawInstance& InstanceOf(Entry& e);
  void MarkDirty(Batch& b, std::size_t index);
  std::uint32_t BatchFor(const DrawKey& key);

  std::vector<Entry> entries;
  std::vector<std::uint32_t> freeSlots;
  std::vector<std::uint32_t> watched;
  std::vector<Batch> batches;
  std::uint32_t lastBatch = kNone;
  std::uint32_t frame = 0;
  std::uint64_t stamp = 0;
  std::size_t live = 0, seen = 0;
};

}  // namespace Engine
