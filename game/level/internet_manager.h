#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

// Watches the device's network reachability and shows the no-internet panel,
// with its sound, once per loss of connection. The first instance lives for
// the rest of the run; a copy that a later scene brings along removes itself.
class InternetManager : public Engine::Component {
 public:
  static InternetManager* Instance() { return instance.Get(); }

  Engine::Ref<Engine::GameObject> noInternetPanel;

  void OnCreate() override;
  void OnUpdate() override;
  void CheckInternetConnection();
  // Scene-bound, the panel's retry button: asks the device about the connection
  // again at once; the panel goes when it is back, and says so again when not.
  void Retry();

 private:
  static inline Engine::Ref<InternetManager> instance;
};
