#include "app/boot/boot.h"

#include <chrono>
#include <iomanip>
#include <random>
#include <sstream>
#include <stdexcept>

#include "app/boot/backend_settings.h"
#include "app/boot/desktop_play_platform.h"
#include "app/boot/local_backend.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/net/web_requests.h"
#include "game/game_registration.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/platforms/desktop/desktop_native_sdk.h"
#include "sdk/platforms/editor/zb_editor.h"

namespace Boot {
namespace {

// How long the uploads of the quit hooks may take before the process ends without them.
constexpr auto kQuitUploadGrace = std::chrono::seconds(2);
constexpr int kQuitPollMs = 20;

// The collector application the local stand-in knows this process by.
constexpr const char* kLocalBiApp = "eater-local";

// A signing key made for this start only: the collector and the SDK share it, nobody else.
std::string FreshKey() {
  std::random_device device;
  std::ostringstream key;
  for (int i = 0; i < 4; ++i) key << std::hex << std::setw(8) << std::setfill('0') << device();
  return key.str();
}

}  // namespace

BackendChoice ParseBackendChoice(const std::string& text) {
  if (text.empty()) return {BackendChoice::Kind::LocalStandIn, ""};
  if (text == "none") return {BackendChoice::Kind::None, ""};
  // The address is checked as it is used.
  return {BackendChoice::Kind::Address, text};
}

Boot::Boot(BootSettings given, std::unique_ptr<EngineBackends> chosen)
    : settings(std::move(given)), backends(std::move(chosen)) {
  switch (settings.backend.kind) {
    case BackendChoice::Kind::None:
      break;
    case BackendChoice::Kind::LocalStandIn:
      StartLocalBackend();
      break;
    case BackendChoice::Kind::Address:
      UseBackend(settings.backend.url);
      break;
  }
  if (settings.cloudArchive) ZembraSDK::ZBEditorConfig::IsArchive = true;
  if (settings.sdkConfig) ApplySdkConfig(*settings.sdkConfig);
}

Boot::~Boot() = default;

void Boot::StartLocalBackend() {
  try {
    local = std::make_unique<LocalBackend>(settings.dataDir, kLocalBiApp, FreshKey());
  } catch (const std::exception& e) {
    // The game still plays, offline, as it would on a phone without a connection.
    localFailure = e.what();
    settings.backend = {BackendChoice::Kind::None, ""};
    return;
  }
  UseCollectorApp(kLocalBiApp, local->BiKey());
  UseBackend(local->Url());
}

std::unique_ptr<Engine::World> Boot::StartWorld() {
  RegisterGameComponents();
  // One seed covers every draw of the run: the framework's draws come from the engine's source.
  auto world = std::make_unique<Engine::World>(
      Engine::WorldSettings{settings.dataDir, settings.dt, [this] { return backends->MakeInput(); }, settings.seed});
  backends->Attach(*world);
  // The world's services start with their defaults; the collector is this boot's.
  ApplyCollectorSettings();
  // Desktop runs answer the native SDK's calls with the stand-in, fresh for each world.
  ZembraSDK::DesktopNativeSdk::Install();
  if (settings.sdk == "desktop")
    RegisterDesktopPlayPlatform();
  else
    ZembraSDK::RegisterEditorPlatform();
  if (settings.sdk != "android") {
    // The loading scene switches the desktop implementation off for the phone
    // build as it is created; turn it back on before the SDK starts.
    ZembraSDK::SDKConfig::AddEditorComponent = true;
    world->sceneLoaded.Subscribe([](Engine::Scene&) { ZembraSDK::SDKConfig::AddEditorComponent = true; });
  }
  return world;
}

void Boot::Quit(Engine::World& world) {
  world.Quit();
  // Offline, the build's addresses never answer: nothing would leave by waiting.
  if (settings.backend.kind == BackendChoice::Kind::None) return;
  Engine::WebRequests& web = world.System<Engine::WebRequests>();
  const auto end = std::chrono::steady_clock::now() + kQuitUploadGrace;
  while (web.InFlightCount() > 0 && std::chrono::steady_clock::now() < end) {
    web.WaitForActivity(kQuitPollMs);
    web.Poll();
  }
}

std::string Boot::BackendDescription() const {
  switch (settings.backend.kind) {
    case BackendChoice::Kind::LocalStandIn:
      return "local stand-in at " + local->Url();
    case BackendChoice::Kind::Address:
      return settings.backend.url;
    case BackendChoice::Kind::None:
      break;
  }
  if (!localFailure.empty()) return "none (offline: the local stand-in did not start: " + localFailure + ")";
  return "none (offline)";
}

}  // namespace Boot
