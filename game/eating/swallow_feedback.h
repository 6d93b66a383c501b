#pragma once
#include <array>

#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"

// What a player sees of a swallow once the rules are done with it: a copy of
// the item's look shrinks into the eater, a small burst in the item's colour
// pops from the eater's mouth, and a "+N" rises from the spot and fades. Looks only: the item itself has already been
// counted, named and removed, and the copies have no colliders. Sits on the eater; its copies come from a small pool
// made on first use, so a swallow costs no allocation.
class SwallowFeedback : public Engine::Component {
 public:
  static constexpr float kShrinkSeconds = 0.25f;
  static constexpr float kFloatSeconds = 0.6f;
  static constexpr float kLabelScale = 0.7f;
  static constexpr float kRise = 1.5f;
  static constexpr int kBurstParticles = 16;

  // `labelBox` is the eater's count box, whose count label the "+N" copies;
  // the "+N" faces `camera`.
  void Play(const Engine::GameObject& item, const Engine::Transform* labelBox, Engine::Camera* camera, int points);
  void OnUpdate() override;
  // The burst's effect, made on the first swallow; none before.
  Engine::ParticleSystem* Burst() const { return burst.Get(); }

 private:
  static constexpr int kSlots = 12;
  // The meshes of an item a look copies; an item rarely draws more.
  static constexpr int kParts = 4;

  struct Look {
    Engine::Ref<Engine::GameObject> root;
    std::array<Engine::Ref<Engine::MeshRenderer>, kParts> parts;
    Engine::Vector3 startPosition;
    Engine::Vector3 startScale;
    float elapsed = 0;
  };
  struct Label {
    Engine::Ref<Engine::GameObject> root;
    Engine::Ref<Engine::Text> text;
    Engine::Vector3 startPosition;
    float elapsed = 0;
  };

  Look& NextLook();
  Label* NextLabel(const Engine::Transform& box);
  // The colour of the item's first mesh, or none.
  void ShowLook(const Engine::GameObject& item, Engine::Color* colour);
  void ShowBurst(const Engine::Color& colour);
  void ShowPoints(const Engine::Transform& box, Engine::Vector3 at, int points);
  void StepLook(Look& look);
  void StepLabel(Label& label);

  std::array<Look, kSlots> looks;
  std::array<Label, kSlots> labels;
  Engine::Ref<Engine::Camera> camera;
  Engine::Ref<Engine::ParticleSystem> burst;
  int nextLook = 0;
  int nextLabel = 0;
};
