/*
 * Picks the asset path for each SDK dialog. The public getters differ only in the setting and the
 * two built-in paths they hand to Choose, which falls back on IsLandscape when the setting is
 * empty. Nothing is cached, so a changed setting or resolution takes effect at the next call.
 */
#include "sdk/core/sdk_dialog_paths.h"

#include "framework/core/framework_config.h"
#include "sdk/core/sdk_config.h"

namespace ZembraSDK {

bool SDKDialogPaths::IsLandscape() {
  const auto& resolution = ZembraFramework::FrameworkConfig::ReferenceResolution;
  // A square resolution counts as portrait: 1920 x 1080 gives true, 1080 x 1080 gives false.
  return resolution.x > resolution.y;
}

std::string SDKDialogPaths::Choose(const std::string& setting, std::string_view landscape, std::string_view portrait) {
  // A custom path wins in both orientations, and it is returned as it is, without checking that
  // the asset exists.
  if (!setting.empty()) return setting;
  return std::string(IsLandscape() ? landscape : portrait);
}

std::string SDKDialogPaths::Privacy() {
  return Choose(SDKConfig::PrivacyPanel, "SDKPrefabs/Privacy/PrivacyLSPanel", "SDKPrefabs/Privacy/PrivacyPPanel");
}

std::string SDKDialogPaths::PrivacyConfirm() {
  return Choose(SDKConfig::PrivacyConfirmPanel, "SDKPrefabs/Privacy/PrivacyConfirmLSPanel",
                "SDKPrefabs/Privacy/PrivacyConfirmPPanel");
}

std::string SDKDialogPaths::PrivacyDetail() {
  return Choose(SDKConfig::PrivacyDetailPanel, "SDKPrefabs/Privacy/PrivacyDetailLSPanel",
                "SDKPrefabs/Privacy/PrivacyDetailPPanel");
}

std::string SDKDialogPaths::TermsDetail() {
  return Choose(SDKConfig::TermsDetailPanel, "SDKPrefabs/Privacy/TermsDetailLSPanel",
                "SDKPrefabs/Privacy/TermsDetailPPanel");
}

std::string SDKDialogPaths::Age() {
  return Choose(SDKConfig::AgePanel, "SDKPrefabs/Age/AgeLSPanel", "SDKPrefabs/Age/AgePPanel");
}

std::string SDKDialogPaths::RealName() {
  return Choose(SDKConfig::RealNamePanel, "SDKPrefabs/RealName/RealNameLSPanel", "SDKPrefabs/RealName/RealNamePPanel");
}

}  // namespace ZembraSDK
