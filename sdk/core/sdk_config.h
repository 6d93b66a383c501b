#pragma once
#include <string>

namespace ZembraSDK {

// The SDK-wide settings. Game code may assign them before the SDK starts.
class SDKConfig {
 public:
  SDKConfig() = delete;

  static inline std::string Version = "1.0.9";
  // Start-up log; the storage key prefix when ArchivesAddPrefix is on.
  static inline std::string GameName = "";
  // ShowReward grants the reward without showing a video.
  static inline bool IsFreeReward = false;
  static inline bool EnableBanner = true;
  static inline bool EnableInterAd = true;
  // Custom dialog paths; empty selects the built-in dialog.
  static inline std::string AgePanel = "";
  static inline std::string RealNamePanel = "";
  static inline std::string PrivacyPanel = "";
  static inline std::string PrivacyConfirmPanel = "";
  static inline std::string PrivacyDetailPanel = "";
  static inline std::string TermsDetailPanel = "";
  // Shown in the privacy and terms texts.
  static inline std::string CompanyName = "zembra";
  // Platform choice at start-up; the loading scene sets it to false.
  static inline bool AddEditorComponent = false;
  // Logging and overseas flags when no build parameters exist.
  static inline bool IsLog = true;
  static inline bool IsAbroad = false;
  // The SDK clock uses the server-corrected time.
  static inline bool UseServerTime = true;
  // Cloud archive upload period, in seconds.
  static inline int ArchivesMaxTime = 300;
  // Storage keys written through StoragerManager get GameName in front.
  static inline bool ArchivesAddPrefix = false;
  // Cloud archive wire variant: 1 plain JSON, 2 compressed.
  static inline int ArchivesChannel = 2;
  // Leaderboard entries carry city and province.
  static inline bool SetRankWithLocation = false;
  static inline std::string CustomPrivacy = "";
};

}  // namespace ZembraSDK
