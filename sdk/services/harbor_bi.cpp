#include "sdk/services/harbor_bi.h"

#include <memory>
#include <utility>

#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/storage/preferences.h"
#include "engine/ui/screen.h"
#include "framework/core/framework_event.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/bi_batch.h"
#include "sdk/services/up_data_type.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// Sequence numbers run from 0 to 999999.
constexpr int kSeqWrap = 1000000;
// Attempts per upload, the first included.
constexpr int kTries = 5;

}  // namespace

HarborBI& HarborBI::Instance() { return Engine::ServiceLocator::Current().Get<HarborBI>(); }

void HarborBI::Init() {
  if (_hooks.empty()) {
    // A second set of subscriptions would run the timer twice per frame; they
    // are held, so they end with the run that owns this instance.
    _hooks.push_back(ZembraFramework::FrameworkEvent::MonoApplicationQuit.Connect([this] { Flash(); }));
    _hooks.push_back(
        ZembraFramework::FrameworkEvent::MonoApplicationPause.Connect([this](bool paused) { OnPause(paused); }));
    _hooks.push_back(ZembraFramework::FrameworkEvent::MonoUpdate.Connect([this] { Update(); }));
    _hooks.push_back(SDKEvent::WeChatHide.Connect([this] { Flash(); }));
  }
  TrackInstall(1, 1);
}

void HarborBI::TrackInstall(int level, int episode) {
  if (Engine::Preferences::GetInt(InstallKey) == 1) return;
  const Engine::DeviceFacts& device = Engine::Device::Facts();
  Props props = {
      {"$device_name", device.deviceName},
      {"$device_model", device.deviceModel},
      {"$cpu_type", device.processorType},
      {"$memory", std::to_string(device.systemMemoryMB)},
      {"$gpu_name", device.graphicsDeviceName},
      {"$gpu_memory", std::to_string(device.graphicsMemoryMB)},
      {"$gpu_type", std::string(Engine::GraphicsDeviceTypeName(device.graphicsDeviceType))},
      {"$gpu_version", device.graphicsDeviceVersion},
      {"$screen_width", std::to_string(Engine::Screen::Width())},
      {"$screen_height", std::to_string(Engine::Screen::Height())},
  };
  SendEvent(UpDataType::install, std::move(props), level, episode);
  // If the install event was the one that filled the queue, SendEvent has already uploaded it and
  // this call finds an empty queue and does nothing.
  Flash();
  // Set once the event is handed to the upload; a failed upload keeps it queued.
  Engine::Preferences::SetInt(InstallKey, 1);
}

void HarborBI::TrackLogin(Engine::SystemLanguage language, int level, int episode) {
  const Engine::DeviceFacts& device = Engine::Device::Facts();
  Props props = {
      {"$os", std::string(Engine::OperatingSystemFamilyName(device.operatingSystemFamily))},
      {"$os_version", device.operatingSystem},
      {"$language", std::string(Engine::SystemLanguageName(language))},
      {"$sys_language", std::string(Engine::SystemLanguageName(device.language))},
  };
  SendEvent(UpDataType::login, std::move(props), level, episode);
  Flash();
}

void HarborBI::SendEvent(const std::string& action, const std::optional<Props>& props, int level, int episode) {
  const Engine::DeviceFacts& device = Engine::Device::Facts();
  BIEvent event;
  event.action = action;
  event.time = ZembraFramework::Utility::DateTime::GetTimeStamp();
  // After 999999 the counter holds 1000000, which gives 0 for the next event and leaves the
  // counter at 1.
  event.seq = _seq % kSeqWrap;
  // Kept below the wrap, so the counter never overflows; "$seq" runs on the same.
  _seq = event.seq + 1;
  event.networkType = BINetworkType(device.internetReachability);
  event.appVersion = device.applicationVersion;
  event.confVersion = 0;
  event.props = props;
  if (level != -1) event.level = level;
  if (episode != -1) event.episode = episode;
  _eventList.push_back(std::move(event));
  // Tested after the push, so the thirtieth event travels in the batch it triggers. A returned
  // batch can lift the queue past the limit, for example 30 events put back behind 4, hence "at
  // least" and not "equal".
  if (static_cast<int>(_eventList.size()) >= _maxDataCount) Flash();
}

void HarborBI::Flash() {
  if (_eventList.empty()) return;
  // The queue is emptied before Send runs, because Send may put the batch back at once; clearing
  // afterwards would lose it. The explicit clear is needed since a moved-from vector has no
  // promised content.
  std::vector<BIEvent> batch = std::move(_eventList);
  _eventList.clear();
  Send(std::move(batch));
}

void HarborBI::Update() {
  _curTime += Engine::Time::DeltaTime();
  if (_curTime >= static_cast<float>(_reportInterval)) {
    Flash();
    // Starts from zero and drops the excess: 59.9 s plus a frame of 0.5 s uploads at 60.4 and the
    // next round again needs a full 60 s. Uploads from other triggers do not reset this timer.
    _curTime = 0;
  }
}

void HarborBI::OnPause(bool paused) {
  if (paused) Flash();
}

void HarborBI::Send(std::vector<BIEvent> batch) {
  ZBSDKBase* platform = CurrentPlatform();
  if (!platform) {
    // Without a platform there is no player id to send them under: keep them for a later flush.
    Debug::Log("HarborBI.Send.error no platform");
    PutBack(std::move(batch));
    return;
  }
  // The body must be built before the batch is moved into the shared pointer below, which leaves
  // the vector empty.
  const std::string body =
      BIBatchBody(platform->GetOpenId(), Engine::Device::Facts().deviceName, BITimeZone(LocalUtcOffset()), batch);
  // The signature covers the exact body text followed by the key, so the body must not change
  // between here and the request.
  const std::string sign = ZembraFramework::Utility::Ecryption::MD5HashString(body + APPKey);
  const ZembraFramework::HttpManager::StringMap header = {{"Content-Type", "application/json"}, {"sign", sign}};
  // While the upload runs the events belong to the callback alone, outside the queue, so a second
  // flush cannot send them twice. Success simply lets them go.
  auto events = std::make_shared<std::vector<BIEvent>>(std::move(batch));
  ZembraFramework::GI::Http().Post4(
      APIURL + "/v1/track/" + APPID, body,
      [](const std::string& reply) { Debug::Log("HarborBI.Send.suc " + LogExcerpt(reply)); },
      [this, events](const std::string& error) {
        Debug::Log("HarborBI.Send.fail " + LogExcerpt(error));
        PutBack(std::move(*events));
      },
      header, kTries);
}

void HarborBI::PutBack(std::vector<BIEvent> batch) {
  // Behind the events queued meanwhile; the next flush takes them all.
  _eventList.insert(_eventList.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
}

}  // namespace ZembraSDK
