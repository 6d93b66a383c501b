#pragma once
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace Engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// A sprite on a canvas, tinted by its colour; a filled image shows only the
// fill amount's share of it, from the left (on a sprite with a border, that
// share of the rectangle drawn sliced, as a bar that grows).
class Image : public Graphic {
 public:
  std::shared_ptr<Sprite> sprite;
  ImageType type = ImageType::Simple;

  // Seconds of scaled time a change of the fill amount takes to show, easing
  // out; 0 shows it at once. The fill amount itself changes at once either way.
  float fillEaseSeconds = 0;

  float FillAmount() const { return fillAmount; }
  // Clamped to 0..1.
  void SetFillAmount(float amount);
  // The fill as drawn this frame: the fill amount, or on its way there.
  float ShownFillAmount() const;
  // Resizes the rectangle to the sprite's own size; nothing without a sprite.
  void SetNativeSize();

 private:
  friend struct ImageFields;
  float fillAmount = 1;
  float fillFrom = 1;
  double fillChangedAt = -1;  // scaled time of the last eased change; < 0: none under way
};

}  // namespace Engine
