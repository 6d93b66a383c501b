#pragma once
#include <utility>

#include "engine/core/game_object.h"
#include "sdk/core/records/login_data.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "tests/framework/http_fixture.h"
#include "tests/sdk/kept_sdk_settings.h"

namespace ZembraSDK {

// A platform implementation with nothing of its own: the base behaviour.
class PlainPlatform : public ZBSDKBase {};

// A started framework on a loopback backend, and the SDK's root object carrying
// a platform that the facade holds as the current one.
template <class Platform = PlainPlatform>
class SdkBaseFixtureOf : public ZembraFramework::HttpFixture {
 protected:
  void SetUp() override {
    HttpFixture::SetUp();
    root = world->CreateObject("ZembraSDK");
    sdk = root->AddComponent<Platform>();
    ZBSDKManager::Instance()._SDK = sdk;
  }

  // Login data holding this configuration.
  static DataStruct::LoginData WithConfig(DataStruct::GameConfig config) {
    DataStruct::LoginData data;
    data.gameConfig = std::move(config);
    return data;
  }

  Engine::GameObject* root = nullptr;
  Platform* sdk = nullptr;
  KeptSdkSettings settings;
};

using SdkBaseFixture = SdkBaseFixtureOf<>;

}  // namespace ZembraSDK
