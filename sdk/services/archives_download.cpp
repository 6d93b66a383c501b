// The start-up version check and the download of a newer server archive.
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/archive_content.h"
#include "sdk/services/archives_data.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/get_archives_response.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using Status = ZembraSDKGetArchivesStatue;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::Ecryption;

// Calling an empty std::function would throw, so a caller may leave the callback out.
void Answer(const ArchivesManager::GetOnlineDataCallback& callback, Status status, const std::string& message) {
  if (callback) callback(status, message);
}

// Parses the content and writes it all, or writes nothing and fails.
void Apply(const std::string& content, const ArchivesManager::GetOnlineDataCallback& callback) {
  std::string error;
  std::vector<std::string> skipped;
  // Parsing finishes before Cover writes anything, so unreadable content leaves local storage as
  // it was.
  const auto values = ParseArchiveContent(content, error, skipped);
  if (!values) {
    Answer(callback, Status::FAIL, error);
    return;
  }
  // Skipped entries do not turn the result into a failure: the remaining values are written and
  // the callback still hears SUCCESS.
  for (const auto& key : skipped) Debug::LogSDK("ArchivesManager.Cover.skip " + key);
  Cover(*values);
  Answer(callback, Status::SUCCESS, "suc");
}

// The plain variant answers with a JSON record holding a code and data, whose content is Base64
// text. Each check ends in one Answer and a return, which keeps the callback to a single outcome.
void OnArchiveReply(const std::string& reply, const ArchivesManager::GetOnlineDataCallback& callback) {
  const auto parsed = DataStruct::RecordFromText<GetArchivesResponse>(reply);
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Answer(callback, Status::FAIL, parsed.error);
    return;
  }
  // An empty reply and a code other than 200 both end here, and the callback gets the raw reply as
  // its message.
  if (!parsed.Parsed() || parsed.value.code != 200) {
    Answer(callback, Status::FAIL, reply);
    return;
  }
  if (!parsed.value.data) {
    Answer(callback, Status::FAIL, "data = null");
    return;
  }
  std::string content;
  try {
    // A decoding exception is caught here so that it becomes a FAIL answer instead of escaping
    // into the HTTP callback.
    content = Ecryption::Base64Decrypt(parsed.value.data->archivesContent);
  } catch (const std::exception& e) {
    Answer(callback, Status::FAIL, e.what());
    return;
  }
  Apply(content, callback);
}

void OnArchiveMongoReply(const std::vector<std::uint8_t>& bytes,
                         const ArchivesManager::GetOnlineDataCallback& callback) {
  // This variant's body is gzip-compressed JSON of ArchivesData itself: there is no code to check,
  // and the content goes to Apply without Base64 decoding.
  std::string jsonStr;
  // No bytes at all is the backend's "nothing", like an empty text.
  if (!bytes.empty()) {
    try {
      jsonStr = Ecryption::GzipDecrypt(std::span<const std::uint8_t>(bytes));
    } catch (const std::exception& e) {
      Answer(callback, Status::FAIL, e.what());
      return;
    }
  }
  if (jsonStr.empty()) {
    Debug::LogSDK("ArchivesManager.GetArchiveMongo.fail jsonStr = null");
    Answer(callback, Status::FAIL, "jsonStr = null");
    return;
  }
  const auto parsed = DataStruct::RecordFromText<ArchivesData>(jsonStr);
  if (parsed.status == DataStruct::ParseStatus::Failed) {
    Answer(callback, Status::FAIL, parsed.error);
    return;
  }
  // ArchivesData starts with empty content, so a field the reader never fills is reported here by
  // name, not as a JSON parse error from Apply.
  if (parsed.value.archivesContent.empty()) {
    Debug::LogSDK("ArchivesManager.GetArchiveMongo.fail archivesContent = null");
    Answer(callback, Status::FAIL, "archivesContent = null");
    return;
  }
  Apply(parsed.value.archivesContent, callback);
}

}  // namespace

// Every early return answers FAIL and leaves the stored version alone. Only when the server's
// version is newer does the code choose a download by channel and move the local version on.
void ArchivesManager::GetOnlineData(GetOnlineDataCallback callback) {
  const int local = Preferences::GetInt(VersionKey, 0);
  ZBSDKBase* platform = CurrentPlatform();
  // The start-up chain asks only when archiving is on; a caller that did not check gets nothing either.
  if (platform && !platform->IsArchive()) {
    Debug::LogSDK("ArchivesManager.GetOnlineData.IsArchive = false");
    Answer(callback, Status::FAIL, "IsArchive = false");
    return;
  }
  // A null platform passes the check above and is stopped here, before the dereferences below. The
  // version to compare with comes from the login data, so without a login there is nothing to
  // decide.
  if (!platform || !platform->GetLoginData()) {
    Answer(callback, Status::FAIL, "未获取到在线数据");
    return;
  }
  const int online = platform->GetLoginData()->archivesVersion;
  Debug::LogSDK("ArchivesManager.GetOnlineData.LocalVersion:" + std::to_string(local) +
                " OnlineVersion:" + std::to_string(online));
  // Equal versions need no download: local 7 against online 7 stops here, while local 4 against
  // online 7 goes on.
  if (local >= online) {
    Answer(callback, Status::FAIL, "不需要读档");
    return;
  }
  const int channel = SDKConfig::ArchivesChannel;
  if (channel == 1)
    GetArchive(*platform, callback);
  else if (channel == 2)
    GetArchiveMongo(*platform, callback);
  else
    Answer(callback, Status::FAIL, "ArchivesChannel " + std::to_string(channel));
  // With online 7 this stores 8, so the next start skips the download until the server's version
  // exceeds 8. NextVersion keeps the largest int as it is instead of overflowing.
  Preferences::SetInt(VersionKey, NextVersion(online));
}

// The lambdas copy the callback because the reference points to GetOnlineData's parameter, which
// may be gone when the reply arrives. They capture neither the manager nor the platform.
void ArchivesManager::GetArchive(ZBSDKBase& platform, const GetOnlineDataCallback& callback) {
  ZembraFramework::GI::Http().Get1(
      GetPath + std::to_string(platform.GetGameVersion()),
      [callback](const std::string& reply) { OnArchiveReply(reply, callback); },
      [callback](const std::string& error) { Answer(callback, Status::FAIL, error); }, platform.GetHttpHeader(), 1);
}

void ArchivesManager::GetArchiveMongo(ZBSDKBase& platform, const GetOnlineDataCallback& callback) {
  const std::string url =
      ZembraFramework::FrameworkConfig::BaseUrl + MongoGetPath + std::to_string(platform.GetGameVersion());
  // BytesAction asks for the body as raw bytes, which the gzip step needs. Unlike GetArchive, this
  // call passes a full URL with BaseUrl in front.
  ZembraFramework::GI::Http().Get(
      url, ZembraFramework::HttpManager::BytesAction([callback](const std::vector<std::uint8_t>& bytes) {
        OnArchiveMongoReply(bytes, callback);
      }),
      [callback](const std::string& error) { Answer(callback, Status::FAIL, error); }, platform.GetHttpHeader(), 1);
}

}  // namespace ZembraSDK
