/*
 * Thin static front that forwards each draw and reseed to RandomSource::Current(), so results
 * follow the current world's generator and its seed.
 */
#include "engine/core/random.h"

#include "engine/core/random_source.h"

namespace Engine {

void Random::SetSeed(std::uint32_t seed) { RandomSource::Current().Seed(seed); }

float Random::Value() { return RandomSource::Current().UnitFloatInclusive(); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) { return RandomSource::Current().IntBelow(min, max); }

}  // namespace Engine
