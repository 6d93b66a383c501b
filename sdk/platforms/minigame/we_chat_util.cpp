/*
 * Provides the one shared WeChatUtil, created on first use.
 */
#include "sdk/platforms/minigame/we_chat_util.h"

namespace ZembraSDK {

WeChatUtil& WeChatUtil::Instance() {
  static WeChatUtil util;
  return util;
}

}  // namespace ZembraSDK
