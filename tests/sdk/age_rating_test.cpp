/*
 * Tests the age mark on a screen and the notice it opens. Both read the rating from sdk->age and
 * the language from the language manager, so a test sets these before it creates a mark or a
 * panel. The online-data event makes an existing mark read the rating again. The notice fills a
 * text template and then fits its scroll content to the label. The last test compares the shipped
 * sprites with their picture files.
 */
#include <gtest/gtest.h>

#include "engine/assets/resources.h"
#include "engine/assets/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "framework/core/framework_config.h"
#include "sdk/core/records/login_data.h"
#include "sdk/core/sdk_dialog_paths.h"
#include "sdk/core/sdk_event.h"
#include "sdk/services/age_panel.h"
#include "sdk/services/age_widget.h"
#include "tests/sdk/consent_fixture.h"

namespace ZembraSDK {
namespace {

using Engine::SystemLanguage;

// A screen's age mark: the image is also the button.
constexpr const char* MarkPrefab = R"({"objects": [{"name": "AgeMark", "components": [
  {"type": "RectTransform"},
  {"type": "AgeWidget", "fields": {"_ageImage": {"object": "AgeMark/Mark"}, "_ageBtn": {"object": "AgeMark/Mark"}}}
], "children": [{"name": "Mark", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})";

class AgeRating : public ConsentFixture {
 protected:
  void SetUp() override {
    ConsentFixture::SetUp();
    // Written to the test's assets so that Instantiate can find it, there by the same path without
    // the extension.
    assets.Write("Prefabs/AgeMark.prefab", MarkPrefab);
  }
  // Steps one frame so that the widget has started and picked its sprite on return. The result is
  // null if the prefab fails to load, so callers assert on it before use.
  AgeWidget* PlaceMark() {
    Engine::GameObject* mark = world->Instantiate("Prefabs/AgeMark");
    EXPECT_NE(mark, nullptr);
    Step();  // started
    return mark ? mark->GetComponent<AgeWidget>() : nullptr;
  }
  // Goes through the dialog system with the path for the current orientation. A missing dialog or
  // one of another type both end as null from the cast.
  AgePanel* OpenNotice() {
    auto* panel = dynamic_cast<AgePanel*>(dialogs().Create(SDKDialogPaths::Age()));
    EXPECT_NE(panel, nullptr);
    Step();  // started
    return panel;
  }
};

TEST_F(AgeRating, TheMarkShowsTheSpriteOfTheRatingAndNoneForZero) {
  struct Case {
    const char* name;
    SystemLanguage language;
    int age;
    const char* sprite;  // "" when the image is hidden or keeps its sprite
    bool shown;
  };
  // A rating of 0 hides the image, while 3 has no sprite and leaves the image visible but empty.
  const Case cases[] = {
      {"16", SystemLanguage::English, 16, "SDKTextures/Language/English/age16", true},
      {"12", SystemLanguage::English, 12, "SDKTextures/Language/English/age12", true},
      {"8 in Chinese", SystemLanguage::ChineseSimplified, 8, "SDKTextures/Language/ChineseSimplified/age8", true},
      {"7", SystemLanguage::English, 7, "SDKTextures/Language/English/age7", true},
      {"0 hides the mark", SystemLanguage::English, 0, "", false},
      {"no sprite for 3", SystemLanguage::English, 3, "", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZembraFramework::LanguageManager::Instance().SetLanguage(c.language);
    sdk->age = c.age;
    AgeWidget* widget = PlaceMark();
    ASSERT_NE(widget, nullptr);
    Engine::Image& image = *widget->_ageImage;
    EXPECT_EQ(image.GetGameObject().ActiveSelf(), c.shown);
    EXPECT_EQ(image.sprite ? image.sprite->resourcePath : "", c.sprite);
    // The mark goes before the next row places its own, and the step lets the destruction finish.
    // The check on the event after the loop relies on this.
    world->Destroy(&widget->GetGameObject());
    Step();
  }
  // The rows share one log, and only the rating of 3 can write this line.
  EXPECT_EQ(log.Count("ZBSDK.AgeWidget.SetData.fail: sp == null age = 3"), 1u);
  EXPECT_TRUE(SDKEvent::GetOnlineDataSuc.Empty()) << "destroyed marks unsubscribe";
}

TEST_F(AgeRating, OnlineDataRefreshesTheMarkButAHiddenMarkStaysHidden) {
  sdk->age = 16;
  AgeWidget* widget = PlaceMark();
  EXPECT_EQ(widget->_ageImage->sprite->name, "age16");
  sdk->age = 0;
  // The event's data is left at its defaults, because the mark goes by sdk->age and not by what
  // the event carries.
  SDKEvent::GetOnlineDataSuc.Raise(DataStruct::LoginData{});
  EXPECT_FALSE(widget->_ageImage->GetGameObject().ActiveSelf());
  sdk->age = 12;
  SDKEvent::GetOnlineDataSuc.Raise(DataStruct::LoginData{});
  EXPECT_EQ(widget->_ageImage->sprite->name, "age12");
  // The refresh to 12 changes the sprite but does not show the image again after the 0 has hidden
  // it.
  EXPECT_FALSE(widget->_ageImage->GetGameObject().ActiveSelf());
}

TEST_F(AgeRating, TappingTheMarkOpensTheNoticeForTheOrientation) {
  AgeWidget* widget = PlaceMark();
  Click(widget->_ageBtn);
  EXPECT_NE(dynamic_cast<AgePanel*>(dialogs().Find("SDKPrefabs/Age/AgeLSPanel")), nullptr);
  // The landscape notice is closed before the orientation changes, so the second tap has to open a
  // dialog of its own.
  dialogs().Find("SDKPrefabs/Age/AgeLSPanel")->Close(false);
  // Taller than wide, which selects the portrait prefab.
  ZembraFramework::FrameworkConfig::ReferenceResolution = {1080, 1920};
  Click(widget->_ageBtn);
  EXPECT_NE(dynamic_cast<AgePanel*>(dialogs().Find("SDKPrefabs/Age/AgePPanel")), nullptr);
}

TEST_F(AgeRating, TheNoticeNamesTheRatingInTheCurrentLanguageAndFitsItsContent) {
  struct Case {
    SystemLanguage language;
    int age;
    std::vector<std::string> parts;
  };
  // The parts are pieces that must occur somewhere in the text, so its other wording may change
  // without breaking the test.
  const Case cases[] = {{SystemLanguage::English, 12, {"Age rating: 12+", "aged 12 and above"}},
                        {SystemLanguage::ChineseSimplified, 8, {"适龄提示：8+", "8周岁以上"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    ZembraFramework::LanguageManager::Instance().SetLanguage(c.language);
    sdk->age = c.age;
    AgePanel* panel = OpenNotice();
    ASSERT_NE(panel, nullptr);
    const std::string text = panel->_contentText->text;
    for (const std::string& part : c.parts) EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_EQ(text.find("##AGE##"), std::string::npos);
    Engine::RectTransform& content = *panel->_scrollRect->content;
    // Both sizes are read after the panel's first frame but before the content has been fitted.
    // The height must differ later and the width must not.
    const float width = content.Width(), before = content.Height();
    Seconds(0.1);
    const float label = Engine::RectTransform::Of(panel->_contentText->GetGameObject()).Height();
    EXPECT_GT(label, 0);
    // The content is the label's height plus 20, so a label 300 high gives 320.
    EXPECT_FLOAT_EQ(content.Height(), label + 20);
    EXPECT_NE(content.Height(), before);
    EXPECT_FLOAT_EQ(content.Width(), width);
    Click(panel->_closeBtn);
    // Closing takes a moment. The dialog must be gone before the next row opens the notice under
    // the same path.
    Seconds(0.4);
    EXPECT_FALSE(dialogs().HasDialog(SDKDialogPaths::Age()));
  }
}

TEST_F(AgeRating, EveryMarkInTheNoticeIsReplacedAndAMissingLanguageGivesNone) {
  // The template holds the mark twice, so replacing just the first one would leave a visible rest.
  assets.Write("SDKLanguage/Age_English.txt", "##AGE##+ means ##AGE## or older");
  EXPECT_EQ(AgePanel::NoticeText("English", 16), "16+ means 16 or older");
  // There is no file for this language, and that gives no value at all instead of an empty text.
  EXPECT_EQ(AgePanel::NoticeText("French", 16), std::nullopt);
}

TEST_F(AgeRating, EveryShippedMarkHasItsPicture) {
  // Two languages with four ratings make eight pictures. A rating added to the mark needs its
  // sprite in both languages and an entry here.
  for (const char* language : {"English", "ChineseSimplified"})
    for (int age : {7, 8, 12, 16}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(age));
      const auto sprite =
          Engine::Sprite::Load("SDKTextures/Language/" + std::string(language) + "/age" + std::to_string(age));
      ASSERT_TRUE(sprite);
      // The sprite names its texture without an extension, so the lookup is given the one to try.
      const auto file = Engine::Resources::Find(sprite->texture, {".png"});
      ASSERT_TRUE(file) << sprite->texture;
      const auto bytes = Engine::ReadFileBytes(*file);
      // A failed read and a failed decode both end as nullopt, so the one assertion below covers
      // them.
      const auto picture = bytes ? Engine::Texture2D::Decode(*bytes) : std::nullopt;
      ASSERT_TRUE(picture);
      // The sprite states its own size, and this must equal the pixel size of the decoded picture.
      EXPECT_EQ(Engine::Vector2(static_cast<float>(picture->width), static_cast<float>(picture->height)), sprite->size);
    }
}

}  // namespace
}  // namespace ZembraSDK
