#include <gtest/gtest.h>

#include <memory>

#include "engine/core/service_locator.h"
#include "engine/core/world.h"
#include "framework/core/framework_event.h"
#include "framework/core/gi.h"
#include "framework/ui/dialog_manager.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_manager.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/data_analytics.h"
#include "sdk/startup/zb.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::FrameworkEvent;

// Two runs in one process (a replay after a play, a reload in the browser): the
// second world's services are its own, and nothing of the first run's is left.
class ServicesPerWorldTest : public Testing::TestWorld {
 protected:
  // A second run on another data folder, so what it holds can only have come
  // through memory, not through what the first run stored.
  void StartSecondRun() {
    world.reset();
    world = std::make_unique<Engine::World>(Engine::WorldSettings{secondData.Path(), 1.0f / 60.0f});
  }

  Testing::TempDir secondData;
};

TEST_F(ServicesPerWorldTest, TheFacadeArchivesAnalyticsAndDialogsStartClean) {
  ZBSDKManager::Instance()._showBanner = 2;
  ArchivesManager::Instance().SetInt("Level", 3);
  DataAnalytics::Instance()._dataDicList.push_back(DataAnalytics::Dictionary::Record{});
  ZembraFramework::GI::DialogMgr().Add("Prefabs/Nowhere");
  ASSERT_EQ(ArchivesManager::Instance().Pool().size(), 1u);
  ASSERT_EQ(ZembraFramework::GI::DialogMgr().QueuedCount(), 1u);

  StartSecondRun();
  EXPECT_EQ(ZBSDKManager::Instance()._showBanner, 0);
  EXPECT_EQ(ZBSDKManager::Instance().GetSDK(), nullptr);
  EXPECT_TRUE(ArchivesManager::Instance().Pool().empty());
  EXPECT_TRUE(DataAnalytics::Instance()._dataDicList.empty());
  ZembraFramework::DialogManager& dialogs = ZembraFramework::GI::DialogMgr();
  EXPECT_EQ(dialogs.QueuedCount(), 0u);
  // The canvas is made again, in this world, as the framework starts afresh.
  ASSERT_NE(dialogs.DialogCanvas(), nullptr);
  EXPECT_EQ(world->Find("DialogCanvas"), &dialogs.DialogCanvas()->GetGameObject());
  EXPECT_TRUE(log.Contains("ZBFM.ZBFramework Init Completed"));
}

TEST_F(ServicesPerWorldTest, TheServicesHooksEndWithTheirWorld) {
  ArchivesManager::Instance().Init();
  DataAnalytics::Instance();
  ASSERT_FALSE(FrameworkEvent::MonoUpdate.Empty());
  ASSERT_FALSE(FrameworkEvent::MonoApplicationPause.Empty());
  ASSERT_FALSE(SDKEvent::WeChatHide.Empty());

  world.reset();
  // Raising them now would reach services that are gone.
  EXPECT_TRUE(FrameworkEvent::MonoUpdate.Empty());
  EXPECT_TRUE(FrameworkEvent::MonoLateUpdate.Empty());
  EXPECT_TRUE(FrameworkEvent::MonoApplicationPause.Empty());
  EXPECT_TRUE(FrameworkEvent::MonoApplicationQuit.Empty());
  EXPECT_TRUE(SDKEvent::WeChatHide.Empty());
  StartSecondRun();
}

TEST_F(ServicesPerWorldTest, TheFirstUseOfZBInEachRunMakesTheArchivesThatMirrorStorage) {
  ZB::Storager();
  ASSERT_NE(Engine::ServiceLocator::Current().Find<ArchivesManager>(), nullptr);

  StartSecondRun();
  ASSERT_EQ(Engine::ServiceLocator::Current().Find<ArchivesManager>(), nullptr);
  ZB::Storager();
  EXPECT_NE(Engine::ServiceLocator::Current().Find<ArchivesManager>(), nullptr);
}

}  // namespace
}  // namespace ZembraSDK
