/*
 * Opens the settings through the buttons a player would press and checks that each switch shows
 * its state in words, colour and knob position. A table ties each row to its label and stored key;
 * a row is checked while on, then clicked and checked while off. Object paths are built from the
 * row names, so renaming an object in the scene fails these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/preferences.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/game_scene_test.h"

namespace {

constexpr const char* kPanel = "Canvas/SettingPanel/";

class SettingSwitches : public Testing::GameSceneTest {
 protected:
  void OpenSettings() {
    Load("Level1");
    Click("Canvas/StartPanel/StartButton");
    Click("Canvas/GamePanel/SettingButton");
    // A fatal assertion needs a function that returns void, and it leaves only this helper, not
    // the calling test.
    ASSERT_TRUE(Shown("Canvas/SettingPanel"));
  }
  // A missing object or label comes back as a message with its path, so the comparison fails
  // readably instead of crashing.
  std::string Text(const std::string& path) {
    const Engine::GameObject* o = world->FindByPath(path);
    const Engine::Text* t = o ? o->GetComponent<Engine::Text>() : nullptr;
    return t ? t->text : "(no label at " + path + ")";
  }
  // A missing image gives the default colour, so a null pointer is not followed.
  Engine::Color Colour(const std::string& path) {
    const Engine::GameObject* o = world->FindByPath(path);
    const Engine::Image* image = o ? o->GetComponent<Engine::Image>() : nullptr;
    return image ? image->color : Engine::Color{};
  }
};

TEST_F(SettingSwitches, EachSwitchIsLabelledAndShowsWhetherItIsOn) {
  const struct {
    const char* row;
    const char* label;
    const char* key;
  } rows[] = {{"Music", "音乐", "zb_switchBGMKey"},
              {"Sound", "音效", "zb_SwitchEffectAudioKey"},
              {"Vibrate", "震动", "zb_SwitchVibrateKey"}};
  OpenSettings();
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    const std::string row = std::string(kPanel) + r.row;
    const std::string sw = row + "/Switch";
    EXPECT_EQ(Text(row + "/Label"), r.label);
    // On: the green background with its "开" covers the track's "关".
    EXPECT_TRUE(Shown(sw + "/Bg"));
    EXPECT_TRUE(Shown(sw + "/Bg/On"));
    EXPECT_EQ(Text(sw + "/Bg/On"), "开");
    const Engine::Color on = Colour(sw + "/Bg"), off = Colour(sw);
    EXPECT_NE(on, off) << "on and off differ in colour";
    EXPECT_NE(off, (Engine::Color{1, 1, 1, 1})) << "the track is not a blank white rectangle";
    Click(sw);
    // A stored 1 means off, the reverse of what the number suggests.
    EXPECT_EQ(Engine::Preferences::GetInt(r.key, 0), 1);
    EXPECT_FALSE(Shown(sw + "/Bg")) << "off: the track shows";
    EXPECT_TRUE(Shown(sw + "/Off"));
    EXPECT_EQ(Text(sw + "/Off"), "关");
    EXPECT_LT(world->FindByPath(sw + "/Knob")->GetTransform().LocalPosition().x, 0) << "the knob moves to the off side";
  }
}

}  // namespace
