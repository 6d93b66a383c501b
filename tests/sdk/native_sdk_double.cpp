/*
 * Plays the native side of the SDK by registering two classes of handlers with the native bridge,
 * so calls to com.util.JniUtil and com.util.JsUtil end up here. One lambda turns each table row
 * into a handler that logs the call, then throws or answers by its declared result type. The
 * handlers hold a pointer to the double, so it must stay alive while they are registered, and the
 * destructor takes both classes out again.
 */
#include "tests/sdk/native_sdk_double.h"

#include <stdexcept>

#include "engine/bridge/native_bridge.h"

namespace ZembraSDK {
namespace {

using Engine::NativeArgs;
using Engine::NativeBridge;
using Engine::NativeClass;
using Engine::NativeSignature;
using Engine::NativeType;
using Engine::NativeValue;

struct MethodSpec {
  const char* name;
  NativeSignature signature;
};

}  // namespace

NativeSdkDouble::NativeSdkDouble() {
  using S = NativeType;
  // Name and result are copied into the handler because `spec` refers to a temporary table row
  // that is gone once the constructor returns.
  const auto add = [this](NativeClass& nativeClass, const std::string& shortName, const MethodSpec& spec) {
    const std::string method = spec.name;
    const NativeType result = spec.signature.result;
    nativeClass.StaticMethod(method, spec.signature, [this, shortName, method, result](const NativeArgs& args) {
      std::string call = shortName + "." + method + "(";
      for (size_t i = 0; i < args.size(); ++i) call += (i ? ", " : "") + args[i].Describe();
      // Logged before the `broken` check, so a call that throws still appears in `calls`.
      calls.push_back(call + ")");
      if (broken) throw std::runtime_error("native " + method + " broke");
      // Looking up a missing name inserts "", which becomes the answer.
      if (result == S::String) return NativeValue(answers[method]);
      if (result == S::Bool) return NativeValue(true);
      return NativeValue();
    });
  };
  NativeClass jni("com.util.JniUtil");
  for (const MethodSpec& spec : {MethodSpec{"getChannel", {{}, S::String}}, MethodSpec{"getLoginData", {{}, S::String}},
                                 MethodSpec{"getStringValue", {{S::String}, S::Bool}}})
    add(jni, "JniUtil", spec);
  NativeClass js("com.util.JsUtil");
  for (const MethodSpec& spec :
       {MethodSpec{"getValue2", {{S::String}, S::String}}, MethodSpec{"getStringValue", {{S::String}, S::String}},
        MethodSpec{"getHeader", {{}, S::String}}, MethodSpec{"callAndroid", {{S::Int}, S::None}},
        MethodSpec{"showResultAd", {{S::Bool, S::Float}, S::None}},
        MethodSpec{"showPauseAd", {{S::Bool, S::Float}, S::None}}, MethodSpec{"callPay", {{S::Int}, S::None}},
        MethodSpec{"showSpotsAd", {{S::String}, S::None}}, MethodSpec{"closeSpotsAd", {{}, S::None}},
        MethodSpec{"Vibrate", {{S::Int}, S::None}}})
    add(js, "JsUtil", spec);
  NativeBridge::RegisterClass(std::move(jni));
  NativeBridge::RegisterClass(std::move(js));
}

NativeSdkDouble::~NativeSdkDouble() {
  NativeBridge::UnregisterClass("com.util.JniUtil");
  NativeBridge::UnregisterClass("com.util.JsUtil");
}

}  // namespace ZembraSDK
