#pragma once
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device_kinds.h"
#include "engine/device/system_language.h"

namespace Engine {

// What the game may ask about the device and the application. The initial
// values are the headless ones; detection fills in what the machine knows.
struct DeviceFacts {
  SystemLanguage language = SystemLanguage::English;

  int processorCount = 1;
  std::string processorType;
  int systemMemoryMB = 0;

  // No graphics device while headless.
  int graphicsMemoryMB = 0;
  int graphicsVendorId = 0;
  std::string graphicsDeviceName = "null";
  std::string graphicsDeviceVendor;
  GraphicsDeviceType graphicsDeviceType = GraphicsDeviceType::Null;
  std::string graphicsDeviceVersion;

  std::string deviceName;
  std::string deviceModel = "PC";
  // 32 lower-case hex digits, the same on every run on this machine.
  std::string deviceUniqueIdentifier;
  std::string operatingSystem;
  OperatingSystemFamily operatingSystemFamily = OperatingSystemFamily::Other;

  int screenWidth = 1920;
  int screenHeight = 1080;
  float screenDpi = 96.0f;

  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  // What the machine itself last said about its connection; none where it cannot tell.
  std::optional<NetworkReachability> probedReachability;

  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  bool isEditor = false;
  // The engine world sets this to its data folder.
  std::filesystem::path persistentDataPath;
  std::filesystem::path streamingAssetsPath;

  int qualityLevel = 2;
  std::vector<std::string> qualityLevelNames = {"Low", "Medium", "High"};

  std::string applicationVersion = "1.0.0";
  std::string applicationIdentifier = "com.zembra.eater";

  // While set, the wall clock reads this instant and stands still (tests and the
  // runner pin it to make dates repeatable); unset, it is the machine's clock.
  std::optional<std::chrono::sys_time<std::chrono::milliseconds>> pinnedClock;
};

// The device facts of this process. Every field may be overwritten (tests, the
// scenario runner); the change holds until Reset. Main thread only.
class Device {
 public:
  // Detected on first use.
  static DeviceFacts& Facts();
  // The screen size in pixels from the facts; a side is never below 1.
  static int ScreenWidth();
  static int ScreenHeight();
  // Drops every override and detects again.
  static void Reset();
  // A fresh detection, leaving the current facts alone.
  static DeviceFacts Detect();
  // Asks the machine about its connection again (a player's "retry"). A value that
  // a test, the runner or the browser set stands: only the machine's own is renewed.
  static NetworkReachability RecheckReachability();
  // The wall clock (UTC), for dates and timestamps only: durations come from the frame clock.
  static std::chrono::sys_time<std::chrono::milliseconds> Now();
};

}  // namespace Engine
