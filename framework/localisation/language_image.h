#pragma once
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "framework/localisation/language_binding.h"

namespace ZembraFramework {

// Shows the game's localised sprite of its key on the image of its object.
class LanguageImage : public LanguageBinding {
 public:
  Engine::Ref<Engine::Image> _image;
  // Resize the image to the sprite's own size.
  bool _nativeSize = true;

  void FindTarget() override;
  void Refresh() override;
};

}  // namespace ZembraFramework
