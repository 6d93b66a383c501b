#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "sdk/core/ad_inter_type.h"
#include "sdk/core/channels/banner_rect.h"
#include "sdk/core/records/class_ascribeto.h"
#include "sdk/core/records/game_config.h"
#include "sdk/core/records/invite_data.h"
#include "sdk/core/records/login_data.h"
#include "sdk/core/records/user_info.h"

namespace Engine {
struct Texture2D;
}

namespace ZembraSDK {

class ZBFileBase;

// The platform implementation's base: a component on the SDK's root object
// "ZembraSDK" that answers what the facade and the services ask of the
// platform. The base gives the desktop behaviour; platforms override it.
//
// Identity and online data: the player identifier, the request header set,
// the login that fetches the online configuration and the switches read from
// it. Ads (zb_sdk_base_ads.cpp): the online ad switches, log-only ad
// operations, interstitial pacing and the interstitial type rotation.
//
// Main thread only. Callbacks given to an operation are optional; a missing one
// is skipped. The base never calls an ad callback itself.
class ZBSDKBase : public Engine::Component {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;
  using BoolAction = std::function<void(bool)>;
  // Header name and value, in the order they are sent.
  using HttpHeader = std::vector<std::pair<std::string, std::string>>;

  // Preference keys kept directly in the store (never prefixed, never archived).
  static constexpr const char* UuidKey = "zembra_sdk_openid_uuid";
  static constexpr const char* UserTagKey = "zb_userTag";
  static constexpr const char* CanLevelTrackKey = "CanLevelTrack";
  // Backend paths relative to the base URL.
  static constexpr const char* LoginPath = "mini/login/login?dataVersion=0&gameVersion=";
  static constexpr int IdentifierLength = 32;

  // ---- identity and online data

  // Keeps the root object across scene loads.
  void OnCreate() override;
  // Reads the vibration switch, then loads or creates the player identifier.
  virtual void Init();
  virtual std::string GetUMID();
  virtual int GetGameVersion();
  // The channel name (header "channel") and the platform code (header "platform").
  virtual std::string GetPlatformString();
  virtual std::string GetPlatform();
  // 11: the engine's code for Android.
  virtual int GetRuntimePlatform();
  virtual std::string GetUUID();
  virtual std::string GetOpenId();
  virtual bool IsUseOnlineData();
  // Whether the consent dialog is needed.
  virtual bool IsPrivacy();
  // Whether real-name verification is needed.
  virtual bool IsRealName();
  virtual bool IsArchive();
  // Whether the game may start when the online configuration failed.
  virtual bool IsEnterGameNoData();

  // Logs in over HTTP. Accepted data goes on to GetOnLineDataSuc; otherwise fail
  // gets the reply, the parse error or the transport error text. Either way
  // GetOnLineDataComplete follows.
  virtual void GetOnLineData(Action suc, TextAction fail);
  // Called after login data was accepted; platforms call suc from here (the base only logs).
  virtual void GetOnLineDataSuc(Action suc, TextAction fail);
  virtual void GetOnLineDataComplete(bool accepted);

  virtual void StartRecord();
  virtual void StopRecord();
  virtual void ShareRecord();
  virtual void OpenCustomerServicePage();
  // The age rating: 0, 8, 12 or 16.
  virtual int GetAge();
  virtual void QuitGame();
  virtual std::string GetPayload();
  virtual std::string GetTopOnId();
  virtual std::string GetTopOnKey();
  virtual std::string GetTopOnBannerId();
  virtual std::string GetTopOnInterId();
  virtual std::string GetTopOnRewardId();
  // Level tracking is on only when the configuration's trackNum is "100".
  virtual bool LevelTrack();
  virtual void VibrateShort();
  virtual void VibrateLong();
  virtual void Share(const std::string& location, BoolAction callback);
  virtual void Invite(BoolAction callback);
  virtual void QueryInviteData(std::function<void(const std::vector<DataStruct::InviteDataList>&)> callback);
  virtual void GetUserInfo(std::function<void(const DataStruct::UserInfo&)> suc,
                           std::function<void(int code, const std::string& text)> fail);
  virtual void SaveImageToAlbum(std::shared_ptr<Engine::Texture2D> texture, Action suc, TextAction fail);
  // A new plain file-access object (the device file system).
  virtual std::shared_ptr<ZBFileBase> GetFile();

  // A fresh header set for a backend call; callers may add or replace entries.
  HttpHeader GetHttpHeader();
  // Loads the stored identifier, or draws and stores a new one.
  void CreateUID();
  // The identifier was created during this run.
  bool IsNewUserUUID() const { return _isNewUser; }
  const std::optional<DataStruct::LoginData>& GetLoginData() const { return _loginData; }
  void SetLoginData(DataStruct::LoginData data) { _loginData = std::move(data); }
  // None without login data.
  std::optional<DataStruct::GameConfig> GetGameConfig() const;
  std::optional<DataStruct::ClassAscribeto> GetAscribeto() const;
  // Draws the level-tracking lottery once per device.
  void SetCanLevelTrack();
  bool IsOpenVibrate() const { return _isOpenVibrate; }
  // Stores the switch (0 = on, 1 = off) and applies it at once.
  void SetIsOpenVibrate(bool open);

  // ---- ads

  // The online switches; all on until login data with a configuration exists.
  virtual bool IsOpenBanner();
  virtual bool IsOpneInters();
  virtual bool IsOpneOtherInters();
  virtual void ShowBanner(BannerRect rect);
  virtual void HideBanner();
  virtual void ShowInters(BoolAction complate, const std::string& scene = "");
  virtual void ShowIntersByPause(int level, BoolAction complate, const std::string& scene = "");
  virtual void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene = "");
  virtual void ShowInsterByOther(int level, BoolAction complate, const std::string& scene = "");
  // Interstitial pacing for type "pause" or "finish" at a level; true lets it through.
  virtual bool CheckCanShowSpot(const std::string& type, int level);
  // The next interstitial kind of the configuration's rotation.
  virtual AdInterType GetIntersType();
  virtual bool IsLoadInters();
  virtual void ShowReward(const std::string& scene, Action suc, Action fail);
  virtual void ShowReward(const std::string& scene, Action suc, Action fail, bool isInters);
  virtual void ReloadReward();
  virtual bool IsLoadReward();
  virtual void ShowCustomAd(int sizeX = 0, int sizeY = 0, int posX = 0, int posY = 0);
  virtual void HideCustomAd();
  // The channel prefix of the rotation's entries ("wx").
  virtual std::string GetIntersTypeChannel();
  virtual int GetModelLevel();

  // ---- state

  std::string _uuid;
  bool _isNewUser = true;
  std::optional<DataStruct::LoginData> _loginData;
  // Age ratings indexed by GameConfig.AgeAppropriate.
  std::array<int, 4> _ages{0, 8, 12, 16};
  bool _isOpenVibrate = false;

  BoolAction InterstitialCallback;
  Action RewardAdSuc;
  Action RewardAdFail;
  bool IsRewardSuc = false;
  // Level given to the last pacing check.
  int _curLevel = 1;
  // Unix seconds of the last interstitial the time rule let through.
  std::int64_t _lastSpotTime = 0;
  // Pacing checks made so far, minus one.
  int _pauseSpotCount = -1;
  int _finishSpotCount = -1;
  // Position in the interstitial type rotation.
  int _spotCount = 0;

 protected:
  // Only platform implementations are made.
  ZBSDKBase() = default;

  // The configuration of the accepted login data, or null.
  const DataStruct::GameConfig* Config() const;
  // Applies a login reply: accepted data, a refusal or an unreadable text.
  void AcceptLoginReply(const std::string& reply, const Action& suc, const TextAction& fail);
  // Hands the accepted login data to GetOnLineDataSuc (and GetOnLineDataComplete
  // when reportCompletion), then to the GetOnlineDataSuc subscribers.
  void DeliverLoginData(const Action& suc, const TextAction& fail, bool reportCompletion);
  static void Fail(const TextAction& fail, const std::string& text);
};

}  // namespace ZembraSDK
