/*
 * Configures the canvas scaler at the life-cycle step chosen by _fixLifeCycle. The three engine
 * callbacks compare that setting with their own step before calling Fix, which can also be called
 * directly. Fix reads the screen size at that moment, so a later change of size needs another
 * call.
 */
#include "framework/ui/canvas_fix.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/screen.h"
#include "framework/core/framework_config.h"

namespace ZembraFramework {
namespace {
// Screens at least this much longer than wide follow the width.
constexpr float kWideRatio = 1.7f;
}  // namespace

void RegisterCanvasFix() {
  Engine::RegisterComponent<CanvasFix>("CanvasFix", {Engine::Field("_fixLifeCycle", &CanvasFix::_fixLifeCycle)});
}

void CanvasFix::OnCreate() {
  if (_fixLifeCycle == FixLifeCycle::Create) Fix();
}
void CanvasFix::OnEnabled() {
  if (_fixLifeCycle == FixLifeCycle::Enable) Fix();
}
void CanvasFix::OnStart() {
  if (_fixLifeCycle == FixLifeCycle::Start) Fix();
}

void CanvasFix::Fix() {
  _canvasScaler = GetGameObject().GetComponent<Engine::CanvasScaler>();
  Engine::CanvasScaler* scaler = _canvasScaler.Get();
  if (!scaler) return;
  scaler->uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {FrameworkConfig::ReferenceResolution.x, FrameworkConfig::ReferenceResolution.y};
  scaler->screenMatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
  const float w = static_cast<float>(Engine::Screen::Width());
  const float h = static_cast<float>(Engine::Screen::Height());
  // Longer side over shorter, so orientation does not matter: 1920 by 1080 gives 1.78 and matches
  // the width (0), while 1024 by 768 gives 1.33 and matches the height (1).
  const float ratio = std::max(w, h) / std::min(w, h);
  scaler->matchWidthOrHeight = ratio < kWideRatio ? 1.0f : 0.0f;
  scaler->Apply();
}

}  // namespace ZembraFramework
