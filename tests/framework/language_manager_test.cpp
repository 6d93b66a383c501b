/*
 * Checks how the language manager picks a language, fills its text from an SDK table and a game
 * table, finds localised sprites and updates the components bound to it. SetLanguage drives it
 * all: it maps the device language to a supported one, loads the tables and then notifies its
 * subscribers, among them the binding components. Problems with keys, tables and sprites are not
 * thrown but logged, so many checks read the log. Some tests write their own asset files, which
 * must exist before the switch that loads them.
 */
#include "framework/localisation/language_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/localisation/language_image.h"
#include "framework/localisation/language_text.h"
#include "tests/framework/ui_world.h"

namespace ZembraFramework {
namespace {

using Engine::SystemLanguage;

class Language : public Testing::UiWorld {
 protected:
  static LanguageManager& language() { return LanguageManager::Instance(); }
};

TEST_F(Language, ChineseDevicesGetSimplifiedChineseAndEveryOtherLanguageEnglish) {
  struct Case {
    SystemLanguage device;
    SystemLanguage chosen;
    const char* authText;
  };
  const Case cases[] = {{SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, "实名认证成功"},
                        {SystemLanguage::ChineseTraditional, SystemLanguage::ChineseSimplified, "实名认证成功"},
                        {SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified, "实名认证成功"},
                        {SystemLanguage::French, SystemLanguage::English, "Verification succeeded"},
                        {SystemLanguage::English, SystemLanguage::English, "Verification succeeded"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Engine::SystemLanguageName(c.device)));
    language().SetLanguage(c.device);
    EXPECT_EQ(language().CurLanguage(), c.chosen);
    EXPECT_EQ(language().GetText("sdk_auth_suc"), c.authText);
    // A missing key comes back as the key itself, so a different text proves that the entry was
    // found.
    EXPECT_NE(language().GetText("game_name"), "game_name") << "the game table is loaded too";
  }
  EXPECT_FALSE(log.Contains("ZBSDK.LanguageManager.LoadLanguageText.error path = SDKLanguage/English"));
}

TEST_F(Language, TheShippedTablesHoldTheSdkMessageKeysInBothLanguages) {
  for (SystemLanguage l : {SystemLanguage::English, SystemLanguage::ChineseSimplified}) {
    language().SetLanguage(l);
    for (const char* key : {"sdk_name_cant_null", "sdk_idcard_cant_null", "sdk_unknown_error", "sdk_auth_suc"}) {
      SCOPED_TRACE(key);
      EXPECT_NE(language().GetText(key), key);
    }
  }
  // The odd wording is the manager's own log text for a missing key and has to match it exactly.
  EXPECT_FALSE(log.Contains("not exit key"));
}

TEST_F(Language, AMissingKeyGivesTheKeyAndLogsEachTime) {
  EXPECT_EQ(language().GetText("no_such_key"), "no_such_key");
  EXPECT_EQ(language().GetText("no_such_key"), "no_such_key");
  // Two lookups give two lines, so a miss is not remembered or silenced.
  EXPECT_EQ(log.Count("ZBSDK.LanguageManager.GetText.error not exit key no_such_key"), 2u);
}

TEST_F(Language, MissingMalformedAndDuplicateTablesAreLoggedAndLeftOut) {
  // This key is also in the SDK table, which is loaded first. The game table is then rejected as a
  // whole, so its other entry, game_only, is lost too.
  assets.Write("Language/English.json", R"({"sdk_auth_suc": "again", "game_only": "x"})");
  // A number where a text belongs makes the whole table unusable, not just this entry.
  assets.Write("SDKLanguage/ChineseSimplified.json", R"({"sdk_auth_suc": 12})");
  int notified = 0;
  language().ChangeLanguageAction.Subscribe([&] { ++notified; });

  language().SetLanguage(SystemLanguage::English);
  EXPECT_EQ(language().GetText("sdk_auth_suc"), "Verification succeeded");
  EXPECT_EQ(language().GetText("game_only"), "game_only") << "a table with a repeated key merges nothing";
  EXPECT_TRUE(
      log.Contains("ZBSDK.LanguageManager.LoadLanguageText.error duplicate key sdk_auth_suc in Language/English"));

  language().SetLanguage(SystemLanguage::ChineseSimplified);
  EXPECT_TRUE(log.Contains("ZBSDK.LanguageManager.LoadLanguageText.error path = SDKLanguage/ChineseSimplified"));
  // The game table is loaded even though the SDK table for the same language failed.
  EXPECT_EQ(language().GetText("game_name"), "大胃王");
  language().LoadLanguageText("Language/Missing");
  EXPECT_TRUE(log.Contains("ZBSDK.LanguageManager.LoadLanguageText.error path = Language/Missing"));
  // One notification for each of the two switches; loading a table directly adds none.
  EXPECT_EQ(notified, 2);
}

TEST_F(Language, LocalisedSpritesComeFromTheSdkOrGamePath) {
  assets.Write("SDKTextures/Language/English/age12.sprite", R"({"size": [80, 40]})");
  language().SetLanguage(SystemLanguage::English);
  // The flag selects the SDK's texture folder. Without it, as for "logo" below, the lookup goes to
  // the game's Textures folder.
  auto sprite = language().GetSprite("age12", true);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->size, (Engine::Vector2{80, 40}));
  EXPECT_EQ(language().GetSprite("age99", true), nullptr);
  EXPECT_TRUE(log.Contains("ZBSDK.LanguageManager.GetSprite.error path = SDKTextures/Language/English/age99"));
  EXPECT_EQ(language().GetSprite("logo"), nullptr);
  EXPECT_TRUE(log.Contains("ZBSDK.LanguageManager.GetSprite.error path = Textures/Language/English/logo"));
}

TEST_F(Language, BindingComponentsFollowEverySwitch) {
  // The two sprites differ in width, 300 against 200, so the picture's width tells which language
  // is showing.
  assets.Write("Textures/Language/English/title.sprite", R"({"size": [300, 90]})");
  assets.Write("Textures/Language/ChineseSimplified/title.sprite", R"({"size": [200, 90]})");
  language().SetLanguage(SystemLanguage::English);
  Engine::GameObject* label = world->CreateObject("label");
  auto* text = label->AddComponent<Engine::Text>();
  label->AddComponent<LanguageText>()->_key = "game_start";
  Engine::GameObject* picture = world->CreateObject("picture");
  picture->AddComponent<Engine::Image>();
  picture->AddComponent<LanguageImage>()->_key = "title";
  // This object has a binding but no text component, so each update of it logs one error, which
  // the counts below rely on.
  world->CreateObject("no label")->AddComponent<LanguageRichText>()->_key = "game_start";
  Step();
  EXPECT_EQ(text->text, "Start");
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*picture).Width(), 300);
  EXPECT_EQ(log.Count("ZBSDK.LanguageText.SetData.error Text = null"), 1u);

  language().SetLanguage(SystemLanguage::ChineseSimplified);
  // The switch updates the bound components before it returns, so no frame is stepped here.
  EXPECT_EQ(text->text, "开始");
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*picture).Width(), 200);

  world->Destroy(label);
  // The frame lets the destruction take effect before the next switch notifies the remaining
  // bindings.
  Step();
  language().SetLanguage(SystemLanguage::English);  // the destroyed binding no longer listens
  // The three lines all come from the object without a label: one at the start and one for each of
  // the two switches since. The destroyed label adds none.
  EXPECT_EQ(log.Count("ZBSDK.LanguageText.SetData.error Text = null"), 3u);
}

}  // namespace
}  // namespace ZembraFramework
