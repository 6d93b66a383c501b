#pragma once
#include <string>

#include "engine/ui/graphic.h"

namespace Engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// The basic text label.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;
  float lineSpacing = 1;
  TextAnchor alignment = TextAnchor::UpperLeft;

  // The width the text needs on one line per '\n', at this font size; the same
  // for the same text and size on every machine (see TextMetrics).
  virtual float PreferredWidth() const;
  virtual float PreferredHeight() const;
  // The text as it would be measured (a rich label drops its markup).
  virtual std::string DisplayedText() const { return text; }
};

}  // namespace Engine
