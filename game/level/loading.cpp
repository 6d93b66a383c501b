/*
 * Runs the loading screen: a progress bar is filled from frame time, and once it passes a
 * threshold the stored level's scene is loaded in the background. OnStart brings up the SDK and
 * marks the object to outlive the scene change, because the routine that waits for the load still
 * works on this object's children afterwards. The isLoad flag separates the filling phase from the
 * waiting phase.
 */
#include "game/level/loading.h"

#include <cmath>
#include <string>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "game/eating/items_manager.h"
#include "game/level/device_performance_util.h"
#include "game/storage/stored_values.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {
// The bar fills up to here before the level load starts.
constexpr double kLoadAt = 0.9;
}  // namespace

void RegisterLoading() {
  Engine::RegisterComponent<Loading>(
      "Loading",
      {Engine::Field("TextProgress", &Loading::TextProgress), Engine::Field("ImgProgress", &Loading::ImgProgress),
       Engine::Field("isLoad", &Loading::isLoad)},
      // The SDK start-up as this scene calls it; a second call only refreshes the launch time.
      {Engine::OperationOf<Loading>("Init", [](Loading&) { ZembraSDK::ZBSDKManager::Instance().Init(); })});
}

void Loading::OnCreate() {
  // A registered field, so it is reset here: a true left in it would keep OnUpdate from ever
  // starting the load.
  isLoad = false;
  ZembraSDK::SDKConfig::AddEditorComponent = false;
  DevicePerformanceUtil::Init();
}

void Loading::OnStart() {
  ZembraSDK::ZBSDKManager& sdk = ZembraSDK::ZBSDKManager::Instance();
  sdk.Init();
  sdk.ShowBanner({0, 0, 0, 0});
  Engine::World::Current().KeepAcrossScenes(&GetGameObject());
}

void Loading::OnUpdate() {
  Engine::Image* bar = ImgProgress.Get();
  if (!bar) return;
  if (static_cast<double>(bar->FillAmount()) <= kLoadAt) {
    bar->SetFillAmount(bar->FillAmount() + Engine::Time::DeltaTime());
    if (Engine::Text* label = TextProgress.Get())
      label->text = std::to_string(static_cast<int>(std::nearbyint(bar->FillAmount() * 100))) + "%";
  } else if (!isLoad) {
    // Stored level 0 loads build index 1, level 4 loads index 5.
    const int buildIndex = StoredLevel() + 1;
    Engine::Log::Error(std::to_string(buildIndex));
    StartRoutine(LoadWaitScene(Engine::World::Current().LoadSceneAsync(buildIndex)));
    // The bar stays above the threshold from now on, so without this flag every later frame would
    // start another load.
    isLoad = true;
  }
}

// The shared pointer is taken by value, so the routine itself keeps the operation alive between
// frames.
Engine::Routine Loading::LoadWaitScene(std::shared_ptr<Engine::AsyncOperation> operation) {
  while (!operation->isDone) {
    operation->allowSceneActivation = true;
    co_await Engine::NextFrame{};
  }
  Engine::Transform& self = GetTransform();
  for (int i = 0; i < 2 && i < self.ChildCount(); ++i) self.GetChild(i)->GetGameObject().SetActive(false);
  if (ItemsManager* items = ItemsManager::Instance()) items->collectedItemsName = {};
}
