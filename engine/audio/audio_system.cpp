/*
 * Owns the world's audio output, which starts as a headless backend, and advances it at the end of
 * each frame.
 */
#include "engine/audio/audio_system.h"

#include "engine/audio/headless_audio_backend.h"
#include "engine/core/world.h"

namespace Engine {

AudioSystem::AudioSystem() : backend(std::make_unique<HeadlessAudioBackend>()) {}
AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::Current() { return World::Current().System<AudioSystem>(); }

// Null is ignored, which keeps Backend() valid to dereference. The old backend is destroyed
// together with its voices.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> replacement) {
  if (replacement) backend = std::move(replacement);
}

HeadlessAudioBackend* AudioSystem::Headless() { return dynamic_cast<HeadlessAudioBackend*>(backend.get()); }

void AudioSystem::EndOfFrame() { backend->Advance(GetWorld().Clock().unscaledDeltaTime); }

}  // namespace Engine
