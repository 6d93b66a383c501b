#pragma once
#include <string>
#include <string_view>

namespace ZembraSDK {

// The asset paths of the SDK's dialogs: the SDKConfig setting when it is not
// empty, otherwise the landscape ("LS") or portrait ("P") asset, landscape when
// the framework's reference resolution is strictly wider than tall. Settings
// and resolution are read at every call.
class SDKDialogPaths {
 public:
  SDKDialogPaths() = delete;

  static std::string Privacy();
  static std::string PrivacyConfirm();
  static std::string PrivacyDetail();
  static std::string TermsDetail();
  static std::string Age();
  static std::string RealName();

  static bool IsLandscape();
  static std::string Choose(const std::string& setting, std::string_view landscape, std::string_view portrait);
};

}  // namespace ZembraSDK
