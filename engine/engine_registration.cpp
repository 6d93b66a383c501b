#include "engine/engine_registration.h"

namespace Engine {

// How to add a component type to this layer:
//  1. next to its definition (its .cpp), write its registration function:
//       void RegisterRotate() { RegisterComponent<Rotate>("Rotate", {Field("speed", &Rotate::speed)}); }
//  2. declare it below and call it in RegisterEngineComponents.
// Registration is explicit so that the layer links as a static library: nothing
// depends on a static initialiser running.
void RegisterAnimator();                // engine/anim/animator.cpp
void RegisterParticleSystem();          // engine/anim/particle_system.cpp
void RegisterAudioSource();             // engine/audio/audio_source.cpp
void RegisterTransform();               // engine/scene/transform_registration.cpp
void RegisterBoxCollider();             // engine/physics/box_collider.cpp
void RegisterCapsuleCollider();         // engine/physics/capsule_collider.cpp
void RegisterCharacterController();     // engine/physics/character_controller.cpp
void RegisterCollider();                // engine/physics/collider.cpp
void RegisterLayerCollisionSettings();  // engine/physics/layer_collision_settings.cpp
void RegisterRigidbody();               // engine/physics/rigidbody.cpp
void RegisterSphereCollider();          // engine/physics/sphere_collider.cpp
void RegisterCamera();                  // engine/render/camera.cpp
void RegisterLight();                   // engine/render/light.cpp
void RegisterMeshRenderer();            // engine/render/mesh_renderer.cpp
void RegisterRenderer();                // engine/render/renderer.cpp
void RegisterButton();                  // engine/ui/button.cpp
void RegisterCanvas();                  // engine/ui/canvas.cpp
void RegisterCanvasGroup();             // engine/ui/canvas_group.cpp
void RegisterGraphicRaycaster();        // engine/ui/graphic_raycaster.cpp
void RegisterCanvasScaler();            // engine/ui/canvas_scaler.cpp
void RegisterEventTrigger();            // engine/ui/event_trigger.cpp
void RegisterGraphic();                 // engine/ui/graphic.cpp
void RegisterImage();                   // engine/ui/image.cpp
void RegisterInputField();              // engine/ui/input_field.cpp
void RegisterRawImage();                // engine/ui/raw_image.cpp
void RegisterRectTransform();           // engine/ui/rect_transform.cpp
void RegisterScrollRect();              // engine/ui/scroll_rect.cpp
void RegisterRichText();                // engine/ui/rich_text.cpp
void RegisterText();                    // engine/ui/text.cpp

void RegisterEngineComponents() {
  // Once per process: registering replaces a type's entry, which live components point at.
  static const bool registered = [] {
    RegisterAnimator();
    RegisterParticleSystem();
    RegisterAudioSource();
    RegisterTransform();
    RegisterBoxCollider();
    RegisterCapsuleCollider();
    RegisterCharacterController();
    RegisterCollider();
    RegisterLayerCollisionSettings();
    RegisterRigidbody();
    RegisterSphereCollider();
    RegisterCamera();
    RegisterLight();
    RegisterMeshRenderer();
    RegisterRenderer();
    RegisterButton();
    RegisterCanvas();
    RegisterCanvasGroup();
    RegisterGraphicRaycaster();
    RegisterCanvasScaler();
    RegisterEventTrigger();
    RegisterGraphic();
    RegisterImage();
    RegisterInputField();
    RegisterRawImage();
    RegisterRectTransform();
    RegisterScrollRect();
    RegisterRichText();
    RegisterText();
    return true;
  }();
  (void)registered;
}

}  // namespace Engine
