/*
 * Registers a text label whose displayed text is its stored text with the markup stripped.
 */
#include "engine/ui/rich_text.h"

#include "engine/scene/field_codec.h"
#include "engine/ui/text_metrics.h"

namespace Engine {

void RegisterRichText() { RegisterComponent<RichText>("RichText", {}, {}, "Text"); }

std::string RichText::DisplayedText() const { return TextMetrics::StripTags(text); }

}  // namespace Engine
