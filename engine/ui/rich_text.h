#pragma once
#include <string>

#include "engine/ui/text.h"

namespace Engine {

// A text label with markup tags, which are not shown and take no room.
class RichText : public Text {
 public:
  std::string DisplayedText() const override;
};

}  // namespace Engine
