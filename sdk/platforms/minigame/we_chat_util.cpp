#include "sdk/platforms/minigame/we_chat_util.h"

namespace ZembraSDK {

WeChatUtil& WeChatUtil::Instance() { return Engine::ServiceLocator::Current().Get<WeChatUtil>(); }

}  // namespace ZembraSDK
