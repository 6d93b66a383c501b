#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace Engine {

// Draws its object's mesh with a material. The shared material is the one the
// scene gave it; GetMaterial() makes this renderer's own copy on first use, so
// changes stay on this renderer.
class Renderer : public Component {
 public:
  Material sharedMaterial;
  bool castShadows = true;

  Material& GetMaterial();
  bool HasOwnMaterial() const { return ownMaterial != nullptr; }
  // What draws: this renderer's own material once it has one, else the shared one.
  const Material& ActiveMaterial() const { return ownMaterial ? *ownMaterial : sharedMaterial; }

  // Where a window's draw list keeps what it last drew of this renderer; the list's own.
  mutable std::uint32_t drawSlot = UINT32_MAX;

 private:
  std::unique_ptr<Material> ownMaterial;
};

}  // namespace Engine
