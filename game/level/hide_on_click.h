#pragma once
#include "engine/core/component.h"
#include "engine/core/subscription.h"

// Hides its button once it is clicked, after the button's own calls ran: for a
// button that starts something that runs only once, such as the boss fight.
class HideOnClick : public Engine::Component {
 public:
  void OnStart() override;

 private:
  // Ends with this component.
  Engine::Subscription subscription;
};
