/*
 * Works out a scale factor from the screen size and the scaler's settings and hands it to the
 * canvas on the same object. Apply runs on creation and in each late update, computing again only
 * when an input has changed.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas.h"
#include "engine/ui/screen.h"

namespace Engine {
void RegisterCanvasScaler() {
  RegisterComponent<CanvasScaler>("CanvasScaler", {Field("uiScaleMode", &CanvasScaler::uiScaleMode),
                                                   Field("referenceResolution", &CanvasScaler::referenceResolution),
                                                   Field("screenMatchMode", &CanvasScaler::screenMatchMode),
                                                   Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight),
                                                   Field("scaleFactor", &CanvasScaler::scaleFactor)});
}

float CanvasScaler::ComputeScaleFactor() const {
  // Both constant modes use the scaleFactor field as it is, with 1 in place of zero or less.
  if (uiScaleMode != ScaleMode::ScaleWithScreenSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  const float wr = static_cast<float>(Screen::Width()) / referenceResolution.x;
  const float hr = static_cast<float>(Screen::Height()) / referenceResolution.y;
  // For an 800×600 reference on a 1600×600 screen the ratios are 2 and 1: Expand gives 1, Shrink
  // gives 2, and a match of 0.5 gives 2^0.5, about 1.41.
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(wr, hr);
    case ScreenMatchMode::Shrink:
      return std::max(wr, hr);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      return std::pow(2.0f, std::log2(wr) + (std::log2(hr) - std::log2(wr)) * match);
    }
  }
}

void CanvasScaler::Apply() {
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas) return;
  // A new setting that affects the factor must join the struct, this list in the same order, and
  // the comparison below.
  const Computed now{Screen::Width(), Screen::Height(),   uiScaleMode, referenceResolution,
                     screenMatchMode, matchWidthOrHeight, scaleFactor};
  if (now.width != computed.width || now.height != computed.height || now.uiScaleMode != computed.uiScaleMode ||
      now.referenceResolution.x != computed.referenceResolution.x ||
      now.referenceResolution.y != computed.referenceResolution.y || now.screenMatchMode != computed.screenMatchMode ||
      now.matchWidthOrHeight != computed.matchWidthOrHeight || now.scaleFactor != computed.scaleFactor) {
    computed = now;
    computed.factor = ComputeScaleFactor();
  }
  const float factor = computed.factor;
  // Compared with the canvas's own factor, so one set there by other code is replaced even when
  // the inputs are unchanged.
  if (factor != canvas->ScaleFactor()) canvas->SetScaleFactor(factor);
}

}  // namespace Engine
