#pragma once
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/render/on_demand_map.h"

namespace Engine {

// Shader inputs of a renderer: the main texture with its offset and scale, and
// named float, colour and vector properties and keywords. Headless, nothing is
// drawn; the values are kept so game code and tests can read them back.
struct Material {
  std::string name;
  std::string shader = "Standard";
  std::string mainTexture;
  Vector2 mainTextureOffset;
  Vector2 mainTextureScale{1, 1};
  Color color;
  // Draw order: 2000 opaque geometry, 3000 transparent.
  int renderQueue = 2000;
  OnDemandMap<float> floats;
  OnDemandMap<Color> colors;
  OnDemandMap<Vector4> vectors;
  // Sorted, and a list rather than a tree: a keyword switched off and on again (a fading
  // obstacle) costs no allocation.
  std::vector<std::string> keywords;

  void EnableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    if (it == keywords.end() || *it != keyword) keywords.emplace(it, keyword);
  }
  void DisableKeyword(std::string_view keyword) {
    auto it = std::lower_bound(keywords.begin(), keywords.end(), keyword);
    if (it != keywords.end() && *it == keyword) keywords.erase(it);
  }
  bool IsKeywordEnabled(std::string_view keyword) const {
    return std::binary_search(keywords.begin(), keywords.end(), keyword);
  }
  // Blended when the material says so: the alpha-blend keywords or a queue past opaque.
  bool IsTransparent() const {
    auto queue = floats.find("_RenderQueue");
    return IsKeywordEnabled("_ALPHABLEND_ON") || IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ||
           (queue != floats.end() && queue->second >= 2500);
  }
};

}  // namespace Engine
