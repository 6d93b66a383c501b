#pragma once

namespace ZembraSDK {

// The type of a value in the cloud archive; the numbers are the wire format.
enum class KeyType { String = 0, Int = 1, Float = 2 };

}  // namespace ZembraSDK
