/*
 * Keeps the player's identity and runs the login that brings in the online configuration. Init has
 * to come before the first login, because it fills the identifier that GetHttpHeader sends.
 * GetOnLineData starts the request, AcceptLoginReply judges the text that comes back, and
 * DeliverLoginData passes accepted data to the platform hook, the completion hook and then the
 * event subscribers. The privacy, real-name, age and tracking questions read _loginData through
 * Config(), so they give defaults until login data is set. Values that must outlast a run live in
 * the preferences store.
 */
#include "sdk/core/zb_sdk_base.h"

#include <charconv>
#include <exception>

#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/storage/preferences.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "framework/utility/random.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/channels/zb_ios_config.h"
#include "sdk/core/random_token.h"
#include "sdk/core/records/login_repon.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_file_base.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// The lottery's percentage; none unless the whole text is a decimal integer.
std::optional<int> Percentage(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check rejects trailing characters: "35" gives 35, while "35%" stops at the percent
  // sign and gives none. Empty text and a number too large for int come back as an error.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// ---------------------------------------------------------------- identity

void ZBSDKBase::OnCreate() { Engine::World::Current().KeepAcrossScenes(&GetGameObject()); }

void ZBSDKBase::Init() {
  // The store holds 0 for on, so a device that has no entry yet starts with vibration on.
  _isOpenVibrate = Preferences::GetInt(StoragerManager::Instance().switchVibrateKey, 0) == 0;
  CreateUID();
}

void ZBSDKBase::CreateUID() {
  _uuid = Preferences::GetString(UuidKey, "");
  // An empty stored value counts as no identifier, so it is replaced by a new one below.
  if (!_uuid.empty()) {
    _isNewUser = false;
    return;
  }
  // The flag stays true for the rest of this run; the next run finds the stored identifier and
  // reads the player as known.
  _isNewUser = true;
  _uuid = RandomToken(IdentifierLength);
  Preferences::SetString(UuidKey, _uuid);
}

std::string ZBSDKBase::GetUMID() { return ZBEditorConfig::UMID; }
int ZBSDKBase::GetGameVersion() { return ZBEditorConfig::GameVersion; }
std::string ZBSDKBase::GetPlatformString() { return ZBEditorConfig::PlatformString; }
std::string ZBSDKBase::GetPlatform() { return ZBEditorConfig::Platform; }
int ZBSDKBase::GetRuntimePlatform() { return 11; }
std::string ZBSDKBase::GetUUID() { return _uuid; }
std::string ZBSDKBase::GetOpenId() { return Engine::Device::Facts().deviceUniqueIdentifier; }
bool ZBSDKBase::IsUseOnlineData() { return ZBEditorConfig::NeedOnlineData; }
bool ZBSDKBase::IsArchive() { return false; }
bool ZBSDKBase::IsEnterGameNoData() { return ZBEditorConfig::IsEnterGameNoData; }

// The values come from virtual getters, so a platform that overrides one changes the header too.
// The user tag is read from the store rather than from _loginData, so a tag saved in an earlier
// run goes out with the first login.
ZBSDKBase::HttpHeader ZBSDKBase::GetHttpHeader() {
  return {
      {"Content-Type", "application/json"},
      {"channel", GetPlatformString()},
      {"platform", GetPlatform()},
      {"umid", GetUMID()},
      {"uuid", GetUUID()},
      {"device", ""},
      {"openid", GetOpenId()},
      {"userTag", Preferences::GetString(UserTagKey, "")},
  };
}

// ---------------------------------------------------------------- online data

const DataStruct::GameConfig* ZBSDKBase::Config() const {
  // The pointer leads into _loginData, so it must not be kept across anything that may replace the
  // login data.
  return _loginData && _loginData->gameConfig ? &*_loginData->gameConfig : nullptr;
}

std::optional<DataStruct::GameConfig> ZBSDKBase::GetGameConfig() const {
  if (const DataStruct::GameConfig* config = Config()) return *config;
  return std::nullopt;
}

std::optional<DataStruct::ClassAscribeto> ZBSDKBase::GetAscribeto() const {
  if (const DataStruct::GameConfig* config = Config()) return config->ascribeto;
  return std::nullopt;
}

bool ZBSDKBase::IsPrivacy() {
  // A stored 1 settles the question before the configuration is looked at. Without a configuration
  // the answer is also false, so no dialog is asked for.
  if (StoragerManager::Instance().GetInt(StoragerManager::Instance().zb_isPrivacy, 0) == 1) return false;
  const DataStruct::GameConfig* config = Config();
  return config && config->isprotocol != 1;
}

bool ZBSDKBase::IsRealName() {
  if (StoragerManager::Instance().GetInt(StoragerManager::Instance().zb_isVerified, 0) == 1) return false;
  const DataStruct::GameConfig* config = Config();
  return config && config->isVerified;
}

int ZBSDKBase::GetAge() {
  const DataStruct::GameConfig* config = Config();
  // Index 0 gives 0, 1 gives 8 and 2 gives 12. Any other index, like a missing configuration, gets
  // the last and strictest rating, 16.
  if (config && config->AgeAppropriate >= 0 && config->AgeAppropriate <= 2) return _ages[config->AgeAppropriate];
  return _ages.back();
}

bool ZBSDKBase::LevelTrack() {
  const DataStruct::GameConfig* config = Config();
  // This compares text, not numbers: " 100" or "100.0" leaves tracking off.
  return config && config->trackNum == "100";
}

void ZBSDKBase::SetCanLevelTrack() {
  // The presence of the key marks the draw as done, whatever its value. A call without a
  // configuration stores 0 and settles it as well, so the login data must be in place first.
  if (Preferences::HasKey(CanLevelTrackKey)) return;
  bool track = false;
  const DataStruct::GameConfig* config = Config();
  // A percentage the backend mistyped counts as no chance rather than stopping the draw.
  if (config && !config->trackNum.empty()) {
    if (const std::optional<int> percentage = Percentage(config->trackNum))
      track = ZembraFramework::Utility::Random::PassedProbability(*percentage);
  }
  Preferences::SetInt(CanLevelTrackKey, track ? 1 : 0);
}

void ZBSDKBase::GetOnLineData(Action suc, TextAction fail) {
  const std::string path = std::string(LoginPath) + std::to_string(GetGameVersion()) + "&newArchiveVersion=1";
  // The reply may outlive this component; then nobody is left to tell.
  const Engine::Ref<ZBSDKBase> self(this);
  // Both handlers hold the component through a Ref and test it before use. If it is gone when the
  // answer comes, neither suc, fail nor the completion hook runs.
  ZembraFramework::GI::Http().Get1(
      path,
      [self, suc, fail](const std::string& reply) {
        if (ZBSDKBase* sdk = self.Get()) sdk->AcceptLoginReply(reply, suc, fail);
      },
      [self, fail](const std::string& error) {
        if (ZBSDKBase* sdk = self.Get()) {
          Fail(fail, error);
          sdk->GetOnLineDataComplete(false);
        }
      },
      GetHttpHeader(), 1);
}

void ZBSDKBase::AcceptLoginReply(const std::string& reply, const Action& suc, const TextAction& fail) {
  // The reply ends in one of three ways: unreadable text, a readable refusal, or accepted data.
  // The first two call fail before GetOnLineDataComplete(false) and leave _loginData as it was.
  const auto parsed = DataStruct::RecordFromText<DataStruct::LoginRepon>(reply);
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Debug::LogSDK("GetOnLineData" + LogExcerpt(parsed.error));
    Fail(fail, parsed.error);
    GetOnLineDataComplete(false);
    return;
  }
  // A success code without data is no configuration either; the previous one stays.
  if (!parsed.Parsed() || parsed.value.code != 200 || !parsed.value.data) {
    // The whole reply goes to fail, so the caller can read the backend's own code and message from
    // it.
    Fail(fail, reply);
    GetOnLineDataComplete(false);
    return;
  }
  _loginData = *parsed.value.data;
  const std::string& tag = _loginData->userTag;
  // The first tag a device receives wins: a later login with another tag does not overwrite the
  // stored one, which is what the request header sends.
  if (!tag.empty() && Preferences::GetString(UserTagKey, "").empty()) Preferences::SetString(UserTagKey, tag);

  DeliverLoginData(suc, fail, true);
}

void ZBSDKBase::DeliverLoginData(const Action& suc, const TextAction& fail, bool reportCompletion) {
  // A platform may keep suc and call it later, so what it reached is shared.
  auto reached = std::make_shared<bool>(false);
  // The flag is set before suc runs, so a suc that throws still counts as reached and is not
  // followed by fail.
  Action reportedSuc = [reached, suc] {
    *reached = true;
    if (suc) suc();
  };
  // When no completion report is wanted it counts as already made, which keeps the handler below
  // from sending one.
  bool completed = !reportCompletion;
  try {
    GetOnLineDataSuc(reportedSuc, fail);
    if (reportCompletion) GetOnLineDataComplete(true);
    // Set before the subscribers run: an exception from one of them is logged but does not report
    // a second, contradictory completion.
    completed = true;
    // Subscribers get their own copy: one of them may replace the login data.
    const DataStruct::LoginData accepted = *_loginData;
    SDKEvent::GetOnlineDataSuc.Raise(accepted);
  } catch (const std::exception& e) {
    // The caller hears exactly one outcome: once suc ran, a later failure is only logged.
    const std::string message = e.what();
    Debug::LogSDK("GetOnLineData" + LogExcerpt(message));
    if (!*reached) Fail(fail, message);
    if (!completed) GetOnLineDataComplete(false);
  }
}

void ZBSDKBase::Fail(const TextAction& fail, const std::string& text) {
  if (fail) fail(text);
}

void ZBSDKBase::GetOnLineDataSuc(Action, TextAction) { Debug::LogSDK("SDK.GetOnLineDataSuc"); }
void ZBSDKBase::GetOnLineDataComplete(bool) { Debug::LogSDK("SDK.GetOnLineDataComplete"); }

// ---------------------------------------------------------------- vibration

void ZBSDKBase::SetIsOpenVibrate(bool open) {
  // The stored value is inverted, 0 for on, to match how Init reads it.
  Preferences::SetInt(StoragerManager::Instance().switchVibrateKey, open ? 0 : 1);
  _isOpenVibrate = open;
}

void ZBSDKBase::VibrateShort() {
  if (!_isOpenVibrate) Debug::LogSDK("isOpenVibrate = False");
}

void ZBSDKBase::VibrateLong() {
  if (!_isOpenVibrate) Debug::LogSDK("isOpenVibrate = False");
}

// ---------------------------------------------------------------- platform features the base only logs

void ZBSDKBase::StartRecord() { Debug::LogSDK("SDK.StartRecord"); }
void ZBSDKBase::StopRecord() { Debug::LogSDK("SDK.StopRecord"); }
void ZBSDKBase::ShareRecord() { Debug::LogSDK("SDK.ShareRecord"); }
void ZBSDKBase::OpenCustomerServicePage() { Debug::LogSDK("SDK.OpenCustomerServicePage"); }
void ZBSDKBase::QuitGame() {}
void ZBSDKBase::Share(const std::string& location, BoolAction) {
  Debug::LogSDK("ZBSDKBase.Share.location: " + location);
}
void ZBSDKBase::Invite(BoolAction) { Debug::LogSDK("ZBSDKBase.Invite "); }
void ZBSDKBase::QueryInviteData(std::function<void(const std::vector<DataStruct::InviteDataList>&)>) {
  Debug::LogSDK("ZBSDKBase.QueryInviteData");
}
void ZBSDKBase::GetUserInfo(std::function<void(const DataStruct::UserInfo&)>,
                            std::function<void(int, const std::string&)>) {
  Debug::LogSDK("SDK.GetUserInfo");
}
void ZBSDKBase::SaveImageToAlbum(std::shared_ptr<Engine::Texture2D>, Action, TextAction) {
  Debug::LogSDK("SDK.SaveImageToAlbum");
}

// Each call makes a new object; ZBSDKManager::GetFile keeps the first one it gets.
std::shared_ptr<ZBFileBase> ZBSDKBase::GetFile() { return std::make_shared<ZBFileBase>(); }

std::string ZBSDKBase::GetPayload() { return ZBiOSConfig::AppId; }
std::string ZBSDKBase::GetTopOnId() { return ZBiOSConfig::TopOnId; }
std::string ZBSDKBase::GetTopOnKey() { return ZBiOSConfig::TopOnKey; }
std::string ZBSDKBase::GetTopOnBannerId() { return ZBiOSConfig::TopOnBannerId; }
std::string ZBSDKBase::GetTopOnInterId() { return ZBiOSConfig::TopOnIntersId; }
std::string ZBSDKBase::GetTopOnRewardId() { return ZBiOSConfig::TopOnRewardId; }

}  // namespace ZembraSDK
