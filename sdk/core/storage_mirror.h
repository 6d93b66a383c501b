#pragma once
#include <string>

namespace ZembraSDK {

// Hears every write and delete made through StoragerManager, with the
// effective key, right after the local store took it and inside the same
// preference batch, so what it stores alongside is committed together with
// the value. The cloud archive pool registers itself as the mirror.
class StorageMirror {
 public:
  virtual ~StorageMirror() = default;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
};

}  // namespace ZembraSDK
