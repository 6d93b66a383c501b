#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/subscription.h"

namespace ZembraFramework {

// The shared part of the components that bind a UI element to a language key:
// when started they find their target, follow every language switch, and
// refresh once; when destroyed they stop following.
class LanguageBinding : public Engine::Component {
 public:
  std::string _key;

  virtual void FindTarget() = 0;
  virtual void Refresh() = 0;

  void OnStart() override;
  void OnDestroyed() override;

 private:
  Engine::Subscription subscription;
};

}  // namespace ZembraFramework
