/*
 * Holds three built-in rendering presets and copies the chosen one into the public values, which
 * callers may then change one by one. Selecting a level again overwrites such changes. Names and
 * presets are parallel lists, so an entry added to one needs its partner at the same index in the
 * other.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

#include "engine/core/world.h"

namespace Engine {

QualitySettings::QualitySettings()
    : names{"Low", "Medium", "High"},
      presets{{.pixelLightCount = 0,
               .antiAliasing = 0,
               .softParticles = false,
               .realtimeReflectionProbes = false,
               .billboardsFaceCameraPosition = false,
               .shadows = ShadowQuality::Disable,
               .vSyncCount = 0},
              {.pixelLightCount = 1,
               .antiAliasing = 0,
               .softParticles = false,
               .realtimeReflectionProbes = false,
               .billboardsFaceCameraPosition = true,
               .shadows = ShadowQuality::HardOnly,
               .vSyncCount = 1},
              {.pixelLightCount = 2,
               .antiAliasing = 2,
               .softParticles = true,
               .realtimeReflectionProbes = true,
               .billboardsFaceCameraPosition = true,
               .shadows = ShadowQuality::All,
               .vSyncCount = 1}} {
  // Starts on index 2 of the three. Going through SetLevel also replaces the defaults of
  // QualityValues, such as a pixelLightCount of 4, with the preset's own 2.
  SetLevel(static_cast<int>(presets.size()) - 1);
}

QualitySettings& QualitySettings::Current() { return World::Current().System<QualitySettings>(); }

void QualitySettings::SetLevel(int index, bool applyExpensiveChanges) {
  // With three presets, -1 selects 0 and 7 selects 2.
  level = std::clamp(index, 0, static_cast<int>(presets.size()) - 1);
  values = presets[static_cast<size_t>(level)];
  expensiveApplied = applyExpensiveChanges;
}

std::string_view ShadowQualityName(ShadowQuality shadows) {
  switch (shadows) {
    case ShadowQuality::Disable:
      return "Disable";
    case ShadowQuality::HardOnly:
      return "HardOnly";
    case ShadowQuality::All:
      return "All";
  }
  return "All";
}

}  // namespace Engine
