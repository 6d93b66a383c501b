/*
 * Keeps one set of device facts for the process, detected on the first call to Facts and replaced
 * whole by Reset. Screen size, reachability and the clock are read through that same set, so an
 * overwritten field takes effect at the next call.
 */
#include "engine/device/device.h"

#include <algorithm>
#include <optional>

#include "engine/device/machine_probe.h"

namespace Engine {
namespace {

constexpr RuntimePlatform BuildPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__)
  return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
  return RuntimePlatform::WindowsPlayer;
#else
  return RuntimePlatform::LinuxPlayer;
#endif
}

// An Android build takes the Linux branch, since its compilers also define __linux__; platform
// then reads Android while the family reads Linux.
constexpr OperatingSystemFamily BuildFamily() {
#if defined(__APPLE__)
  return OperatingSystemFamily::MacOSX;
#elif defined(_WIN32)
  return OperatingSystemFamily::Windows;
#elif defined(__linux__)
  return OperatingSystemFamily::Linux;
#else
  return OperatingSystemFamily::Other;
#endif
}

std::optional<DeviceFacts>& Current() {
  static std::optional<DeviceFacts> facts;
  return facts;
}

}  // namespace

DeviceFacts Device::Detect() {
  DeviceFacts facts;
  facts.language = DetectSystemLanguage();
  facts.processorCount = MachineProbe::ProcessorCount();
  facts.processorType = MachineProbe::ProcessorType();
  facts.systemMemoryMB = MachineProbe::SystemMemoryMB();
  facts.deviceName = MachineProbe::HostName();
  facts.deviceModel = MachineProbe::ProductName().value_or("PC");
  // Without a machine id the host name is the most stable thing left.
  facts.deviceUniqueIdentifier =
      MachineProbe::UniqueIdentifierFrom(MachineProbe::MachineId().value_or(facts.deviceName));
  facts.operatingSystem = MachineProbe::OperatingSystem();
  facts.operatingSystemFamily = BuildFamily();
  facts.probedReachability = MachineProbe::Reachability();
  // Without a probe result the default from DeviceFacts stays, and RecheckReachability skips its
  // probe while probedReachability is empty.
  facts.internetReachability = facts.probedReachability.value_or(facts.internetReachability);
  facts.platform = BuildPlatform();
  facts.persistentDataPath = MachineProbe::DataHome("eater");
  facts.streamingAssetsPath = std::filesystem::path(ZEMBRA_ASSETS_DIR) / "StreamingAssets";
  return facts;
}

DeviceFacts& Device::Facts() {
  std::optional<DeviceFacts>& facts = Current();
  if (!facts) facts = Detect();
  return *facts;
}

int Device::ScreenWidth() { return std::max(1, Facts().screenWidth); }
int Device::ScreenHeight() { return std::max(1, Facts().screenHeight); }

// Existing facts are assigned in place, so references from Facts stay valid but read the new
// values.
void Device::Reset() { Current() = Detect(); }

NetworkReachability Device::RecheckReachability() {
  DeviceFacts& facts = Facts();
  // A difference marks an override: with local network probed and NotReachable written over it,
  // the probe is skipped and NotReachable returned.
  if (facts.probedReachability && facts.internetReachability == *facts.probedReachability)
    if (const std::optional<NetworkReachability> now = MachineProbe::Reachability()) {
      // Both fields move together, or the next recheck would take the machine's own new value for
      // an override.
      facts.probedReachability = now;
      facts.internetReachability = *now;
    }
  return facts.internetReachability;
}

std::chrono::sys_time<std::chrono::milliseconds> Device::Now() {
  if (const auto& pinned = Facts().pinnedClock) return *pinned;
  return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace Engine
