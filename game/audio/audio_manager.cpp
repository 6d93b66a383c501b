/*
 * Turns a short sound name into an asset path, so that "Click" becomes "Audio/Click", and does
 * nothing when the game's or the framework's audio manager is missing.
 */
#include "game/audio/audio_manager.h"

#include <string>

#include "engine/scene/field_codec.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"

void RegisterAudioManager() { Engine::RegisterComponent<AudioManager>("AudioManager"); }

void AudioManager::Play(std::string_view name) {
  ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio();
  if (!audio) return;
  std::string path = "Audio/";
  path += name;
  audio->PlayOneShot(path);
}

void PlayGameSound(std::string_view name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(name);
}
