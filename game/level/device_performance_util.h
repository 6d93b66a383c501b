#pragma once

// The device's measured tier and the rendering settings chosen for it.
enum class DevicePerformanceLevel { Low = 0, Mid = 1, High = 2 };
enum class QualityLevel { Low = 0, Mid = 1, High = 2 };

class DevicePerformanceUtil {
 public:
  DevicePerformanceUtil() = delete;

  // Measures the tier, logs it and applies its quality.
  static void Init();
  static DevicePerformanceLevel GetDevicePerformanceLevel();
  // The quality of the same number as the tier.
  static void ModifySettingsBasedOnPerformance();
  // Selects the engine's preset given for the current tier.
  static void ModifySettingsBasedOnPerformance(int lowQuality, int midQuality, int highQuality);
  static void SetQualitySettings(QualityLevel qualityLevel);
};

const char* DevicePerformanceLevelName(DevicePerformanceLevel level);
