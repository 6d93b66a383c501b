#pragma once
#include <cstdint>

#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/bounds.h"
#include "engine/math/vector.h"
#include "engine/render/camera.h"
#include "engine/routines/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/rich_text.h"

class LevelRun;
namespace Engine {
class Collider;
}

// The eater's mouth: swallows every item smaller than itself that touches it
// while the level runs, counts points towards a growth threshold and grows the
// eater each time the threshold is passed. An item is the parent of the
// collider that touches the eater.
class ObjectsDetector : public Engine::Component {
 public:
  // The eater's own collider bounds, refreshed at every eat attempt.
  Engine::Bounds playerColliderSize;
  // Points eaten in this level.
  float itemsCount = 0;
  // The growth threshold, and the fill bar's denominator.
  int maxCount = 50;
  // The last growth step, added to each scale axis.
  float scaleSize = 0;
  Engine::Ref<Engine::Animator> playerAnim;
  // Its object also carries the growth sound.
  Engine::Ref<Engine::Animator> sizeUpAnim;
  Engine::Ref<Engine::ParticleSystem> sizeUpfx;
  Engine::Ref<Engine::RichText> eatItemsCouTxt;
  Engine::Ref<Engine::RichText> maxItemsCouText;
  Engine::Ref<Engine::Image> fillImg;
  // The floating box holding the two labels; it keeps facing the camera.
  Engine::Ref<Engine::Transform> itemsCountBox;
  // Its uniform scale is the eater's size.
  Engine::Ref<Engine::Transform> scaleObjTra;
  Engine::Ref<Engine::Camera> cam;
  Engine::Ref<LevelRun> gameManager;
  // The scale after the last growth.
  Engine::Vector3 playerScale;
  // itemsCount rounded, handed to the boss stage when the level ends.
  int attackNum = 0;

  void OnStart() override;
  void OnLateUpdate() override;
  void OnDisabled() override;
  void OnTriggerEntered(Engine::Collider& other) override;

  Engine::Routine Eat(Engine::Ref<Engine::Collider> other);
  // Swallows what the collider belongs to when the eater is the bigger, at once.
  void EatNow(Engine::Collider& touched);
  Engine::Routine CheckScalePlayerSize();
  Engine::Routine SizeUp(bool playSizeAnim, float _ScaleSize);
  void UpdateHealthBar();
  // The swallow's look: the item easing into the eater and its points rising.
  void ShowSwallow(const Engine::GameObject& item, int points);
  void SetEatItemsCountText();
  void SetMaxItemsCountText();
  void PlaySizeUpAnim();
  // Whether the scene holds an active object named "BonusLevel".
  bool InBonusLevel();
  // Stores the eater's size for the rest of the level and its retries.
  void SaveSize();

 private:
  // The last lookup of "BonusLevel" (a search of every object, thousands in a big level) and
  // the world's count of created objects then: finding none holds until objects are made.
  Engine::Ref<Engine::GameObject> bonusLevel;
  std::uint64_t bonusLookedUpAt = 0;
};

// The growth step for an eater of scale x on a level.
float GrowthStep(float scaleX, int levelNo);
// Points for an item of the given bounds diagonal.
float ItemPoints(float diagonal);
