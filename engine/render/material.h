#pragma once
#include <map>
#include <set>
#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"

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
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, Color, std::less<>> colors;
  std::map<std::string, Vector4, std::less<>> vectors;
  std::set<std::string, std::less<>> keywords;

  void EnableKeyword(const std::string& keyword) { keywords.insert(keyword); }
  void DisableKeyword(const std::string& keyword) { keywords.erase(keyword); }
  bool IsKeywordEnabled(const std::string& keyword) const { return keywords.count(keyword) > 0; }
};

}  // namespace Engine
