#include "sdk/startup/zb.h"

#include <memory>

#include "engine/core/per_world_flag.h"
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

// Once per run: the instances belong to the world, so a new world makes them
// again (the archives must be there to mirror what the storager writes).
Engine::PerWorldFlag touched;

// The first use of ZB in a run brings these instances into being.
void TouchInstances() {
  if (touched) return;
  touched = true;
  ZBSDKManager::Instance();
  DataAnalytics::Instance();
  StoragerManager::Instance();
  ArchivesManager::Instance();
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
