#pragma once
#include <string>

namespace ZembraSDK {

// A text of `length` characters, each drawn uniformly from 0-9, A-Z and a-z
// out of the system's random device, for identifiers nobody may guess.
std::string RandomToken(int length);

}  // namespace ZembraSDK
