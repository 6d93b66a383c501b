#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "sdk/services/category.h"
#include "sdk/services/key_type.h"

namespace ZembraSDK {

// The cloud copy of the values written through StoragerManager. Every change
// lands in a pool (the values not yet uploaded, by storage key), which is kept
// on disk under "ArchivesManager_cache" so it survives a restart.
class ArchivesManager {
 public:
  // Pool size that forces an upload.
  static inline int MaxPool = 100;

  static ArchivesManager& Instance();

  // Reloads the pool kept on disk.
  void Init();
  // Pool a value. A key already pooled keeps its first type and takes the new value.
  void SetString(const std::string& key, const std::string& value);
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  // Drops the key from the pool (not from the disk copy, which the next change rewrites).
  void DeleteKey(const std::string& key);

  // The pool in the order keys were first pooled.
  const std::vector<Category>& Pool() const { return _categorys; }
  const Category* Pooled(std::string_view key) const;

 private:
  ArchivesManager() = default;

  void AddToPool(KeyType type, const std::string& key, std::variant<std::string, int, float> value);
  void StorePool() const;

  std::vector<Category> _categorys;
  const std::string _cacheKey = "ArchivesManager_cache";
};

}  // namespace ZembraSDK
