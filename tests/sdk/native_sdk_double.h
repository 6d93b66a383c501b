#pragma once
#include <map>
#include <string>
#include <vector>

namespace ZembraSDK {

// The native SDK's two classes as a test plays them: every call of the native
// contract is recorded as "JsUtil.callAndroid(2102)", text answers come from
// `answers` (by method name, "" when absent), and while `broken` is set every
// method throws as a failing native SDK would.
class NativeSdkDouble {
 public:
  // Registers com.util.JniUtil and com.util.JsUtil, replacing any stand-in.
  NativeSdkDouble();
  ~NativeSdkDouble();
  NativeSdkDouble(const NativeSdkDouble&) = delete;
  NativeSdkDouble& operator=(const NativeSdkDouble&) = delete;

  std::vector<std::string> calls;
  std::map<std::string, std::string> answers;
  bool broken = false;
};

}  // namespace ZembraSDK
