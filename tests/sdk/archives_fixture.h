#pragma once
#include <string>
#include <vector>

#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/archives_manager.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {

// A platform whose archive switch the test sets.
class ArchivePlatform : public ZBSDKBase {
 public:
  bool archive = true;
  bool IsArchive() override { return archive; }
};

// The archive manager started on a platform with login data, talking to the loopback backend.
class ArchivesFixture : public SdkBaseFixtureOf<ArchivePlatform> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    // The frame and lifecycle hooks reach the manager through the framework's bootstrap object.
    world->CreateObject("GameLoader")->AddComponent<ZembraFramework::GameLoader>();
    ZBEditorConfig::GameVersion = 12;
    sdk->Init();
    SetOnlineVersion(0);
    archives().Init();
  }
  void SetOnlineVersion(int version) {
    DataStruct::LoginData data;
    data.archivesVersion = version;
    sdk->SetLoginData(data);
  }
  static std::string Stored() { return Engine::Preferences::GetString("ArchivesManager_cache"); }

  // The running world's, so a restart gives a new one.
  static ArchivesManager& archives() { return ArchivesManager::Instance(); }
};

}  // namespace ZembraSDK
