/*
 * Pays out a win in two strands that run side by side on timers: coin icons tween to the wallet
 * while instalments raise the balance. Enabling the panel fixes the amount and its label; a claim
 * then sets the multiplier and calls CountCoins(), which schedules the sounds, the instalments and
 * the closing step. The icons have no influence on the money, so the credit goes through even
 * without a pile. The closing step hands over to the scene's AfterPayout, if there is one.
 */
#include "game/coins/coins_animation.h"

#include <algorithm>
#include <string>

#include "engine/anim/tween.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio/audio_manager.h"
#include "framework/core/gi.h"
#include "game/audio/audio_manager.h"
#include "game/coins/after_payout.h"
#include "game/coins/coins_manager.h"
#include "game/eating/items_manager.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {

// Floors for the eaten count: a boss stage with 120 eaten pays as 400, which gives instalments of
// 16 and a label of +320.
constexpr int kBossMinimum = 400;
constexpr int kBonusMinimum = 1000;
// Each instalment credits this share of the amount; the label shows what the instalments add up to.
constexpr int kInstalmentShare = 25;
// A coin icon pops up, waits, flies to the wallet and shrinks away there.
constexpr float kIconStagger = 0.1f;
// Times count from each icon's own start: popped at 0.3, in flight from 0.5 to 1.3, shrinking from
// 1.5 to 1.8. Icon 7 starts at 0.7 and is gone at 2.5, just as the payout closes.
constexpr float kIconPopSeconds = 0.3f;
constexpr float kIconFlightDelay = 0.5f;
constexpr float kIconFlightSeconds = 0.8f;
constexpr float kIconTurnSeconds = 0.5f;
constexpr float kIconShrinkDelay = 1.5f;
constexpr float kIconShrinkSeconds = 0.3f;
constexpr float kInstalmentSeconds = 0.1f;
constexpr float kSoundDelay = 0.5f;
// A coin's flight to the wallet ends this long after its own start.
constexpr float kCoinLandSeconds = 1.3f;
// Has to leave room for twenty instalments 0.1 seconds apart, about 2 seconds, since the closing
// step ends the repetition.
constexpr float kStopDelay = 2.5f;

}  // namespace

void RegisterCoinsAnimation() {
  Engine::RegisterComponent<CoinsAnimation>(
      "CoinsAnimation",
      {Engine::Field("pileOfCoins", &CoinsAnimation::pileOfCoins),
       Engine::Field("coinsAmount", &CoinsAnimation::coinsAmount),
       Engine::Field("targetPos", &CoinsAnimation::targetPos), Engine::Field("offset", &CoinsAnimation::offset),
       Engine::Field("coinsAmountToAdd", &CoinsAnimation::coinsAmountToAdd),
       Engine::Field("earnedCoinsText", &CoinsAnimation::earnedCoinsText),
       Engine::Field("isdoubleclick", &CoinsAnimation::isdoubleclick), Engine::Field("count", &CoinsAnimation::count)},
      {Engine::Operation("RecoverMultiple", &CoinsAnimation::RecoverMultiple),
       Engine::Operation("PlayerOnDoubleClick", &CoinsAnimation::PlayerOnDoubleClick)});
}

void CoinsAnimation::OnEnabled() {
  Engine::World& world = GetWorld();
  if (world.ActiveScene().name == "Boss") coinsAmount = std::max(ItemsManager::EatenCount(), kBossMinimum);
  // Checked last, so a BonusLevel object decides even in the Boss scene; with neither, coinsAmount
  // keeps the value it already had.
  if (world.Find("BonusLevel")) coinsAmount = std::max(ItemsManager::EatenCount(), kBonusMinimum);
  EarnedGold();
}

// Divides before multiplying, as GiveCoins() does, so the label matches a single claim: 410 / 25
// is 16, shown as +320 and not +328.
void CoinsAnimation::EarnedGold() {
  if (Engine::Text* label = earnedCoinsText.Get())
    label->text = "+" + std::to_string(Instalments * (coinsAmount / kInstalmentShare));
}

void CoinsAnimation::PlayerOnDoubleClick() {
  // The video may end after the panel is gone; the Ref then yields null, where a captured this
  // would dangle.
  const Engine::Ref<CoinsAnimation> self(this);
  ZembraSDK::ZBSDKManager::Instance().ShowReward(
      [self] {
        CoinsAnimation* panel = self.Get();
        if (!panel) return;
        panel->isdoubleclick = 2;
        panel->CountCoins();
      },
      nullptr);
}

void CoinsAnimation::RecoverMultiple() {
  isdoubleclick = 1;
  CountCoins();
}

void CoinsAnimation::CountCoins() {
  Engine::GameObject* pile = pileOfCoins.Get();
  if (pile) {
    pile->SetActive(true);
    Engine::Transform* target = targetPos.Get();
    const Engine::Vector3 to =
        target ? Engine::RectTransform::Of(target->GetGameObject()).LocalPosition() : Engine::Vector3{};
    const Engine::Vector2 destination{to.x + offset.x, to.y + offset.y};
    Engine::Transform& pileTransform = pile->GetTransform();
    for (int i = 0; i < pileTransform.ChildCount(); ++i) {
      Engine::Transform& icon = *pileTransform.GetChild(i);
      const float d = kIconStagger * static_cast<float>(i);
      Engine::Tween::Scale(icon, 1.0f, kIconPopSeconds).SetDelay(d).SetEase(Engine::Ease::OutBack);
      Engine::Tween::AnchorPos(Engine::RectTransform::Of(icon.GetGameObject()), destination, kIconFlightSeconds)
          .SetDelay(d + kIconFlightDelay)
          .SetEase(Engine::Ease::InBack);
      Engine::Tween::Rotate(icon, {0, 0, 0}, kIconTurnSeconds)
          .SetDelay(d + kIconFlightDelay)
          .SetEase(Engine::Ease::Flash);
      Engine::Tween::Scale(icon, 0.0f, kIconShrinkSeconds)
          .SetDelay(d + kIconShrinkDelay)
          .SetEase(Engine::Ease::OutBack);
      // A tick as each coin reaches the wallet.
      Invoke([] { PlayGameSound("CoinLand"); }, d + kCoinLandSeconds);
    }
  }
  Invoke([this] { PlayCoinSound(); }, kSoundDelay);
  giving.emplace_back(*this, InvokeRepeating([this] { GiveCoins(); }, kInstalmentSeconds, kInstalmentSeconds));
  Invoke([this] { StopCoinAnimation(); }, kStopDelay);
}

void CoinsAnimation::PlayCoinSound() {
  if (ZembraFramework::AudioManager* audio = ZembraFramework::GI::Audio()) audio->PlayOneShot("Audio/Coins");
}

void CoinsAnimation::GiveCoins() {
  // Counts even without a wallet, so the repetition still reaches its end.
  ++count;
  coinsAmountToAdd = coinsAmount / kInstalmentShare;
  if (CoinsManager* wallet = CoinsManager::Instance()) {
    wallet->collectedMoney += isdoubleclick * coinsAmountToAdd;
    wallet->ShowAndSave();
  }
  if (count >= Instalments) StopGiving();
}

void CoinsAnimation::StopGiving() { giving.clear(); }

void CoinsAnimation::StopCoinAnimation() {
  if (!advanced) {
    if (AfterPayout* next = GetWorld().FindFirst<AfterPayout>()) {
      // Set only once a receiver is found, and before the call, so a second claim's closing step
      // cannot advance again.
      advanced = true;
      next->OnPayoutOver();
    }
  }
  StopGiving();
}
