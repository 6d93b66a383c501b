/*
 * Reads numbers from the preferences and checks each against its range before handing it out. A
 * refused value is logged with its replacement, but the store is not rewritten, so the next read
 * meets and logs it again.
 */
#include "game/storage/stored_values.h"

#include <climits>
#include <cmath>

#include "engine/scene/build_list.h"
#include "engine/storage/preferences.h"
#include "framework/utility/debug.h"

namespace {

void LogReplaced(const std::string& key, const std::string& stored, const std::string& used) {
  ZembraFramework::Utility::Debug::LogWarning("stored \"" + key + "\" = " + stored + " is out of range; " + used +
                                              " is used");
}

}  // namespace

int StoredLevel() {
  const int level = Engine::Preferences::GetInt("Level", 0);
  // The level's scene is build index level + 1; without a build list only the arithmetic is bounded.
  const int scenes = Engine::BuildList::Count();
  // With 5 scenes in the list, levels 0 to 3 pass, since level 3 loads build index 4. Without a
  // list the limit keeps level + 1 from overflowing.
  const bool hasScene = level >= 0 && (scenes > 0 ? level < scenes - 1 : level < INT_MAX - 1);
  if (hasScene) return level;
  LogReplaced("Level", std::to_string(level), "0");
  return 0;
}

int StoredInt(const std::string& key, int fallback, int low, int high) {
  const int value = Engine::Preferences::GetInt(key, fallback);
  if (value >= low && value <= high) return value;
  // The nearer bound is used: 5000 in [0, 4200] gives 4200, and -3 gives 0. The fallback of an
  // absent key passes through the same check.
  const int used = value < low ? low : high;
  LogReplaced(key, std::to_string(value), std::to_string(used));
  return used;
}

float StoredFloat(const std::string& key, float fallback, float low, float high) {
  const float value = Engine::Preferences::GetFloat(key, fallback);
  if (std::isfinite(value) && value >= low && value <= high) return value;
  LogReplaced(key, std::to_string(value), std::to_string(fallback));
  return fallback;
}

int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum can only overflow when both numbers have the same sign, so the sign of b alone tells
  // which limit was passed.
  return b > 0 ? INT_MAX : INT_MIN;
}
