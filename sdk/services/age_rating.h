#pragma once

namespace ZembraSDK {

// The game's minimum age as the platform reports it (0 = no mark); 16, the
// rating every platform gives without online data, while no platform runs.
int CurrentAgeRating();

}  // namespace ZembraSDK
