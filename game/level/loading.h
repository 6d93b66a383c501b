#pragma once
#include <memory>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// The loading scene: starts the SDK and the banner, fills a progress bar for
// a little under a second of game time, then loads the stored level's scene.
// The object stays for the whole run with its progress display hidden.
class Loading : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> TextProgress;
  Engine::Ref<Engine::Image> ImgProgress;
  // The level load has been started.
  bool isLoad = false;

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

  Engine::Routine LoadWaitScene(std::shared_ptr<Engine::AsyncOperation> operation);
};
