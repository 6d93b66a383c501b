/*
 * Registers the label's fields with the component system and measures its preferred size from
 * DisplayedText(), so a subclass that overrides it is measured by what it shows.
 */
#include "engine/ui/text.h"

#include "engine/scene/field_codec.h"
#include "engine/ui/text_metrics.h"

namespace Engine {

void RegisterText() {
  RegisterComponent<Text>("Text",
                          {Field("text", &Text::text), Field("fontSize", &Text::fontSize),
                           Field("lineSpacing", &Text::lineSpacing), Field("alignment", &Text::alignment)},
                          {}, "Graphic");
}

float Text::PreferredWidth() const { return TextMetrics::Width(DisplayedText(), fontSize); }

float Text::PreferredHeight() const {
  // Two lines at size 14 and spacing 1 give 2 * 14 * 1 = 28.
  return static_cast<float>(TextMetrics::LineCount(DisplayedText())) * static_cast<float>(fontSize) * lineSpacing;
}

}  // namespace Engine
