#pragma once
// The game's stored keys read for use as levels, indices, prices, counts and
// sizes. The store also holds whatever a cloud archive download brought, so a
// value the game cannot use is logged on the game channel and brought into
// range instead of overflowing where it is used.
#include <string>

// Bounds of the stored floats; what the game itself stores stays far inside them.
inline constexpr float MaxStoredTime = 86400;  // a day of countdown
inline constexpr float MinStoredSize = 0.01f;
inline constexpr float MaxStoredSize = 10000;

// Stored "Level" (default 0) as a level whose scene is in the build list
// (build index value + 1); any other value reads as 0.
int StoredLevel();

// The stored int `key` (`fallback` when absent), clamped into [low, high].
int StoredInt(const std::string& key, int fallback, int low, int high);

// The stored float `key` (`fallback` when absent); a value outside [low, high]
// or not a number reads as `fallback`.
float StoredFloat(const std::string& key, float fallback, float low, float high);

// a + b without wrapping: the 32-bit limits hold a sum past them.
int SaturatingAdd(int a, int b);
