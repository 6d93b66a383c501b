#pragma once
#include <string>

namespace ZembraSDK {

// Where the publisher's documents lie on the data host: under
// FrameworkConfig::DataUrl + "comm/company/" + SDKConfig::CompanyName.
class PrivacyDocuments {
 public:
  PrivacyDocuments() = delete;

  static constexpr int AgreementPageCount = 3;

  // The privacy policy text; SDKConfig::CustomPrivacy instead when it is set.
  static std::string PolicyUrl();
  // Page n (1 to AgreementPageCount) of the user agreement, a JPEG picture.
  static std::string AgreementPageUrl(int n);
};

}  // namespace ZembraSDK
