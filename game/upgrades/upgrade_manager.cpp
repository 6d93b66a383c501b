/*
 * Sells the two boosts and keeps their prices, labels and button faces in step. A press first
 * checks the stored marker of the cap, then compares the balance with the price: enough coins
 * apply the boost, pay and raise the price at once, while too few open a rewarded video whose
 * success applies the boost and raises the price without payment. Both ways end in the same raise
 * step, which stores the new price and refreshes the faces. OnStart restores this state from the
 * store, so it must run before the prices are relied on.
 */
#include "game/upgrades/upgrade_manager.h"

#include <string>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "game/audio/audio_manager.h"
#include "game/coins/coins_manager.h"
#include "game/eating/objects_detector.h"
#include "game/storage/stored_values.h"
#include "game/storage/upgrade_keys.h"
#include "game/timer/timer.h"
#include "sdk/core/zb_sdk_manager.h"

namespace {

void SetShown(const Engine::Ref<Engine::GameObject>& face, bool shown) {
  if (Engine::GameObject* object = face.Get()) object->SetActive(shown);
}

void SetLabel(const Engine::Ref<Engine::Text>& label, const std::string& text) {
  if (Engine::Text* t = label.Get()) t->text = text;
}

// One button's faces: the marker at the cap, otherwise coins or the video offer.
void ShowFaces(int price, int cap, int balance, const Engine::Ref<Engine::GameObject>& gold,
               const Engine::Ref<Engine::GameObject>& ad, const Engine::Ref<Engine::GameObject>& max) {
  // At the cap the marker replaces both offers, whatever the balance is.
  const bool atCap = price >= cap;
  SetShown(max, atCap);
  if (atCap) {
    SetShown(gold, false);
    SetShown(ad, false);
    return;
  }
  // A balance equal to the price is enough: 700 coins at price 700 show the coin face, 699 show
  // the video. SizeUp and TimeUp use the same comparison, so face and press agree.
  const bool offerVideo = balance < price;
  SetShown(ad, offerVideo);
  SetShown(gold, !offerVideo);
}

}  // namespace

void RegisterUpgradeManager() {
  Engine::RegisterComponent<UpgradeManager>(
      "UpgradeManager",
      {Engine::Field("sizePrice", &UpgradeManager::sizePrice), Engine::Field("timePrice", &UpgradeManager::timePrice),
       Engine::Field("sizeText", &UpgradeManager::sizeText), Engine::Field("timeText", &UpgradeManager::timeText),
       Engine::Field("toastAnim", &UpgradeManager::toastAnim), Engine::Field("sizeGold", &UpgradeManager::sizeGold),
       Engine::Field("sizeAd", &UpgradeManager::sizeAd), Engine::Field("sizeMax", &UpgradeManager::sizeMax),
       Engine::Field("timeGold", &UpgradeManager::timeGold), Engine::Field("timeAd", &UpgradeManager::timeAd),
       Engine::Field("timeMax", &UpgradeManager::timeMax),
       Engine::Field("coinsManager", &UpgradeManager::coinsManager)},
      {Engine::Operation("SizeUp", &UpgradeManager::SizeUp), Engine::Operation("TimeUp", &UpgradeManager::TimeUp),
       Engine::Operation("UpdateUI", &UpgradeManager::UpdateUI)});
}

void UpgradeManager::OnStart() {
  coinsManager = CoinsManager::Instance();
  // The price set in the scene is the fallback, used while no purchase has stored one. The cap is
  // a permitted value, so a boost that reached it still shows its marker after a reload.
  sizePrice = StoredInt(UpgradeKeys::SizePrice, sizePrice, 0, SizePriceCap);
  timePrice = StoredInt(UpgradeKeys::TimePrice, timePrice, 0, TimePriceCap);
  ShowText();
  // The presence of the key is what counts, not its content. This has to follow ShowText, which
  // has just written numbers into both labels.
  if (Engine::Preferences::HasKey(UpgradeKeys::SizeMax)) SetLabel(sizeText, "Max");
  if (Engine::Preferences::HasKey(UpgradeKeys::TimeMax)) SetLabel(timeText, "Max");
  UpdateUI();
}

int UpgradeManager::Balance() const {
  const CoinsManager* wallet = coinsManager.Get();
  // Without a wallet the balance counts as 0, so any price above 0 leads to the video offer.
  return wallet ? wallet->collectedMoney : 0;
}

void UpgradeManager::Pay(int price) {
  if (CoinsManager* wallet = coinsManager.Get()) wallet->LessMoney(price);
}

void UpgradeManager::SizeUp() {
  // A boost at its cap ignores the press before the click sound, the payment and the video.
  if (Engine::Preferences::HasKey(UpgradeKeys::SizeMax)) return;
  PlayGameSound("Click");
  if (Balance() < sizePrice) {
    // The video's answer comes later, when this object may be gone with its scene. The callback
    // then finds nothing behind the reference and does nothing.
    const Engine::Ref<UpgradeManager> self(this);
    ZembraSDK::ZBSDKManager::Instance().ShowReward(
        [self] {
          if (UpgradeManager* upgrades = self.Get()) {
            upgrades->GrowEater();
            upgrades->RaiseSizePrice();
          }
        },
        nullptr);
    return;
  }
  GrowEater();
  // Must precede RaiseSizePrice, which changes sizePrice: at 200 the player pays 200 and the next
  // price becomes 700. The other order would charge 700.
  Pay(sizePrice);
  RaiseSizePrice();
}

void UpgradeManager::GrowEater() {
  ObjectsDetector* detector = GetWorld().FindFirst<ObjectsDetector>();
  if (!detector) return;
  // The growth is a routine that the detector itself runs.
  detector->StartRoutine(detector->SizeUp(true, SizeStep));
  detector->SaveSize();
}

void UpgradeManager::RaiseSizePrice() {
  // Starting from 200, the eighth purchase brings the price to exactly 4200, the cap. The marker
  // key is then stored and SizeUp refuses the ninth press.
  sizePrice += SizePriceStep;
  // The label keeps the last number until the next start shows "Max".
  if (sizePrice >= SizePriceCap)
    Engine::Preferences::SetString(UpgradeKeys::SizeMax, "");
  else
    SetLabel(sizeText, std::to_string(sizePrice));
  Engine::Preferences::SetInt(UpgradeKeys::SizePrice, sizePrice);
  // Comes last, so the faces are chosen by the raised price: a balance that covered the old one
  // may now only get the video offer.
  UpdateUI();
}

void UpgradeManager::TimeUp() {
  if (Engine::Preferences::HasKey(UpgradeKeys::TimeMax)) return;
  PlayGameSound("Click");
  if (Balance() < timePrice) {
    const Engine::Ref<UpgradeManager> self(this);
    ZembraSDK::ZBSDKManager::Instance().ShowReward(
        [self] {
          if (UpgradeManager* upgrades = self.Get()) {
            upgrades->ExtendTime();
            upgrades->RaiseTimePrice();
          }
        },
        nullptr);
    return;
  }
  ExtendTime();
  Pay(timePrice);
  RaiseTimePrice();
}

void UpgradeManager::ExtendTime() {
  Timer* timer = GetWorld().FindFirst<Timer>();
  // Builds on the stored limit if there is one, so purchases add up: 60 becomes 65, then 70. The
  // first purchase starts from the running timer's own limit.
  const float t = StoredFloat(UpgradeKeys::Time, timer ? timer->maxTimeInSeconds : 0, 0, MaxStoredTime) + TimeStep;
  // SetTime also refills the clock, so the purchase gives back the time already used.
  if (timer) timer->SetTime(t);
  Engine::Preferences::SetFloat(UpgradeKeys::Time, t);
}

void UpgradeManager::RaiseTimePrice() {
  // From 200 the prices run 550, 900, 1250 and 1600, so the fourth purchase reaches the cap.
  timePrice += TimePriceStep;
  if (timePrice >= TimePriceCap)
    Engine::Preferences::SetString(UpgradeKeys::TimeMax, "");
  else
    SetLabel(timeText, std::to_string(timePrice));
  Engine::Preferences::SetInt(UpgradeKeys::TimePrice, timePrice);
  UpdateUI();
}

void UpgradeManager::ShowText() {
  SetLabel(sizeText, std::to_string(sizePrice));
  SetLabel(timeText, std::to_string(timePrice));
}

// The faces do not follow the balance by themselves. Whatever changes the coins outside a purchase
// has to call this for the buttons to match.
void UpgradeManager::UpdateUI() {
  const int balance = Balance();
  ShowFaces(sizePrice, SizePriceCap, balance, sizeGold, sizeAd, sizeMax);
  ShowFaces(timePrice, TimePriceCap, balance, timeGold, timeAd, timeMax);
}
