/*
 * Gives a dialog a uniform scale when it is created, leaving it alone if a scale effect is
 * present.
 */
#include "framework/ui/dialog_fix.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/scene/field_codec.h"
#include "framework/core/framework_config.h"
#include "framework/ui/dialog_show_hide_scale_anim.h"

namespace ZembraFramework {
void RegisterDialogFix() { Engine::RegisterComponent<DialogFix>("DialogFix"); }

float DialogFix::GetScale() {
  const float x = FrameworkConfig::ReferenceResolution.x;
  const float y = FrameworkConfig::ReferenceResolution.y;
  // The larger ratio wins: 2400 by 1080 gives max(1.25, 1) = 1.25. Equal sides take the portrait
  // formula below.
  if (x > y) return std::max(x / 1920.0f, y / 1080.0f);
  return std::max(x / 1080.0f, y / 1920.0f);
}

void DialogFix::OnCreate() {
  if (GetGameObject().GetComponent<DialogShowHideScaleAnim>()) return;
  const float s = GetScale();
  GetTransform().SetLocalScale({s, s, s});
}

}  // namespace ZembraFramework
