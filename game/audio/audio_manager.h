#pragma once
#include <string_view>

#include "framework/core/mono_singleton.h"

// The game's sound call: a short name ("Click") played from "Audio/" as a
// one-shot effect through the framework's audio manager, which skips it while
// effects are switched off and logs a missing sound.
class AudioManager : public Framework::MonoSingleton<AudioManager> {
 public:
  void Play(std::string_view name);
};

// Plays a game sound through the scene's AudioManager; nothing when the scene
// has none left to give.
void PlayGameSound(std::string_view name);
