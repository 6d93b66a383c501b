#include "game/eating/objects_detector.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/vector_text.h"
#include "engine/physics/collider.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/audio/audio_manager.h"
#include "game/eating/items_manager.h"
#include "game/eating/swallow_feedback.h"
#include "game/effects/growth_pulse.h"
#include "game/effects/hit_flash.h"
#include "game/run/level_run.h"
#include "game/storage/stored_values.h"
#include "game/storage/upgrade_keys.h"

namespace {

// The eater's drawn body: a child without colliders, so its pulse leaves the rules alone.
constexpr const char* kBodyName = "Body";
// An object of this name makes the scene a bonus level.
constexpr const char* kBonusLevelName = "BonusLevel";

// Items this wide or wider are worth the full points.
constexpr float kFullPoints = 6;
constexpr float kPointsPerUnit = 100;
constexpr int kEarlyLevels = 3;
constexpr int kEarlyThresholdRise = 400;
constexpr int kLaterThresholdRise = 200;
constexpr int kBonusThresholdRise = 200;

struct GrowthRow {
  float below;  // scale x under this
  float early;  // levels 0-3
  float later;  // level 4 on
};
// Rows are searched from the top and the first limit above the scale wins, so the limits must
// rise. Scales from 100 on use kLargest.
constexpr GrowthRow kGrowth[] = {{4, 0.5f, 2}, {15, 1, 3}, {35, 1.5f, 4}, {50, 2, 5}, {100, 2.5f, 6}};
constexpr GrowthRow kLargest{0, 3, 7};

// Levels 0 to 3 grow by the early steps and raise the threshold by the early amount.
bool IsEarlyLevel(int levelNo) { return levelNo <= kEarlyLevels; }

float Diagonal(const Engine::Bounds& bounds) { return bounds.Size().Magnitude(); }

// The gulp falls in pitch as the items get bigger: one sound per band of size.
const char* EatSound(float diagonal) {
  if (diagonal < 2) return "Eat";
  if (diagonal < 6) return "Eat2";
  if (diagonal < 20) return "Eat3";
  return "Eat4";
}

// Halves to even, as every rounding of the game.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

void RegisterObjectsDetector() {
  Engine::RegisterComponent<ObjectsDetector>(
      "ObjectsDetector",
      {Engine::Field("itemsCount", &ObjectsDetector::itemsCount), Engine::Field("maxCount", &ObjectsDetector::maxCount),
       Engine::Field("scaleSize", &ObjectsDetector::scaleSize),
       Engine::Field("playerAnim", &ObjectsDetector::playerAnim),
       Engine::Field("sizeUpAnim", &ObjectsDetector::sizeUpAnim), Engine::Field("sizeUpfx", &ObjectsDetector::sizeUpfx),
       Engine::Field("eatItemsCouTxt", &ObjectsDetector::eatItemsCouTxt),
       Engine::Field("maxItemsCouText", &ObjectsDetector::maxItemsCouText),
       Engine::Field("fillImg", &ObjectsDetector::fillImg),
       Engine::Field("itemsCountBox", &ObjectsDetector::itemsCountBox),
       Engine::Field("scaleObjTra", &ObjectsDetector::scaleObjTra), Engine::Field("cam", &ObjectsDetector::cam),
       Engine::Field("gameManager", &ObjectsDetector::gameManager),
       Engine::Field("playerScale", &ObjectsDetector::playerScale),
       Engine::Field("attackNum", &ObjectsDetector::attackNum)},
      {Engine::Operation("SaveSize", &ObjectsDetector::SaveSize)});
}

float GrowthStep(float scaleX, int levelNo) {
  const bool early = IsEarlyLevel(levelNo);
  for (const GrowthRow& row : kGrowth)
    if (scaleX < row.below) return early ? row.early : row.later;
  return early ? kLargest.early : kLargest.later;
}

// A diagonal of 0.05 gives 5 points; from 0.06 on the result stays at 6.
float ItemPoints(float diagonal) { return std::min(diagonal * kPointsPerUnit, kFullPoints); }

void ObjectsDetector::OnStart() {
  cam = Engine::Camera::Main();
  SetMaxItemsCountText();
  if (Engine::Preferences::HasKey(UpgradeKeys::Size)) {
    Engine::Transform* scaled = scaleObjTra.Get();
    const float a =
        StoredFloat(UpgradeKeys::Size, scaled ? scaled->LocalScale().x : 1.0f, MinStoredSize, MaxStoredSize);
    Engine::Log::Info(Engine::ToString({a, a, a}) + " Scale");
    if (scaled) scaled->SetLocalScale({a, a, a});
  }
}

void ObjectsDetector::OnLateUpdate() {
  Engine::Transform* box = itemsCountBox.Get();
  Engine::Camera* camera = cam.Get();
  if (!box || !camera) return;
  const Engine::Vector3 forward = camera->Forward();
  if (forward.SqrMagnitude() > 0) box->SetRotation(Engine::Quaternion::LookRotation(forward));
}

// attackNum is current here because SetEatItemsCountText updates it with each counted item.
void ObjectsDetector::OnDisabled() { ZembraFramework::GameLoader::attackNun = attackNum; }

// The swallow is done at once; the routine form waits a frame after it and adds nothing, so a
// touch costs no routine of its own.
void ObjectsDetector::OnTriggerEntered(Engine::Collider& other) { EatNow(other); }

Engine::Routine ObjectsDetector::Eat(Engine::Ref<Engine::Collider> other) {
  if (Engine::Collider* touched = other.Get()) EatNow(*touched);
  co_await Engine::NextFrame{};
}

void ObjectsDetector::EatNow(Engine::Collider& touched) {
  Engine::World& world = Engine::World::Current();
  Engine::Collider* own = GetGameObject().GetComponent<Engine::Collider>();
  if (!own) return;
  playerColliderSize = own->Bounds();
  const float e = Diagonal(playerColliderSize);
  const float o = Diagonal(touched.Bounds());
  Engine::GameObject* item = touched.GetGameObject().Parent();
  // An item already on its way out (a second collider of it touched too) counts once.
  if (!(e > o && item && !item->IsDestroyed())) return;
  LevelRun* manager = gameManager.Get();
  if (!manager || !manager->gameStarted) {
    world.Destroy(item);
    return;
  }
  itemsCount += ItemPoints(o);
  UpdateHealthBar();
  SetEatItemsCountText();
  // Below the threshold the check does nothing: no routine is started for it.
  if (itemsCount > static_cast<float>(maxCount)) StartRoutine(CheckScalePlayerSize());
  if (Engine::Animator* anim = playerAnim.Get()) anim->Play("Eat");
  PlayGameSound(EatSound(o));
  if (ItemsManager* items = ItemsManager::Instance()) items->collectedItemsName.push_back(item->name);
  ShowSwallow(*item, RoundHalfEven(ItemPoints(o)));
  world.Destroy(item);
}

Engine::Routine ObjectsDetector::CheckScalePlayerSize() {
  if (itemsCount > static_cast<float>(maxCount)) {
    SetEatItemsCountText();
    const int levelNo = gameManager ? gameManager->currentLevelno : 0;
    maxCount += IsEarlyLevel(levelNo) ? kEarlyThresholdRise : kLaterThresholdRise;
    const float scaleX = scaleObjTra ? scaleObjTra->LocalScale().x : 1.0f;
    scaleSize = GrowthStep(scaleX, levelNo);
    if (InBonusLevel()) maxCount += kBonusThresholdRise;
    SetMaxItemsCountText();
    StartRoutine(SizeUp(true, scaleSize));
  }
  co_await Engine::NextFrame{};
}

Engine::Routine ObjectsDetector::SizeUp(bool playSizeAnim, float _ScaleSize) {
  if (Engine::Transform* scaled = scaleObjTra.Get()) {
    // The step is added, not multiplied: a scale of 3 with step 0.5 becomes 3.5 on each axis.
    playerScale = scaled->LocalScale() + Engine::Vector3{_ScaleSize, _ScaleSize, _ScaleSize};
    scaled->SetLocalScale(playerScale);
  }
  if (playSizeAnim) PlaySizeUpAnim();
  co_await Engine::NextFrame{};
}

bool ObjectsDetector::InBonusLevel() {
  if (const Engine::GameObject* known = bonusLevel.Get();
      known && !known->IsDestroyed() && known->ActiveInHierarchy() && known->name == kBonusLevelName)
    return true;
  Engine::World& world = Engine::World::Current();
  // An object switched on or renamed later, with none made since, goes unseen: the game's
  // scenes only ever create it.
  if (!bonusLevel && bonusLookedUpAt == world.ObjectsCreated()) return false;
  bonusLevel = world.Find(kBonusLevelName);
  bonusLookedUpAt = world.ObjectsCreated();
  return bonusLevel.Get() != nullptr;
}

void ObjectsDetector::ShowSwallow(const Engine::GameObject& item, int points) {
  auto* feedback = GetGameObject().GetComponent<SwallowFeedback>();
  if (!feedback) feedback = GetGameObject().AddComponent<SwallowFeedback>();
  feedback->Play(item, itemsCountBox.Get(), cam.Get(), points);
}

void ObjectsDetector::UpdateHealthBar() {
  // The fill is a share of the threshold, which must not be 0: 30 points of 50 give 0.6.
  if (Engine::Image* fill = fillImg.Get()) fill->SetFillAmount(itemsCount / static_cast<float>(maxCount));
}

void ObjectsDetector::SetEatItemsCountText() {
  // Halves go to the even neighbor: 2.5 becomes 2 and 3.5 becomes 4.
  const int n = RoundHalfEven(itemsCount);
  if (Engine::RichText* label = eatItemsCouTxt.Get()) label->text = std::to_string(n);
  // Set even when the label is missing, because OnDisabled passes this number on.
  attackNum = n;
}

void ObjectsDetector::SetMaxItemsCountText() {
  if (Engine::RichText* label = maxItemsCouText.Get()) label->text = std::to_string(maxCount);
}

void ObjectsDetector::PlaySizeUpAnim() {
  if (Engine::Animator* anim = sizeUpAnim.Get()) {
    if (auto* sound = anim->GetGameObject().GetComponent<Engine::AudioSource>()) sound->Play();
    anim->Play("SizeUp");
  }
  if (Engine::ParticleSystem* fx = sizeUpfx.Get()) fx->Play();
  // The eater pulses: its drawn body swells and springs back, with a brief white flash.
  if (Engine::Transform* scaled = scaleObjTra.Get()) {
    auto* flash = scaled->GetGameObject().GetComponent<HitFlash>();
    if (!flash) flash = scaled->GetGameObject().AddComponent<HitFlash>();
    flash->Play(nullptr);
    if (Engine::Transform* body = scaled->Find(kBodyName)) {
      auto* pulse = body->GetGameObject().GetComponent<GrowthPulse>();
      if (!pulse) pulse = body->GetGameObject().AddComponent<GrowthPulse>();
      pulse->Play();
    }
  }
}

void ObjectsDetector::SaveSize() { Engine::Preferences::SetFloat(UpgradeKeys::Size, playerScale.x); }
