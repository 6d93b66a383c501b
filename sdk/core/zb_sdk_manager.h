#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/records/build_parameter.h"
#include "sdk/core/server_time.h"

namespace Engine {
class GameObject;
struct Texture2D;
}  // namespace Engine

namespace ZembraSDK {

class ZBSDKBase;
class ZBFileBase;

// The SDK's front door: the game reaches the SDK through this one instance.
//
// Init runs the start-up chain once per app run: the framework bootstrap
// ("GameLoader") and the server clock, the launch times, the SDK root object
// "ZembraSDK" with the platform implementation, then online data, consent,
// real-name verification and the archive download, each skipped when the
// platform says it does not apply, and finally the end step (login counters,
// SDKEvent::InitComplete, the start-up interstitial). From the online data on
// the chain continues from callbacks; the game does not wait for it.
//
// Ad operations apply SDKConfig's switches and the platform's online switches
// first; a refused request is only logged. Callbacks are optional everywhere.
// Main thread only.
class ZBSDKManager {
 public:
  using Action = std::function<void()>;
  using BoolAction = std::function<void(bool)>;
  using TextAction = std::function<void(const std::string&)>;
  // Adds the desktop test implementation to the SDK root object and returns it.
  using PlatformFactory = std::function<ZBSDKBase*(Engine::GameObject& root)>;

  // Preference keys of the launch times, written directly to the store.
  static constexpr const char* FirstLaunchKey = "FirstLaunchGameTime";
  static constexpr const char* LastLaunchKey = "LastLaunchGameTime";
  // The text resource holding the build parameters.
  static constexpr const char* BuildParameterResource = "BuildParameter";
  static constexpr const char* RootObjectName = "ZembraSDK";
  static constexpr const char* LoaderObjectName = "GameLoader";
  static constexpr float RewardLoadingSeconds = 7.0f;
  static constexpr float RewardFailToastSeconds = 1.6f;
  static constexpr const char* RewardFailText = "视频播放失败";

  // The platform implementation chosen when SDKConfig::AddEditorComponent is
  // true. The desktop test platform registers itself here; unset, the Android
  // implementation stays (with a log line).
  static inline PlatformFactory EditorPlatform;

  static ZBSDKManager& Instance();
  ZBSDKManager(const ZBSDKManager&) = delete;
  ZBSDKManager& operator=(const ZBSDKManager&) = delete;
  ~ZBSDKManager();

  // ---- start-up

  void Init();

  // ---- banner

  // rect is ignored by the Android implementation.
  void ShowBanner(BannerRect rect = {});
  void HideBanner();
  // Show requests since the last hide.
  bool IsShowBanner() const { return _showBanner > 0; }

  // ---- interstitials; scene is a free label handed to the platform

  void ShowInters(BoolAction complate = {}, const std::string& scene = "");
  void ShowIntersByPause(int level, BoolAction complate = {}, const std::string& scene = "");
  void ShowIntersByFinish(int level, BoolAction complate = {}, const std::string& scene = "");
  // Refused by the "other" switch, complate (when given) receives false.
  void ShowInsterByOther(int level, BoolAction complate = {}, const std::string& scene = "");

  // ---- rewarded video: exactly one of suc and fail once the platform answers

  void ShowReward(Action suc = {}, Action fail = {});
  void ShowReward(const std::string& scene, Action suc, Action fail);

  // ---- consent and verification dialogs

  // true once accepted; a first refusal opens ShowPrivacyConfirm with the same callback.
  void ShowPrivacy(BoolAction result);
  void ShowPrivacyConfirm(BoolAction result);
  // suc runs whatever the dialog ended with.
  void ShowRealName(Action suc);

  // ---- time, build parameters, level

  ServerTime::LocalTime Now() const;
  bool IsAbroad();
  bool IsLog();
  // Loaded once found; a missing or unreadable resource is tried again next time.
  const std::optional<DataStruct::BuildParameter>& GetBuildParameter();
  // Stored directly in the preference store as "zb_cur_level" and "zb_cur_level_model".
  void SetLevel(int level, const std::string& model);
  int GetCurLevel() const;
  std::string GetLevelModel() const;
  // Zero when no first launch is stored (or it does not read as a date-time).
  std::chrono::milliseconds GetTimeFromFirstLaunchToNow() const;
  // Within the online rule's new_user_ad_time hours since the first launch.
  bool IsNewUser() const;
  // The platform's new-user flag; true before start-up.
  bool IsNewUserUUID() const;

  // ---- platform, album, files

  void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail);
  // Null before start-up.
  ZBSDKBase* GetSDK() const;
  // The platform's file access, fetched once; before start-up a plain one that is not kept.
  std::shared_ptr<ZBFileBase> GetFile();

  // ---- state

  // The local time of the last rewarded video handed to the platform (or of construction).
  ServerTime::LocalTime StartShowRewardAdTime;
  Engine::Ref<ZBSDKBase> _SDK;
  std::shared_ptr<ZBFileBase> _File;
  int _showBanner = 0;
  std::optional<DataStruct::BuildParameter> _buildParameter;

 private:
  friend class Engine::ServiceLocator;
  ZBSDKManager();

  // Start-up steps, in chain order. They compose the platform (Android unless a desktop
  // test platform is chosen) and the services, so they are defined above sdk/core, in
  // sdk/startup/zb_sdk_manager_init.cpp, with Init.
  void InitGameLoder();
  void StampLaunchTimes();
  void InitSDK(Engine::GameObject& root);
  void InitOnlineData();
  void InitPrivacy();
  void InitRealName();
  void InitArchive();
  void InitEnd();
  void ShowAutoInters();
};

}  // namespace ZembraSDK
