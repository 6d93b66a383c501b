/*
 * Carries the boss from its scene lookups through the strikes to a victory or a defeat. Strikes
 * and volley damage do not decide the outcome; CheckBossIsKilled does, by weighing
 * GameLoader::attackNun against the full health. A victory schedules Win and ShowAd directly. A
 * defeat sets canWalk so that OnUpdate moves the boss, and the retry panel and the ad wait for a
 * separate call to AttackDone.
 */
#include "game/boss/boss.h"

#include <string>

#include "engine/anim/tween.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "framework/core/game_loader.h"
#include "game/audio/audio_manager.h"
#include "game/boss/boss_manager.h"
#include "game/coins/coins_manager.h"
#include "game/eating/items_manager.h"
#include "game/level/level_analytics.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {

constexpr float kWalkSeconds = 3;
constexpr float kPanelSeconds = 0.5f;
// After the boss falls or the eater is beaten: the panel first, the interstitial a second later.
constexpr float kPanelDelay = 1;
constexpr float kAdDelay = 2;
// The beaten eater: the camera rolls over and the eater is squashed flat.
constexpr float kBeatenCameraRoll = -24;
constexpr float kBeatenEaterHeight = 0.19f;

// Empty when the scene has no such object or the object lacks the component, so callers test Get()
// before use.
template <class T>
Engine::Ref<T> FirstOn(const char* objectName) {
  Engine::GameObject* object = Engine::World::Current().Find(objectName);
  return object ? Engine::Ref<T>(object->GetComponent<T>()) : Engine::Ref<T>();
}

// The burst that marks a panel's moment, when the scene has it.
void PlayBurst(const char* objectName) {
  if (Engine::ParticleSystem* fx = FirstOn<Engine::ParticleSystem>(objectName).Get()) fx->Play();
}

// The tween runs from the panel's present scale to 1, so a panel has to start smaller for the
// growth to be seen.
void ShowPanel(Engine::GameObject* panel) {
  if (!panel) return;
  Engine::Tween::Scale(panel->GetTransform(), 1.0f, kPanelSeconds);
  panel->SetActive(true);
}

}  // namespace

void RegisterBoss() {
  Engine::RegisterComponent<Boss>(
      "Boss",
      {Engine::Field("anim", &Boss::anim), Engine::Field("health", &Boss::health),
       Engine::Field("curHealth", &Boss::curHealth), Engine::Field("canWalk", &Boss::canWalk),
       Engine::Field("dieParticle", &Boss::dieParticle), Engine::Field("playerHitParticle", &Boss::playerHitParticle),
       Engine::Field("walkSpeed", &Boss::walkSpeed), Engine::Field("Health", &Boss::Health),
       Engine::Field("cam", &Boss::cam), Engine::Field("player", &Boss::player),
       Engine::Field("transitionEffect", &Boss::transitionEffect), Engine::Field("winPanel", &Boss::winPanel),
       Engine::Field("retryPanel", &Boss::retryPanel), Engine::Field("attackBullets", &Boss::attackBullets)},
      {Engine::Operation("AttackDone", &Boss::AttackDone), Engine::Operation("Walk", &Boss::Walk),
       Engine::Operation("CheckBossIsKilled", &Boss::CheckBossIsKilled)});
}

void Boss::OnCreate() {
  // Level 3 on a base of 1800 gives 1800 + 3 * 400 = 3000. The result replaces the base, so this
  // must run once per boss, and before curHealth and the label are taken from it.
  health = BossHealthAtLevel(health, Engine::Preferences::GetInt("Level", 0));
  if (BossManager* manager = GetWorld().FindFirst<BossManager>()) {
    winPanel = manager->winPanel;
    retryPanel = manager->retryPanel;
  }
  // anim and dieParticle keep a value that is already set; playerHitParticle, hitBurst and
  // transitionEffect are overwritten even when the lookup finds nothing.
  if (!anim) anim = GetGameObject().GetComponent<Engine::Animator>();
  if (!dieParticle) dieParticle = GetGameObject().GetComponentInChildren<Engine::ParticleSystem>(true);
  playerHitParticle = FirstOn<Engine::ParticleSystem>("PlayerHitParticle");
  hitBurst = FirstOn<Engine::ParticleSystem>("BossHitBurst");
  if (Engine::Camera* camera = Engine::Camera::Main()) cam = &camera->GetTransform();
  if (Engine::GameObject* eater = GetWorld().Find("Player")) player = &eater->GetTransform();
  transitionEffect = FirstOn<Engine::Animator>("Transition");
  collectedItemsCount = ItemsManager::EatenCount();
  curHealth = health;
  if (Engine::Text* label = Health.Get()) label->text = std::to_string(health);
}

void Boss::OnUpdate() {
  if (Engine::Input::KeyDown("A"))
    if (Engine::Animator* a = anim.Get()) a->SetTrigger("TakeDamage");
  if (!canWalk) return;
  // The parent is moved when there is one, so whatever hangs beside the boss under it travels
  // along.
  Engine::Transform* body = GetGameObject().GetTransform().Parent();
  if (!body) body = &GetGameObject().GetTransform();
  body->Translate(body->Forward() * (walkSpeed * Engine::Time::DeltaTime()));
}

void Boss::OnTriggerEntered(Engine::Collider& other) {
  Engine::GameObject& projectile = other.GetGameObject();
  Engine::Log::Info(projectile.name);
  if (Engine::ParticleSystem* sparks = hitBurst.Get()) {
    sparks->GetTransform().SetPosition(projectile.GetTransform().Position());
    sparks->Emit(sparks->burstCount);
  }
  // Handlers may set taken during Raise, so it is tested only afterwards. AttackItems takes its
  // own projectiles for reuse; destroying those here would drain its pool.
  bool taken = false;
  projectileHit.Raise(projectile, taken);
  if (!taken) GetWorld().Destroy(&projectile);
  if (Engine::Animator* a = anim.Get()) a->SetTrigger("TakeDamage");
}

// A negative val drains, and the result stops at 0. With health 1800, AttackItems computes hit as
// 1800 / 100 * 5 = 90, so the twentieth volley brings the display to 0.
void Boss::UpdateHp(int val) {
  curHealth = std::max(0, curHealth + val);
  if (Engine::Text* label = Health.Get()) label->text = std::to_string(curHealth);
}

void Boss::CheckBossIsKilled() {
  const int attack = ZembraFramework::GameLoader::attackNun;
  Engine::Log::Error("子弹：" + std::to_string(attack) + " --- boss血量：" + std::to_string(health));
  const int level = Engine::Preferences::GetInt("Level", 0);
  // A tie is a victory: 3000 against 3000 goes to the else branch. curHealth is not consulted, so
  // a boss drained to 0 on the display can still beat the eater.
  if (attack < health) {
    Engine::Log::Info("失败");
    LevelAnalytics::Failed(level);
    Walk();
  } else {
    Engine::Log::Info("Win");
    LevelAnalytics::Won(level);
    if (Engine::Animator* a = anim.Get()) a->SetBool("Die", true);
    PlayGameSound("Die");
    if (Engine::ParticleSystem* effect = dieParticle.Get()) effect->Play();
    Invoke([this] { Win(); }, kPanelDelay);
    Invoke([this] { ShowAd(); }, kAdDelay);
  }
  if (Engine::Text* label = Health.Get()) label->text = "";
}

// StopWalk ends the movement after 3 seconds, about 3 units at the default walkSpeed of 1.
void Boss::Walk() {
  if (Engine::Animator* a = anim.Get()) a->SetBool("Walk", true);
  canWalk = true;
  Invoke([this] { StopWalk(); }, kWalkSeconds);
}

// The animator's Walk flag stays set, so BossPose goes on stepping in place.
void Boss::StopWalk() { canWalk = false; }

void Boss::AttackDone() {
  PlayGameSound("BossHit");
  if (Engine::ParticleSystem* effect = playerHitParticle.Get()) effect->Play();
  if (Engine::Transform* camera = cam.Get()) {
    const Engine::Vector3 angles = camera->EulerAngles();
    camera->SetEulerAngles({angles.x, 0, kBeatenCameraRoll});
  }
  if (Engine::Transform* eater = player.Get()) {
    const Engine::Vector3 scale = eater->LocalScale();
    eater->SetLocalScale({scale.x, kBeatenEaterHeight, scale.z});
    if (Engine::Animator* moving = eater->GetGameObject().GetComponentInChildren<Engine::Animator>(true))
      GetWorld().Destroy(moving);
  }
  if (Engine::Animator* transition = transitionEffect.Get()) transition->SetEnabled(true);
  Invoke([this] { Retry(); }, kPanelDelay);
  Invoke([this] { ShowAd(); }, kAdDelay);
  Engine::Log::Info("失败");
}

void Boss::Win() {
  ShowPanel(winPanel.Get());
  PlayBurst("WinConfetti");
  PlayGameSound("Win");
}

// Each run pays Consolation again, so AttackDone, which schedules this, should run once per
// defeat. With no CoinsManager the panel still opens and nothing is paid.
void Boss::Retry() {
  ShowPanel(retryPanel.Get());
  PlayBurst("DefeatPuff");
  PlayGameSound("Retry");
  Engine::Log::Error("增加金币");
  if (CoinsManager* wallet = CoinsManager::Instance()) {
    wallet->collectedMoney += Consolation;
    wallet->ShowAndSave();
  }
}

void Boss::ShowAd() { ZembraSDK::ZBSDKManager::Instance().ShowIntersByFinish(0, nullptr, ""); }
