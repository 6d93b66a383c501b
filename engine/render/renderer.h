#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Engine {

// Draws its object's mesh with a material. The shared material is the one the
// scene gave it; GetMaterial() makes this renderer's own copy on first use, so
// changes stay on this renderer.
//
// A window keeps what it drew between frames and redoes only what it is told
// changed: every change of the look goes through the setters, which tell it.
// The own material is the one exception: it is handed out to be edited in
// place (a fade, a flash, a scrolling texture), so drawing reads the few
// renderers that have one every frame.
class Renderer : public Component {
 public:
  const Material& SharedMaterial() const { return sharedMaterial; }
  void SetSharedMaterial(Material material);
  // Changes the shared material in place (no copy): edit(material), then drawing is told.
  template <class Edit>
  void EditSharedMaterial(Edit&& edit) {
    edit(sharedMaterial);
    LookChanged();
  }
  bool CastShadows() const { return castShadows; }
  void SetCastShadows(bool value);

  Material& GetMaterial();
  bool HasOwnMaterial() const { return ownMaterial != nullptr; }
  // What draws: this renderer's own material once it has one, else the shared one.
  const Material& ActiveMaterial() const { return ownMaterial ? *ownMaterial : sharedMaterial; }

  void OnEnabled() override { LookChanged(); }
  void OnDisabled() override { LookChanged(); }

  // Where a window's draw list keeps what it last drew of this renderer; the list's own.
  mutable std::uint32_t drawSlot = UINT32_MAX;

 protected:
  // Tells the world's drawing that this renderer must be read again.
  void LookChanged();

 private:
  Material sharedMaterial;
  std::unique_ptr<Material> ownMaterial;
  bool castShadows = true;
};

}  // namespace Engine
