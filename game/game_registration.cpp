#include "game/game_registration.h"

#include "sdk/sdk_registration.h"

// How to add a component type to the game:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterRotate() { Engine::RegisterComponent<Rotate>("Rotate", {Engine::Field("speed", &Rotate::speed)});
//       }
//  2. declare it below and call it in RegisterGameComponents.
void RegisterCameraFollow();      // game/player/camera_follow.cpp
void RegisterJoystick();          // game/player/joystick.cpp
void RegisterObjectAnimation();   // game/player/object_animation.cpp
void RegisterPlayerController();  // game/player/player_controller.cpp
void RegisterRotate();            // game/scenery/rotate.cpp
void RegisterScroll();            // game/scenery/scroll.cpp

void RegisterGameComponents() {
  ZembraSDK::RegisterSdkComponents();
  // Once per process: registering replaces a type's entry, which live components point at.
  static const bool registered = [] {
    RegisterCameraFollow();
    RegisterJoystick();
    RegisterObjectAnimation();
    RegisterPlayerController();
    RegisterRotate();
    RegisterScroll();
    return true;
  }();
  (void)registered;
}
