/*
 * Refuses each operation through one helper, which logs the name and calls fail before the
 * operation returns. The success callback is dropped unused.
 */
#include "sdk/platforms/minigame/ks_util.h"

#include <string>

#include "framework/utility/debug.h"

namespace ZembraSDK {

KSUtil& KSUtil::Instance() {
  static KSUtil util;
  return util;
}

void KSUtil::Refuse(const char* operation, const FailAction& fail) {
  ZembraFramework::Utility::Debug::LogSDK(std::string("KSUtil.") + operation);
  // An empty fail is skipped, which leaves the log line as the only trace.
  if (fail) fail(0, NotThisHost);
}

void KSUtil::CheckCommonUse(Action, FailAction fail) { Refuse("CheckCommonUse", fail); }
void KSUtil::AddCommonUse(Action, FailAction fail) { Refuse("AddCommonUse", fail); }
void KSUtil::AddShortcut(Action, FailAction fail) { Refuse("AddShortcut", fail); }
void KSUtil::CheckShortcut(Action, FailAction fail) { Refuse("CheckShortcut", fail); }

}  // namespace ZembraSDK
