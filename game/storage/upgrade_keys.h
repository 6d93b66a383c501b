#pragma once
#include <array>

// The stored keys of a level's boosts. They belong to the level: a retry keeps
// them, advancing to the next level forgets them all.
namespace UpgradeKeys {

inline constexpr const char* Size = "Size";
inline constexpr const char* Time = "Time";
inline constexpr const char* SizeMax = "SizeMax";
inline constexpr const char* TimeMax = "TimeMax";
inline constexpr const char* SizePrice = "SizePrice";
inline constexpr const char* TimePrice = "TimePrice";

inline constexpr std::array<const char*, 6> All = {Size, Time, SizeMax, TimeMax, SizePrice, TimePrice};

// Deletes every boost key, so the next level starts from its scene's prices.
void ForgetAll();

}  // namespace UpgradeKeys
