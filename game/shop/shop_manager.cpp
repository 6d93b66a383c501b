/*
 * Runs the skin shop on items whose object names are skin numbers. OnCreate finds each item's
 * marker and buttons by child position, and OnStart then removes the buy buttons of owned skins
 * and applies the stored selection. Purchase and Select work out their item from the UI focus, so
 * they are meant to be called from a button directly under an item. Selecting ends in
 * SetPlayerMaterials, which stores the worn skin, moves the marker and repaints the eater.
 */
#include "game/shop/shop_manager.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "engine/storage/preferences.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/audio/audio_manager.h"
#include "game/coins/coins_manager.h"
#include "game/shop/player_skin.h"

namespace {

constexpr const char* kOwned = "Purchased";

// A whole decimal integer, or nothing.
bool ParseNumber(std::string_view text, int& out) {
  if (text.empty()) return false;
  // "12" is accepted; "12a" and a number too large for int are refused. For "12a" the 12 has
  // already been written to out, so callers must check the result before using it.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

Engine::GameObject* Child(Engine::GameObject& item, int index) {
  Engine::Transform* child = item.GetTransform().ChildCount() > index ? item.GetTransform().GetChild(index) : nullptr;
  return child ? &child->GetGameObject() : nullptr;
}

Engine::Text* PriceLabel(Engine::GameObject* buy) {
  return buy ? buy->GetComponentInChildren<Engine::Text>(true) : nullptr;
}

}  // namespace

void RegisterShopManager() {
  Engine::RegisterComponent<ShopManager>(
      "ShopManager",
      {Engine::Field("prices", &ShopManager::prices), Engine::Field("buttons", &ShopManager::buttons),
       Engine::Field("selectedImg", &ShopManager::selectedImg),
       Engine::Field("selectButtons", &ShopManager::selectButtons),
       Engine::Field("buyButtons", &ShopManager::buyButtons), Engine::Field("toast", &ShopManager::toast),
       Engine::Field("coinsManager", &ShopManager::coinsManager)},
      {Engine::Operation("Purchase", &ShopManager::Purchase), Engine::Operation("Select", &ShopManager::Select)});
}

void ShopManager::OnCreate() {
  // The three lists are rebuilt to the length of buttons, so one index means the same item in all
  // of them. A missing item leaves empty refs at its index.
  const size_t n = buttons.size();
  selectedImg.assign(n, {});
  selectButtons.assign(n, {});
  buyButtons.assign(n, {});
  for (size_t i = 0; i < n; ++i) {
    Engine::GameObject* item = buttons[i].Get();
    if (!item) continue;
    selectedImg[i] = Child(*item, 0);
    selectButtons[i] = Child(*item, 1);
    buyButtons[i] = Child(*item, 2);
    if (Engine::Text* label = PriceLabel(buyButtons[i].Get()); label && i < prices.size())
      label->text = std::to_string(prices[i]);
  }
}

void ShopManager::OnStart() {
  const int selected = Engine::Preferences::GetInt("Selected", 0);
  for (size_t i = 0; i < buttons.size(); ++i) {
    const Engine::GameObject* item = buttons[i].Get();
    int id = 0;
    // Ownership is the mere presence of the key. Purchase writes it under the number's plain
    // decimal form, so an item's name must have that form too: one named "07" would be saved as
    // "7" and not be found here.
    if (!item || !ParseNumber(item->name, id) || !Engine::Preferences::HasKey(item->name)) continue;
    if (Engine::GameObject* buy = buyButtons[i].Get()) GetWorld().Destroy(buy);
    // Reached for owned skins alone, so a stored selection without its ownership key is not
    // applied.
    if (id != selected) continue;
    if (Engine::GameObject* select = selectButtons[i].Get()) select->SetActive(false);
    SetPlayerMaterials(id);
  }
}

bool ShopManager::ClickedButton(Clicked& out) {
  Engine::GameObject* button = Engine::UIEvents::Current().Focus();
  Engine::GameObject* item = button ? button->Parent() : nullptr;
  if (!item || !ParseNumber(item->name, out.id)) {
    Engine::Log::Error("ShopManager: the clicked button is not part of a skin item");
    return false;
  }
  out.button = button;
  return true;
}

void ShopManager::Purchase() {
  PlayGameSound("Click");
  Clicked clicked;
  if (!ClickedButton(clicked)) return;
  int price = 0;
  const Engine::Text* label = PriceLabel(clicked.button);
  // The price charged is the one on the button's label, which OnCreate filled from prices; an item
  // beyond the end of prices keeps the text set in the scene.
  if (!label || !ParseNumber(label->text, price)) {
    Engine::Log::Error("ShopManager: skin " + std::to_string(clicked.id) + " has no price label");
    return;
  }
  CoinsManager* wallet = coinsManager.Get();
  if (!wallet) wallet = CoinsManager::Instance();
  // Having exactly the price is enough: 250 coins buy a 250 skin and leave 0. A missing wallet
  // ends in the same toast as too few coins.
  if (!wallet || wallet->collectedMoney < price) {
    if (Engine::Animator* t = toast.Get()) t->SetTrigger("Toast");
    return;
  }
  wallet->collectedMoney -= price;
  wallet->ShowAndSave();
  GetWorld().Destroy(clicked.button);
  Engine::Preferences::SetString(std::to_string(clicked.id), kOwned);
}

void ShopManager::Select() {
  PlayGameSound("Click");
  Clicked clicked;
  if (!ClickedButton(clicked)) return;
  Engine::Preferences::SetInt("Selected", clicked.id);
  // "Selected" is stored at once, but "Skin", the marker and the eater's colour follow when the
  // routine ends.
  StartRoutine(ActivateSelectButtons(clicked.button, clicked.id));
  PlayGameSound("Buy");
}

// Reactivates one select button per frame, so with six items the skin changes six frames later.
// The clicked button is hidden after the loop because the loop switches it on as well.
Engine::Routine ShopManager::ActivateSelectButtons(Engine::Ref<Engine::GameObject> clickedBtn, int btnId) {
  for (size_t i = 0; i < selectButtons.size(); ++i) {
    if (Engine::GameObject* select = selectButtons[i].Get()) select->SetActive(true);
    co_await Engine::NextFrame{};
  }
  if (Engine::GameObject* clicked = clickedBtn.Get()) clicked->SetActive(false);
  SetPlayerMaterials(btnId);
}

void ShopManager::SetPlayerMaterials(int btnId) {
  Engine::Preferences::SetInt("Skin", btnId);
  // The marker shows on the skin that is worn, and on no other.
  for (size_t i = 0; i < buttons.size() && i < selectedImg.size(); ++i) {
    const Engine::GameObject* item = buttons[i].Get();
    Engine::GameObject* marker = selectedImg[i].Get();
    int id = 0;
    // The parse result is tested first: a name that is not a number leaves id at 0 and would
    // otherwise pass for skin 0.
    if (item && marker) marker->SetActive(ParseNumber(item->name, id) && id == btnId);
  }
  // A scene without an eater skips the repaint; PlayerSkin picks up the stored "Skin" when it
  // starts.
  if (PlayerSkin* skin = GetWorld().FindFirst<PlayerSkin>()) skin->Apply(btnId);
}
