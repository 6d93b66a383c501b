#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "framework/core/base_behaviour.h"

namespace ZembraFramework {

// The one loading indicator, shown above the other alerts with an optional message.
class AlertLoading : public BaseBehaviour {
 public:
  Engine::Ref<Engine::Text> _loadingText;

  // Shows the indicator last among its siblings; an empty message hides the label.
  virtual void Show(const std::string& msg);
  virtual void Hide();

  void OnCreate() override;
};

}  // namespace ZembraFramework
