/*
 * Turns the dialog manager's two ways of failing, a false return and an exception, into one false
 * result with a log line, and unpacks the closing value for the caller.
 */
#include "sdk/core/sdk_dialog_opener.h"

#include <any>
#include <exception>
#include <utility>

#include "framework/core/gi.h"
#include "framework/ui/dialog_manager.h"
#include "framework/utility/debug.h"

namespace ZembraSDK {
namespace {
using ZembraFramework::UIResult;

UIResult ResultOf(const std::any& result) {
  // The pointer form of any_cast yields null for an empty or differently typed value, where the
  // reference form would throw.
  const UIResult* value = std::any_cast<UIResult>(&result);
  return value ? *value : UIResult::None;
}
}  // namespace

bool OpenSDKDialog(const std::string& operation, const std::string& path, std::function<void(UIResult)> done) {
  using ZembraFramework::Utility::Debug;
  try {
    ZembraFramework::DialogManager::Callback callback;
    // Without `done` the callback stays empty, since a wrapper around an empty function would
    // throw when called.
    if (done) callback = [done = std::move(done)](const std::any& result) { done(ResultOf(result)); };
    if (ZembraFramework::GI::DialogMgr().Create(path, std::move(callback))) return true;
    Debug::LogSDK(operation + ".fail " + path + " is already open");
  } catch (const std::exception& e) {
    Debug::LogSDK(operation + ".fail " + e.what());
  }
  return false;
}

}  // namespace ZembraSDK
