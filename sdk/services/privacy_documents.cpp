/*
 * Joins configured values into document addresses; it downloads nothing.
 */
#include "sdk/services/privacy_documents.h"

#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"

namespace ZembraSDK {
namespace {
std::string CompanyAssets() {
  // DataUrl is joined directly to "comm", so it has to end with a slash.
  return ZembraFramework::FrameworkConfig::DataUrl + "comm/company/" + SDKConfig::CompanyName + "/app/src/main/assets/";
}
}  // namespace

std::string PrivacyDocuments::PolicyUrl() {
  // A custom address is used whole, with no file name added.
  if (!SDKConfig::CustomPrivacy.empty()) return SDKConfig::CustomPrivacy;
  return CompanyAssets() + "privacypolicy.txt";
}

std::string PrivacyDocuments::AgreementPageUrl(int n) {
  return CompanyAssets() + "agreement_" + std::to_string(n) + ".jpg";
}

}  // namespace ZembraSDK
