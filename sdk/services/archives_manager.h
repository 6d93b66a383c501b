#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"
#include "sdk/core/storage_mirror.h"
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
// The pool text is stored at most once per frame (after the frame's late
// updates) when keys came into it or left it, and at once when the app pauses
// or quits and around uploads. A new value of a pooled key alone waits for the
// pause or quit: its stored value may be older, and Init takes the latest one
// from local storage, so a frame's write costs the same whatever the pool holds. A
// change not stored yet is not lost with a killed process: the wrapper commits
// the local value first, Init takes every pooled key's value from local
// storage, and a key new to the pool or dropped from it is committed together
// with a note of it ("ArchivesManager_cache_changes").
//
// Nothing is uploaded or downloaded while the platform's IsArchive is false.
// Main thread only. Registers itself as StoragerManager's mirror when first used.
class ArchivesManager : public StorageMirror {
 public:
  using GetOnlineDataCallback = std::function<void(ZembraSDKGetArchivesStatue status, const std::string& message)>;

  // Pool size that forces an upload.
  static inline int MaxPool = 100;
  // The local archive version, kept directly in the store so it is never pooled itself.
  static constexpr const char* VersionKey = "Zb_DataVersion";
  // The keys changed since the pool text was last stored, as a JSON array.
  static constexpr const char* ChangesKey = "ArchivesManager_cache_changes";
  // Notes longer than this store the pool instead, so a frame of many writes stays linear.
  static constexpr std::size_t MaxChanges = 128;
  // Backend paths relative to the base URL.
  static constexpr const char* SavePath = "mini/archives/saveArchives";
  static constexpr const char* MongoSavePath = "mini/archives/mongoSaveArchives";
  static constexpr const char* GetPath = "mini/archives/getArchivesCategory?gameVersion=";
  static constexpr const char* MongoGetPath = "mini/archives/mongoGetArchives?gameVersion=";

  static ArchivesManager& Instance();
  ~ArchivesManager() override;

  // Hooks into the frame loop and the lifecycle events (once), then reloads the
  // pool kept on disk and takes the noted changes from local storage.
  void Init();
  // Compares the local archive version with the login data's and downloads a
  // newer server archive into local storage. The callback hears exactly one
  // outcome; the local version moves past the server's before any reply, so a
  // failed download is not retried at the next start.
  void GetOnlineData(GetOnlineDataCallback callback);
  // Pool a value. A key already pooled keeps its first type and takes the new value.
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  // Drops the key from the pool.
  void DeleteKey(const std::string& key) override;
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
    std::vector<std::string> entries;  // the stored form of each value
  };

  friend class Engine::ServiceLocator;
  ArchivesManager();

  // The version after `version`; the last one stays.
  static int NextVersion(int version);

  void AddToPool(KeyType type, const std::string& key, std::variant<std::string, int, float> value);
  void Append(Category category);
  void RemoveFromPool(const std::string& key);
  // Notes a key that came into the pool or left it after the pool text was stored.
  void NoteChange(const std::string& key);
  // Takes the noted keys of an earlier run from local storage.
  void ApplyNotedChanges();
  // The pool and every batch still in flight, so that a reply that never comes
  // (the app quit or was killed) loses nothing; the notes are cleared with it.
  void StorePool();
  // At a frame's end: when keys came or went. At a pause or quit: also for new values.
  void StoreIfChanged();
  void StoreIfAnyChanged();
  std::string PoolText() const;

  void Update();
  void OnPause(bool paused);
  void Send();

  // archives_upload.cpp
  void UpLoading(ZBSDKBase& platform, std::vector<Category> values, std::vector<std::string> entries, Wire wire);
  void OnUploadReply(int id, const std::string& reply);
  void OnUploadFailed(int id, const std::string& error);
  bool TakeBatch(int id, Batch& batch);
  void BatchDone();
  void PutBack(const Batch& batch);

  // archives_download.cpp
  void GetArchive(ZBSDKBase& platform, const GetOnlineDataCallback& callback);
  void GetArchiveMongo(ZBSDKBase& platform, const GetOnlineDataCallback& callback);

  std::vector<Category> _categorys;
  // Beside each pooled category: its stored form, "key":{"t":..,"k":..,"v":..}.
  std::vector<std::string> _entries;
  std::unordered_map<std::string, std::size_t> _positions;
  bool _poolChanged = false;    // keys came into the pool or left it
  bool _valuesChanged = false;  // pooled keys took new values
  std::unordered_set<std::string> _noted;
  std::string _notesText;  // the noted keys, comma-separated JSON strings
  std::vector<Batch> _sending;
  // Of every key a batch in flight carries: the id of the latest such batch.
  std::unordered_map<std::string, int> _lastCarried;
  int _nextBatchId = 1;
  std::vector<Engine::Subscription> _hooks;
  const std::string _cacheKey = "ArchivesManager_cache";
};

}  // namespace ZembraSDK
