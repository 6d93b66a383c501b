#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace ZembraSDK {

// The age-rating mark the game places on its screens: the SDK sprite "age" +
// the rating, refreshed when it starts and whenever online data arrives; a
// rating of 0 hides the image. A tap opens the age notice dialog.
class AgeWidget : public Engine::Component {
 public:
  // Both set in the screen's asset.
  Engine::Ref<Engine::Image> _ageImage;
  Engine::Ref<Engine::Button> _ageBtn;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroyed() override;

  void SetData();
  void OnAgeBtnClick();

 private:
  Engine::Subscription _onlineDataSubscription;
};

}  // namespace ZembraSDK
