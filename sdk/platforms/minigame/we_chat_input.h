#pragma once
#include "engine/core/component.h"

namespace ZembraSDK {

// Opens the WeChat host's keyboard for a text input; without a host it does nothing.
class WeChatInput : public Engine::Component {};

}  // namespace ZembraSDK
