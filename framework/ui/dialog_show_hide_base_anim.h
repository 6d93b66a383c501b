#pragma once
#include <functional>

#include "engine/core/component.h"

namespace ZembraFramework {

// An effect that animates a dialog in and out. Enabled, it plays its show
// animation; the dialog's close asks it for the hide animation.
class DialogShowHideBaseAnim : public Engine::Component {
 public:
  float durationIn = 0.4f;
  float durationOut = 0.3f;
  // Called once when the first show animation completes, then cleared.
  std::function<void()> _showAnimEnd;

  // Both do nothing here; subclasses animate and call ac when done.
  virtual void ShowWithAnim(std::function<void()> ac = {});
  virtual void CloseWithAnim(std::function<void()> ac = {});
  void ShowAnimEnd();

  void OnEnabled() override;
};

}  // namespace ZembraFramework
