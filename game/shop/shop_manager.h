#pragma once
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/routines/routine.h"

class CoinsManager;

// The skin shop: one item per skin, named by the skin's number, with the
// selected marker, the select button and the buy button as its first three
// children. A skin is bought once with coins, then selected; ownership is one
// stored key per skin ("Purchased"), the selection "Selected" and "Skin".
class ShopManager : public Engine::Component {
 public:
  std::vector<int> prices;
  std::vector<Engine::Ref<Engine::GameObject>> buttons;
  std::vector<Engine::Ref<Engine::GameObject>> selectedImg;
  std::vector<Engine::Ref<Engine::GameObject>> selectButtons;
  std::vector<Engine::Ref<Engine::GameObject>> buyButtons;
  Engine::Ref<Engine::Animator> toast;
  Engine::Ref<CoinsManager> coinsManager;

  void OnCreate() override;
  void OnStart() override;

  void Purchase();
  void Select();
  Engine::Routine ActivateSelectButtons(Engine::Ref<Engine::GameObject> clickedBtn, int btnId);
  void SetPlayerMaterials(int btnId);

 private:
  // The clicked button (the UI focus) and the skin number of its item; none
  // when the focus is not a button of an item with a numeric name.
  struct Clicked {
    Engine::GameObject* button = nullptr;
    int id = 0;
  };
  static bool ClickedButton(Clicked& out);
};
