/*
 * Sorts the device into one of three tiers by its graphics vendor, core count and memory, and
 * writes the matching row of rendering values into the current quality settings. The tier is not
 * cached: each call that needs it reads the device facts again. Tiers, quality levels and table
 * rows share the numbers 0 to 2, and the casts and array lookups here depend on that.
 */
#include "game/level/device_performance_util.h"

#include <string>

#include "engine/device/device.h"
#include "engine/log/log.h"
#include "engine/render/quality_settings.h"

namespace {

// Integrated graphics of this vendor are too slow for the richer settings.
constexpr int kIntelVendorId = 0x8086;
// Four cores or fewer mean Low, whatever the memory.
constexpr int kMinCoresAboveLow = 5;

struct QualityRow {
  int pixelLightCount;
  int antiAliasing;
  bool softParticles;
  bool realtimeReflectionProbes;
  bool billboardsFaceCameraPosition;
  Engine::ShadowQuality shadows;
  int vSyncCount;
};

// Low, Mid, High.
constexpr QualityRow kQualityRows[] = {
    {2, 0, false, false, false, Engine::ShadowQuality::Disable, 0},
    {4, 2, false, true, true, Engine::ShadowQuality::HardOnly, 2},
    {4, 8, true, true, true, Engine::ShadowQuality::All, 2},
};

}  // namespace

const char* DevicePerformanceLevelName(DevicePerformanceLevel level) {
  switch (level) {
    case DevicePerformanceLevel::Low:
      return "Low";
    case DevicePerformanceLevel::Mid:
      return "Mid";
    case DevicePerformanceLevel::High:
      return "High";
  }
  // Reached only by a value cast from outside the three enumerators.
  return "Low";
}

DevicePerformanceLevel DevicePerformanceUtil::GetDevicePerformanceLevel() {
  const Engine::DeviceFacts& device = Engine::Device::Facts();
  if (device.graphicsVendorId == kIntelVendorId) return DevicePerformanceLevel::Low;
  if (device.processorCount < kMinCoresAboveLow) return DevicePerformanceLevel::Low;
  const int g = device.graphicsMemoryMB;
  const int s = device.systemMemoryMB;
  // Both limits must hold, and the higher tier is tested first: 8000 MB of graphics memory with
  // 6000 MB of system memory misses High and gives Mid.
  if (g >= 6000 && s >= 8000) return DevicePerformanceLevel::High;
  if (g >= 2000 && s >= 4000) return DevicePerformanceLevel::Mid;
  return DevicePerformanceLevel::Low;
}

void DevicePerformanceUtil::Init() {
  const DevicePerformanceLevel level = GetDevicePerformanceLevel();
  Engine::Log::Error(DevicePerformanceLevelName(level));
  ModifySettingsBasedOnPerformance();
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance() {
  SetQualitySettings(static_cast<QualityLevel>(GetDevicePerformanceLevel()));
}

void DevicePerformanceUtil::ModifySettingsBasedOnPerformance(int lowQuality, int midQuality, int highQuality) {
  // The tier's number is the index, so the order must stay low, mid, high.
  const int preset[] = {lowQuality, midQuality, highQuality};
  Engine::QualitySettings::Current().SetLevel(preset[static_cast<int>(GetDevicePerformanceLevel())], true);
}

void DevicePerformanceUtil::SetQualitySettings(QualityLevel qualityLevel) {
  const int index = static_cast<int>(qualityLevel);
  // An out-of-range cast leaves the settings as they are instead of reading past the table.
  if (index < 0 || index > 2) return;
  const QualityRow& row = kQualityRows[index];
  Engine::QualityValues& q = Engine::QualitySettings::Current().values;
  q.pixelLightCount = row.pixelLightCount;
  q.antiAliasing = row.antiAliasing;
  q.softParticles = row.softParticles;
  q.realtimeReflectionProbes = row.realtimeReflectionProbes;
  q.billboardsFaceCameraPosition = row.billboardsFaceCameraPosition;
  q.shadows = row.shadows;
  q.vSyncCount = row.vSyncCount;
}
