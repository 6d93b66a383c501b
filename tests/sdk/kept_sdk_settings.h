/*
 * Each member ties itself to one static setting through its default initialiser, so creating a
 * single KeptSdkSettings covers them all and its destruction ends them all. The object has to
 * exist before a case makes its first change, and must live until the case has finished with the
 * settings. A setting without a member here is not covered, so one that cases begin to change
 * needs its own line.
 */
#pragma once
#include <string>

#include "sdk/core/channels/android_config.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_manager.h"
#include "tests/framework/kept_framework_settings.h"
#include "tests/support/restore_setting.h"

namespace ZembraSDK {

// The SDK settings (and the framework's) the cases change, put back as a case
// ends so that the next case in the same process starts from the shipped values.
struct KeptSdkSettings {
  // Declared first, so it is built before the SDK settings and destroyed after them: C++ destroys
  // members in reverse order of declaration.
  ZembraFramework::KeptFrameworkSettings framework;

  Testing::RestoreSetting<std::string> gameName{SDKConfig::GameName};
  Testing::RestoreSetting<bool> isFreeReward{SDKConfig::IsFreeReward};
  Testing::RestoreSetting<bool> enableBanner{SDKConfig::EnableBanner};
  Testing::RestoreSetting<bool> enableInterAd{SDKConfig::EnableInterAd};
  Testing::RestoreSetting<std::string> agePanel{SDKConfig::AgePanel};
  Testing::RestoreSetting<std::string> realNamePanel{SDKConfig::RealNamePanel};
  Testing::RestoreSetting<std::string> privacyPanel{SDKConfig::PrivacyPanel};
  Testing::RestoreSetting<std::string> privacyConfirmPanel{SDKConfig::PrivacyConfirmPanel};
  Testing::RestoreSetting<std::string> privacyDetailPanel{SDKConfig::PrivacyDetailPanel};
  Testing::RestoreSetting<std::string> termsDetailPanel{SDKConfig::TermsDetailPanel};
  Testing::RestoreSetting<std::string> companyName{SDKConfig::CompanyName};
  Testing::RestoreSetting<bool> addEditorComponent{SDKConfig::AddEditorComponent};
  Testing::RestoreSetting<bool> isLog{SDKConfig::IsLog};
  Testing::RestoreSetting<bool> isAbroad{SDKConfig::IsAbroad};
  Testing::RestoreSetting<bool> useServerTime{SDKConfig::UseServerTime};
  Testing::RestoreSetting<int> archivesMaxTime{SDKConfig::ArchivesMaxTime};
  Testing::RestoreSetting<bool> archivesAddPrefix{SDKConfig::ArchivesAddPrefix};
  Testing::RestoreSetting<int> archivesChannel{SDKConfig::ArchivesChannel};
  Testing::RestoreSetting<bool> rankWithLocation{SDKConfig::SetRankWithLocation};
  Testing::RestoreSetting<std::string> customPrivacy{SDKConfig::CustomPrivacy};
  // This setting is a factory, not plain data: one left behind by a case would still be in place
  // when the next case starts.
  Testing::RestoreSetting<ZBSDKManager::PlatformFactory> editorPlatform{ZBSDKManager::EditorPlatform};

  // The editor and Android configurations both have UMID, GameVersion and IsPrivacy, so the member
  // names carry a prefix to keep the two sets apart.
  Testing::RestoreSetting<std::string> editorUmid{ZBEditorConfig::UMID};
  Testing::RestoreSetting<std::string> editorPlatformString{ZBEditorConfig::PlatformString};
  Testing::RestoreSetting<std::string> editorOpenId{ZBEditorConfig::OpenId};
  Testing::RestoreSetting<int> editorGameVersion{ZBEditorConfig::GameVersion};
  Testing::RestoreSetting<bool> editorEnterGameNoData{ZBEditorConfig::IsEnterGameNoData};
  // Platform is held as text even though the member is called a number; PlatformString is a
  // separate setting with its own member above.
  Testing::RestoreSetting<std::string> editorPlatformNumber{ZBEditorConfig::Platform};
  Testing::RestoreSetting<bool> editorPrivacy{ZBEditorConfig::IsPrivacy};
  Testing::RestoreSetting<bool> editorArchive{ZBEditorConfig::IsArchive};
  Testing::RestoreSetting<bool> editorOnlineData{ZBEditorConfig::NeedOnlineData};

  Testing::RestoreSetting<std::string> androidUmid{AndroidConfig::UMID};
  Testing::RestoreSetting<int> androidGameVersion{AndroidConfig::GameVersion};
  Testing::RestoreSetting<float> androidIntersTop{AndroidConfig::IntersTop};
  Testing::RestoreSetting<bool> androidPrivacy{AndroidConfig::IsPrivacy};
  Testing::RestoreSetting<bool> androidRealName{AndroidConfig::IsRealName};
};

}  // namespace ZembraSDK
