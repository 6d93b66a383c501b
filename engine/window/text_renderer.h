#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/window/font_locator.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Text labels drawn by SDL2_ttf (shaped with HarfBuzz) into white textures
// that the UI pass tints. Each distinct text, size and alignment is drawn once
// and kept while it is shown; labels not shown for a while are freed.
class TextRenderer {
 public:
  enum class Align { Left, Center, Right };
  struct Label {
    unsigned texture = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
  };

  explicit TextRenderer(FontFile font);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // Null for empty text or text the font cannot draw.
  const Label* Render(std::string_view text, int pixelSize, Align align);
  // Frees labels not shown in the last few seconds of frames.
  void EndFrame();
  size_t CachedLabels() const { return labels.size(); }

 private:
  TTF_Font* FontOfSize(int pixelSize);

  FontFile font;
  std::map<int, TTF_Font*> fonts;
  std::unordered_map<std::string, Label> labels;
  std::uint64_t frame = 0;
};

}  // namespace Engine
