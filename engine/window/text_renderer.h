#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/assets/texture.h"

namespace Engine {

// Text labels drawn into white textures that the UI pass tints. The drawing
// itself is the build's (SDL2_ttf on the desktop, the browser's fonts in the
// web build); this keeps what was drawn: each distinct text, size and
// alignment is drawn once and kept while it is shown, and labels not shown for
// a while are freed.
class TextRenderer {
 public:
  enum class Align { Left, Center, Right };
  struct Label {
    unsigned texture = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };
  // Draws white text on transparent, rows from the top, lines broken only at
  // '\n'; false when the text cannot be drawn.
  using Raster = std::function<bool(std::string_view text, int pixelSize, Align align, Texture2D& out)>;

  explicit TextRenderer(Raster raster);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Null for empty text or text the font cannot draw.
  const Label* Render(std::string_view text, int pixelSize, Align align);
  // Frees labels not shown in the last few seconds of frames.
  void EndFrame();
  size_t CachedLabels() const { return labels.size(); }

 private:
  Raster raster;
  std::unordered_map<std::string, Label> labels;
  std::uint64_t frame = 0;
};

}  // namespace Engine
