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
  calls.push_back("Play");
}
void ParticleSystem::Stop() {
  playing = false;
  calls.push_back("Stop");
}
void ParticleSystem::Clear() { calls.push_back("Clear"); }
void ParticleSystem::Emit(int count) {
  if (count > 0) emitted += count;
  calls.push_back("Emit");
}

}  // namespace Engine
