/*
 * Tests the sprite manager on two small atlas files: loading and unloading, lookup by sprite name,
 * name clashes, missing atlases and the logged reports. SetUp writes the files, and each test then
 * loads what it needs and reads the manager's counts, errors or log lines.
 */
#include "framework/localisation/sprite_manager.h"

#include <gtest/gtest.h>

#include "framework/config/missing_object_error.h"
#include "framework/localisation/duplicate_key_error.h"
#include "tests/framework/ui_world.h"

namespace ZembraFramework {
namespace {

class Sprites : public Testing::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    // Both atlases hold a sprite named coin on purpose, so they cannot be loaded together.
    assets.Write("Atlas/Coins.spriteatlas", R"({"sprites": [{"name": "coin"}, {"name": "coin_pile"}]})");
    assets.Write("Atlas/Shop.spriteatlas", R"({"sprites": [{"name": "skin_1"}, {"name": "coin"}]})");
  }
  static ISpriteManager& sprites() { return GI::Sprite(); }
};

TEST_F(Sprites, AnAtlasLoadsOnceAndItsSpritesAreFoundByName) {
  auto first = sprites().LoadResourceAtlas("Atlas/Coins");
  EXPECT_EQ(sprites().LoadResourceAtlas("Atlas/Coins"), first);
  EXPECT_EQ(sprites().GetAtlasCount(), 1);
  EXPECT_EQ(sprites().GetSpriteCount(), 2);
  ASSERT_TRUE(sprites().GetSprite("coin_pile"));
  // Lookup goes by the exact name in the atlas; a name with the clone suffix finds nothing.
  EXPECT_EQ(sprites().GetSprite("coin_pile(Clone)"), nullptr);
  sprites().Unload("Atlas/Coins");
  EXPECT_EQ(sprites().GetSpriteCount(), 0);
  EXPECT_EQ(sprites().GetAtlasCount(), 0);
}

TEST_F(Sprites, ASpriteNameInTwoAtlasesFailsTheSecondLoadAndKeepsNothingOfIt) {
  sprites().LoadResourceAtlas("Atlas/Coins");
  try {
    sprites().LoadResourceAtlas("Atlas/Shop");
    FAIL() << "expected an error";
  } catch (const DuplicateKeyError& e) {
    EXPECT_STREQ(e.what(), "same sprite name coin");
  }
  // In the Shop atlas skin_1 stands before the clashing coin, so its absence shows that a failed
  // load leaves no sprite behind, not even one listed ahead of the clash.
  EXPECT_EQ(sprites().GetAtlasCount(), 1);
  EXPECT_EQ(sprites().GetSprite("skin_1"), nullptr);
}

TEST_F(Sprites, MissingAtlasesFailOrWarnByTheWayTheyAreLoaded) {
  EXPECT_THROW(sprites().LoadResourceAtlas("Atlas/Nowhere"), MissingObjectError);
  // This way of loading only logs a warning for a missing atlas, where the call above throws.
  sprites().LoadAssecBundleAtlas("Atlas/Nowhere");
  EXPECT_TRUE(log.Contains("this atlas not exit:Atlas/Nowhere"));
  EXPECT_EQ(sprites().GetAtlasCount(), 0);
}

TEST_F(Sprites, TheUseReportsListAtlasesAndSprites) {
  sprites().LogAtlas();
  sprites().LoadResourceAtlas("Atlas/Coins");
  sprites().LogSprite();
  const auto texts = log.Texts();
  // Only the last seven lines count, since other parts may have logged before: three from the
  // atlas report, made while nothing was loaded, and four from the sprite report with its two
  // names.
  const std::vector<std::string> tail(texts.end() - 7, texts.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"ZBFM.Start+++++AtlasUseInfo+++++", "ZBFM.Not use any atlas",
                                            "ZBFM.End+++++AtlasUseInfo+++++", "ZBFM.Start+++++SpriteUseInfo+++++",
                                            "ZBFM.coin", "ZBFM.coin_pile", "ZBFM.End+++++SpriteUseInfo+++++"}));
}

}  // namespace
}  // namespace ZembraFramework
