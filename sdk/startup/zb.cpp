#include "sdk/startup/zb.h"

#include <memory>

#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_file_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/data_analytics.h"
#include "sdk/services/gravity_engine.h"
#include "sdk/services/harbor_bi.h"
#include "sdk/services/rank_manager.h"

namespace ZembraSDK {
namespace {

// The first use of ZB brings these instances into being.
void TouchInstances() {
  static const bool touched = [] {
    ZBSDKManager::Instance();
    DataAnalytics::Instance();
    StoragerManager::Instance();
    ArchivesManager::Instance();
    return true;
  }();
  (void)touched;
}

}  // namespace

void ZB::Init() {
  TouchInstances();
  ZBSDKManager::Instance().Init();
}

ZBSDKManager& ZB::API() {
  TouchInstances();
  return ZBSDKManager::Instance();
}

ZBSDKBase* ZB::SDK() { return API().GetSDK(); }

std::shared_ptr<ZBFileBase> ZB::File() { return API().GetFile(); }

StoragerManager& ZB::Storager() {
  TouchInstances();
  return StoragerManager::Instance();
}

DataAnalytics& ZB::Analytics() {
  TouchInstances();
  return DataAnalytics::Instance();
}

ArchivesManager& ZB::Archives() {
  TouchInstances();
  return ArchivesManager::Instance();
}

HarborBI& ZB::HarborBI() {
  TouchInstances();
  return ::ZembraSDK::HarborBI::Instance();
}

RankManager& ZB::Rank() {
  TouchInstances();
  return RankManager::GetInstance();
}

GravityEngine* ZB::Gravity() {
  TouchInstances();
  return &GravityEngine::Instance();
}

}  // namespace ZembraSDK
