#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sdk/services/category.h"
#include "sdk/services/key_type.h"
#include "sdk/services/zembra_sdk_get_archives_statue.h"

namespace ZembraSDK {

class ZBSDKBase;

// The cloud copy of the values written through StoragerManager. Every change
// lands in a pool (the values not yet uploaded, by storage key), which is kept
// on disk under "ArchivesManager_cache" so it survives a restart. The pool is
// uploaded every SDKConfig::ArchivesMaxTime seconds of game time, when it
// reaches MaxPool keys, and when the app pauses or quits; at start-up a newer
// server archive is downloaded into local storage.
//
// Nothing is uploaded or downloaded while the platform's IsArchive is false.
// Main thread only.
class ArchivesManager {
 public:
  using GetOnlineDataCallback = std::function<void(ZembraSDKGetArchivesStatue status, const std::string& message)>;

  // Pool size that forces an upload.
  static inline int MaxPool = 100;
  // The local archive version, kept directly in the store so it is never pooled itself.
  static constexpr const char* VersionKey = "Zb_DataVersion";
  // Backend paths relative to the base URL.
  static constexpr const char* SavePath = "mini/archives/saveArchives";
  static constexpr const char* MongoSavePath = "mini/archives/mongoSaveArchives";
  static constexpr const char* GetPath = "mini/archives/getArchivesCategory?gameVersion=";
  static constexpr const char* MongoGetPath = "mini/archives/mongoGetArchives?gameVersion=";

  static ArchivesManager& Instance();

  // Hooks into the frame loop and the lifecycle events (once), then reloads the pool kept on disk.
  void Init();
  // Compares the local archive version with the login data's and downloads a
  // newer server archive into local storage. The callback hears exactly one
  // outcome; the local version moves past the server's before any reply, so a
  // failed download is not retried at the next start.
  void GetOnlineData(GetOnlineDataCallback callback);
  // Pool a value. A key already pooled keeps its first type and takes the new value.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // Drops the key from the pool (not from the disk copy, which the next change rewrites).
  void DeleteKey(const std::string& key);
  // Uploads the pool now.
  void Flash();

  // The pool in the order keys were first pooled.
  const std::vector<Category>& Pool() const { return _categorys; }
  const Category* Pooled(std::string_view key) const;

  // Seconds of game time since the last upload attempt.
  float _curTimer = 0;

 private:
  enum class Wire { Plain, Mongo };
  // Values handed to an upload whose reply has not come yet.
  struct Batch {
    int id = 0;
    Wire wire = Wire::Plain;
    int version = 0;
    std::vector<Category> values;
  };

  ArchivesManager() = default;

  // The version after `version`; the last one stays.
  static int NextVersion(int version);

  void AddToPool(KeyType type, const std::string& key, std::variant<std::string, int, float> value);
  // The pool and every batch still in flight, so that a reply that never comes
  // (the app quit or was killed) loses nothing.
  void StorePool() const;

  void Update();
  void OnPause(bool paused);
  void Send();

  // archives_upload.cpp
  void UpLoading(ZBSDKBase& platform, std::vector<Category> values, Wire wire);
  void OnUploadReply(int id, const std::string& reply);
  void OnUploadFailed(int id, const std::string& error);
  bool TakeBatch(int id, Batch& batch);
  void PutBack(const Batch& batch);

  // archives_download.cpp
  void GetArchive(ZBSDKBase& platform, const GetOnlineDataCallback& callback);
  void GetArchiveMongo(ZBSDKBase& platform, const GetOnlineDataCallback& callback);

  std::vector<Category> _categorys;
  std::vector<Batch> _sending;
  int _nextBatchId = 1;
  bool _hooked = false;
  const std::string _cacheKey = "ArchivesManager_cache";
};

}  // namespace ZembraSDK
