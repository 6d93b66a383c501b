/*
 * Tracks whether an effect counts as playing and how many particles were requested, logging each
 * request.
 */
#include "engine/anim/particle_system.h"

#include "engine/scene/field_codec.h"

namespace Engine {
void RegisterParticleSystem() {
  RegisterComponent<ParticleSystem>(
      "ParticleSystem", {Field("playOnAwake", &ParticleSystem::playOnAwake), Field("loop", &ParticleSystem::loop)});
}

void ParticleSystem::OnEnabled() {
  if (playOnAwake) Play();
}
void ParticleSystem::Play() {
  playing = true;
  calls.Add("Play");
}
void ParticleSystem::Stop() {
  playing = false;
  calls.Add("Stop");
}
void ParticleSystem::Clear() { calls.Add("Clear"); }
void ParticleSystem::Emit(int count) {
  // Emit(5) then Emit(-2) leaves the total at 5 but logs both calls.
  if (count > 0) emitted += count;
  calls.Add("Emit");
}

}  // namespace Engine
