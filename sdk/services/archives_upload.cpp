// Uploading the pool: the two wire variants, the reply and the put-back.
#include <algorithm>
#include <string>

#include "engine/log/log.h"
#include "engine/storage/preferences.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/server_time.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/archive_content.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/save_archives_response.h"

namespace ZembraSDK {
namespace {

using Engine::Preferences;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::Ecryption;
using ZembraFramework::Utility::LogExcerpt;

// The header set for raw gzip bytes, with the versions that the plain variant puts in its form.
ZBSDKBase::HttpHeader MongoHeader(ZBSDKBase& platform, const std::string& version) {
  ZBSDKBase::HttpHeader header = platform.GetHttpHeader();
  header.emplace_back("archivesVersion", version);
  header.emplace_back("gameVersion", std::to_string(platform.GetGameVersion()));
  for (auto& [name, value] : header)
    if (name == "Content-Type") value = "application/octet-stream";
  return header;
}

}  // namespace

void ArchivesManager::UpLoading(ZBSDKBase& platform, std::vector<Category> values, std::vector<std::string> entries,
                                Wire wire) {
  const auto& loginData = platform.GetLoginData();
  if (!loginData) {
    Debug::LogSDK("ArchivesManager.UpLoading.loginData = null");
    return;
  }
  const int version = Preferences::GetInt(VersionKey, 1);
  const std::string ver = std::to_string(version);
  const std::string content = ArchiveContentText(values);
  const int id = _nextBatchId++;
  for (const Category& c : values) _lastCarried[c.k] = id;
  _sending.push_back({id, wire, version, std::move(values), std::move(entries)});
  Debug::LogSDK("ArchivesManager.UpLoading.LocalVersion:" + ver +
                " OnlineVersion:" + std::to_string(loginData->archivesVersion));

  auto onReply = [this, id](const std::string& reply) { OnUploadReply(id, reply); };
  auto onFail = [this, id](const std::string& error) { OnUploadFailed(id, error); };
  auto& http = ZembraFramework::GI::Http();
  if (wire == Wire::Plain) {
    const ZembraFramework::HttpManager::StringMap form = {
        {"archivesVersion", ver},
        {"gameVersion", std::to_string(platform.GetGameVersion())},
        {"archivesContent", Ecryption::Base64Encrypt(content)},
    };
    http.Post1(SavePath, form, onReply, onFail, platform.GetHttpHeader(), 1);
  } else {
    http.Post5(MongoSavePath, Ecryption::GzipEncryptByte(content), onReply, onFail, MongoHeader(platform, ver), 1);
  }
}

bool ArchivesManager::TakeBatch(int id, Batch& batch) {
  auto it = std::find_if(_sending.begin(), _sending.end(), [id](const Batch& b) { return b.id == id; });
  if (it == _sending.end()) return false;
  batch = std::move(*it);
  _sending.erase(it);
  // The stored pool still holds the batch; the next store leaves it out or puts it back.
  _poolChanged = true;
  return true;
}

void ArchivesManager::BatchDone() {
  // Only batches still in flight are compared with the latest carrier.
  if (_sending.empty()) _lastCarried.clear();
}

void ArchivesManager::OnUploadReply(int id, const std::string& reply) {
  Batch batch;
  if (!TakeBatch(id, batch)) return;
  const auto parsed = DataStruct::RecordFromText<SaveArchivesResponse>(reply);
  if (parsed.status != DataStruct::ParseStatus::Parsed) {
    // An empty reply says no more than an unreadable one.
    const std::string error = parsed.status == DataStruct::ParseStatus::Failed ? parsed.error : "empty reply";
    Engine::Log::Info(std::string(batch.wire == Wire::Plain ? "ArchivesManager.UpLoading.error."
                                                            : "ArchivesManager.UpLoading.error2.") +
                      LogExcerpt(error));
    PutBack(batch);
    return;
  }
  if (parsed.value.code != 200) {
    PutBack(batch);
    return;
  }
  BatchDone();
  Preferences::SetInt(VersionKey, NextVersion(batch.version));
  // Goes through the storage layer, so it is pooled again (and rewrites the pool without the batch).
  StoragerManager::Instance().SetString("last_archives_time", FormatDateTime(ServerTime::Instance().Now()));
}

void ArchivesManager::OnUploadFailed(int id, const std::string& error) {
  Batch batch;
  if (!TakeBatch(id, batch)) return;
  if (batch.wire == Wire::Mongo) Engine::Log::Info("ArchivesManager.UpLoading.error1." + LogExcerpt(error));
  PutBack(batch);
}

void ArchivesManager::PutBack(const Batch& batch) {
  // Keys pooled again since the send keep their newer value, and so do keys
  // that a later batch carried: that batch puts its own value back if it
  // fails, and a stale value must not follow it to the server if it succeeded.
  for (const auto& c : batch.values) {
    if (Pooled(c.k)) continue;
    const auto carried = _lastCarried.find(c.k);
    if (carried != _lastCarried.end() && carried->second > batch.id) continue;
    Append(c);
  }
  BatchDone();
  StorePool();
}

}  // namespace ZembraSDK
