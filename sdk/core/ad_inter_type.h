#pragma once

namespace ZembraSDK {

// The kinds of interstitial, as ad events report them.
enum class AdInterType { spot_sys = 0, videospot = 1, matrixspot = 2 };

}  // namespace ZembraSDK
