#pragma once
#include <string>

#include "sdk/core/sdk_config.h"

namespace ZembraSDK {

// The storage keys' prefix settings are static: a test that prefixes the keys
// puts them back as it ends, so the next case in the process starts unprefixed.
struct KeyPrefixGuard {
  KeyPrefixGuard() = default;
  KeyPrefixGuard(const KeyPrefixGuard&) = delete;
  KeyPrefixGuard& operator=(const KeyPrefixGuard&) = delete;
  ~KeyPrefixGuard() {
    SDKConfig::ArchivesAddPrefix = addPrefix;
    SDKConfig::GameName = gameName;
  }

  const bool addPrefix = SDKConfig::ArchivesAddPrefix;
  const std::string gameName = SDKConfig::GameName;
};

}  // namespace ZembraSDK
