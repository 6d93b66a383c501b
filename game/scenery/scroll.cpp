/*
 * Scrolls a texture by computing its vertical offset afresh from total game time, so no rounding
 * error builds up between frames.
 */
#include "game/scenery/scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_codec.h"

void RegisterScroll() {
  Engine::RegisterComponent<Scroll>(
      "Scroll", {Engine::Field("scrollSpeed", &Scroll::scrollSpeed), Engine::Field("offset", &Scroll::offset)});
}

void Scroll::OnStart() {
  rend = GetGameObject().GetComponentInChildren<Engine::Renderer>();
  material = rend ? &rend->GetMaterial() : nullptr;
}

void Scroll::OnUpdate() {
  // The product stays in double until the whole part is removed, which keeps the fraction precise
  // in long runs; 12.75 gives an offset of 0.75.
  const double t = Engine::Time::TimeAsDouble() * scrollSpeed;
  offset.y = std::clamp(static_cast<float>(t - std::floor(t)), 0.0f, 1.0f);
  // The material belongs to the renderer; only touch it while the renderer lives.
  if (rend && material) material->mainTextureOffset = {offset.x, offset.y};
}
