#pragma once
#include <memory>

namespace ZembraSDK {

class ZBSDKManager;
class ZBSDKBase;
class ZBFileBase;
class StoragerManager;
class DataAnalytics;
class ArchivesManager;
class HarborBI;
class RankManager;
class GravityEngine;

// Short names for the SDK's singletons. Each reads the current instance at
// every call; the first use makes sure the facade, analytics, storage and
// archive instances exist.
class ZB {
 public:
  ZB() = delete;

  static void Init();
  static ZBSDKManager& API();
  // The platform implementation; null before start-up.
  static ZBSDKBase* SDK();
  static std::shared_ptr<ZBFileBase> File();
  static StoragerManager& Storager();
  static DataAnalytics& Analytics();
  static ArchivesManager& Archives();
  static ::ZembraSDK::HarborBI& HarborBI();
  static RankManager& Rank();
  // The outside analytics engine's wrapper.
  static GravityEngine* Gravity();
};

}  // namespace ZembraSDK
