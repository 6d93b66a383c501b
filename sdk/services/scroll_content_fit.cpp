/*
 * Estimates a label's wrapped height from its measured line widths, gives it to the label and
 * then, with padding added, to the scroll content.
 */
#include "sdk/services/scroll_content_fit.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"

namespace ZembraSDK {

float WrappedTextHeight(const Engine::Text& label) {
  const std::string text = label.DisplayedText();
  const float width = Engine::RectTransform::Of(label.GetGameObject()).Width();
  int lines = 0;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view line = std::string_view(text).substr(start, end == std::string::npos ? end : end - start);
    const float lineWidth = Engine::TextMetrics::LineWidth(line, label.fontSize);
    lines += width > 0 && lineWidth > width ? static_cast<int>(std::ceil(lineWidth / width)) : 1;
    // Leaving only after the last piece is counted gives an empty text one row and a text ending
    // in a newline a final empty row.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return static_cast<float>(lines) * static_cast<float>(label.fontSize) * label.lineSpacing;
}

void FitScrollContentToLabel(Engine::ScrollRect& scroll, Engine::Text& label, float padding) {
  Engine::RectTransform& labelRect = Engine::RectTransform::Of(label.GetGameObject());
  labelRect.SetHeight(WrappedTextHeight(label));
  if (Engine::RectTransform* content = scroll.content.Get()) content->SetHeight(labelRect.Height() + padding);
}

}  // namespace ZembraSDK
