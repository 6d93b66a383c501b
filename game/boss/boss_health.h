#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>

// A boss's full health: its template's base, 1800 unless the template sets
// another, plus 400 for every level passed (levels count from 0).
constexpr int kBossBaseHealth = 1800;
constexpr int kBossHealthPerLevel = 400;

// Saturates rather than wrapping for a stored level far out of range.
constexpr int BossHealthAtLevel(int baseHealth, int level) {
  const std::int64_t health =
      static_cast<std::int64_t>(baseHealth) + static_cast<std::int64_t>(level) * kBossHealthPerLevel;
  return static_cast<int>(std::clamp<std::int64_t>(health, INT_MIN, INT_MAX));
}
