#pragma once
#include <string>

// The game's static switches and sound paths. Not the SDK's online
// configuration record of the same name, which lives in its own namespace.
class GameConfig {
 public:
  GameConfig() = delete;

  // The settings panel's switches as last read or set.
  static inline bool IsMusic = false;
  static inline bool IsAudio = false;
  static inline bool IsVibrate = false;
  // Background music, looping across levels.
  static inline const std::string Bgm = "Audio/Bg";
  // The last seconds of a level's countdown.
  static inline const std::string Countdown = "New/countdown";
};
