#pragma once
#include "engine/core/component.h"

namespace ZembraSDK {

// Forwards touches to the WeChat host's input layer; without a host it does nothing.
class WeChatTouch : public Engine::Component {};

}  // namespace ZembraSDK
