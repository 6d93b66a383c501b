#pragma once
#include <string>
#include <vector>

#include "engine/core/world_system.h"

namespace Engine {

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

// The rendering settings a quality level sets.
struct QualityValues {
  int pixelLightCount = 4;
  // Multisample count: 0, 2, 4 or 8.
  int antiAliasing = 2;
  bool softParticles = false;
  bool realtimeReflectionProbes = true;
  bool billboardsFaceCameraPosition = true;
  ShadowQuality shadows = ShadowQuality::All;
  // Frames per buffer swap; 0 = no vertical sync.
  int vSyncCount = 1;
};

// The world's rendering quality: named presets and the values in force. A
// preset fills in every value; each value may then be changed on its own.
class QualitySettings : public WorldSystem {
 public:
  QualitySettings();

  // The current world's settings.
  static QualitySettings& Current();

  QualityValues values;

  const std::vector<std::string>& Names() const { return names; }
  // The preset last selected (the highest one until then).
  int Level() const { return level; }
  // Applies a preset; an index out of range is clamped. Headless there is no
  // expensive change to defer, so the flag only records what was asked.
  void SetLevel(int index, bool applyExpensiveChanges = true);
  bool LastChangeApplied() const { return expensiveApplied; }

 private:
  std::vector<std::string> names;
  std::vector<QualityValues> presets;
  int level = 0;
  bool expensiveApplied = true;
};

std::string_view ShadowQualityName(ShadowQuality shadows);

}  // namespace Engine
