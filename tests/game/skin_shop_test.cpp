/*
 * Plays through the skin shop by clicking its buttons: buying, being refused, selecting, and
 * coming back after a restart. Wallet, purchases and selection live in the preference store, so a
 * test sets the money before loading the scene and can expect a purchase to outlast a restart. A
 * click stores the selection at once, but the worn skin follows over later frames, so the tests
 * step before looking at it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/coins/coins_manager.h"
#include "game/shop/player_skin.h"
#include "game/shop/shop_manager.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Preferences;

constexpr const char* kShop = "Canvas/ShopPanel";

class SkinShop : public Testing::GameSceneTest {
 protected:
  void OpenShop(int money) {
    // Stored before the scene loads, so that the shop opens with this amount.
    Preferences::SetInt("MoneyAmount", money);
    Load("Level1");
    Click("Canvas/StartPanel/ShopButton");
    Step();
    ASSERT_TRUE(Shown(kShop));
  }
  std::string Item(int skin) { return std::string(kShop) + "/Items/" + std::to_string(skin); }
  int Money() { return CoinsManager::Instance()->collectedMoney; }
  // Counts the triggers sent to the animator, so it tells how many refusals were announced, not
  // whether the toast is visible now.
  int Toasts() {
    int n = 0;
    for (const auto& call : world->FindByPath(std::string(kShop) + "/Toast")->GetComponent<Engine::Animator>()->Calls())
      n += call.kind == "SetTrigger" && call.name == "Toast";
    return n;
  }
  Engine::Color EaterColor() {
    return world->Find("Player/Body")->GetComponent<Engine::MeshRenderer>()->GetMaterial().color;
  }
};

TEST_F(SkinShop, BuyingTakesThePriceOnceAndLeavesTheSelectionAlone) {
  // The price is 500: having exactly that is enough, and one less is refused with the money
  // untouched.
  const struct {
    int money;
    bool bought;
  } cases[] = {{500, true}, {499, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    Restart();
    Prepare();
    // Purchases outlast a restart, so without this the skin bought in the first round would still
    // be owned in the second.
    Preferences::DeleteAll();
    OpenShop(c.money);
    Click(Item(3) + "/BuyButton");
    EXPECT_EQ(Money(), c.bought ? 0 : 499);
    EXPECT_EQ(Preferences::GetString("3"), c.bought ? "Purchased" : "");
    EXPECT_EQ(Toasts(), c.bought ? 0 : 1);
    // After a purchase the button must be gone from the scene, not just hidden; after a refusal it
    // must remain.
    EXPECT_EQ(world->FindByPath(Item(3) + "/BuyButton") == nullptr, c.bought);
    EXPECT_FALSE(Preferences::HasKey("Selected"));
  }
}

TEST_F(SkinShop, SelectingSettlesOneFramePerItemAndSurvivesARestart) {
  OpenShop(500);
  Click(Item(3) + "/BuyButton");
  Click(Item(3) + "/SelectButton");
  EXPECT_EQ(Preferences::GetInt("Selected", -1), 3);
  // Checked before any further step: the click has stored the selection, but the skin itself is
  // not settled yet.
  EXPECT_FALSE(Preferences::HasKey("Skin"));
  // One frame for each of the six items.
  Step(6);
  EXPECT_EQ(Preferences::GetInt("Skin", -1), 3);
  EXPECT_FALSE(Shown(Item(3) + "/SelectButton"));
  EXPECT_TRUE(Shown(Item(1) + "/SelectButton"));
  const Engine::Color chosen = EaterColor();
  EXPECT_NE(chosen, (Engine::Color{1, 1, 1, 1}));

  Restart();
  Prepare();
  // With this key gone, the value 3 expected below can only be worked out again from the stored
  // selection.
  Preferences::DeleteKey("Skin");
  OpenShop(0);
  EXPECT_FALSE(Shown(Item(3) + "/SelectButton"));
  EXPECT_EQ(world->FindByPath(Item(3) + "/BuyButton"), nullptr);
  EXPECT_EQ(Preferences::GetInt("Skin", -1), 3);
  EXPECT_EQ(EaterColor(), chosen);
}

TEST_F(SkinShop, TheToastShowsOnlyAfterARefusedPurchaseAndThenGoes) {
  const std::string toast = std::string(kShop) + "/Toast";
  // 350 covers item 1 but not item 3, which costs 500, so one opening gives both an accepted and a
  // refused purchase.
  OpenShop(350);
  EXPECT_FALSE(Shown(toast)) << "an opened shop shows no complaint";
  Click(Item(1) + "/BuyButton");
  EXPECT_FALSE(Shown(toast)) << "a purchase the wallet covers shows no complaint";
  Click(Item(3) + "/BuyButton");
  EXPECT_TRUE(Shown(toast)) << "a refused purchase shows it";
  // Looks shortly before and shortly after 1.5 seconds: still shown at 1.4, gone at 1.6.
  Seconds(1.4f);
  EXPECT_TRUE(Shown(toast));
  Seconds(0.2f);
  EXPECT_FALSE(Shown(toast)) << "and it goes once its animation would have ended";
}

TEST_F(SkinShop, OnlyTheWornSkinCarriesTheMarker) {
  // Joins the numbers of all marked items, so two markers would read as "13" and fail a comparison
  // with a single digit.
  const auto marked = [&] {
    std::string skins;
    for (int skin = 0; skin < 6; ++skin)
      if (Shown(Item(skin) + "/Selected")) skins += std::to_string(skin);
    return skins;
  };
  OpenShop(1000);
  EXPECT_EQ(marked(), "") << "nothing is worn yet";
  Click(Item(3) + "/BuyButton");
  Click(Item(3) + "/SelectButton");
  Step(6);
  EXPECT_EQ(marked(), "3");
  Click(Item(1) + "/BuyButton");
  Click(Item(1) + "/SelectButton");
  Step(6);
  EXPECT_EQ(marked(), "1");

  Restart();
  Prepare();
  OpenShop(0);
  EXPECT_EQ(marked(), "1") << "the marker follows the stored selection after a restart";
}

TEST_F(SkinShop, EachItemShowsTheEaterInItsSkinsColour) {
  OpenShop(0);
  const PlayerSkin* skin = world->FindFirst<PlayerSkin>();
  ASSERT_NE(skin, nullptr);
  // Stops the test here if the size differs, since the loop indexes the colours by item number up
  // to 5.
  ASSERT_EQ(skin->skinColors.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const Engine::GameObject* look = world->FindByPath(Item(i) + "/Look");
    ASSERT_TRUE(look && look->ActiveInHierarchy());
    const Engine::Image* image = look->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->sprite) << "the eater's picture, not a plain rectangle";
    EXPECT_EQ(image->color, skin->skinColors[i]);
  }
}

}  // namespace
