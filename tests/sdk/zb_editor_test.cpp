/*
 * Drives the editor platform through the facade and through the platform object itself, with
 * message boxes in place of real ads. An ad request opens a box, the test finds it by its text and
 * presses a button, and after the box's hide effect the callbacks and close events tell the
 * result. The fixture collects the close events for all tests, so a test that loops clears them at
 * the start of each round. Other tests cover the simulated banner, the built-in test data, the
 * consent switch and saving pictures as files.
 */
#include "sdk/platforms/editor/zb_editor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/storage/preferences.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_events.h"
#include "framework/ui/alert_ok.h"
#include "sdk/core/channels/zb_editor_config.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_manager.h"
#include "tests/framework/http_fixture.h"
#include "tests/sdk/kept_sdk_settings.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::AlertOK;

// The facade started on the desktop test implementation.
class ZBEditorTest : public ZembraFramework::HttpFixture {
 protected:
  // The platform is registered and switched on before Init, because Init starts the
  // implementation. The cast gives null if some other implementation was chosen, which is why each
  // test first asserts editor.
  void SetUp() override {
    HttpFixture::SetUp();
    RegisterEditorPlatform();
    SDKConfig::AddEditorComponent = true;
    SDKEvent::RewardClose.Subscribe([this](bool earned) { closes.push_back(earned); });
    SDKEvent::IntersClose.Subscribe([this] { ++intersCloses; });
    facade().Init();
    Step(2);
    editor = dynamic_cast<ZBEditor*>(facade().GetSDK());
  }
  // The event handlers hold this fixture's address, so the events are cleared before the fixture
  // goes away; a later raise would otherwise reach a dead object.
  void TearDown() override {
    SDKConfig::AddEditorComponent = false;
    SDKEvent::RewardClose.Clear();
    SDKEvent::IntersClose.Clear();
    HttpFixture::TearDown();
  }
  static ZBSDKManager& facade() { return ZBSDKManager::Instance(); }
  // The open message box showing text, or null.
  AlertOK* Box(const std::string& text) {
    // Boxes are matched by their exact message text and the first match is returned. Null is also
    // a useful answer, since a test uses it to prove that a box has closed.
    for (AlertOK* box : world->FindAll<AlertOK>())
      if (box->messageText && box->messageText->text == text) return box;
    return nullptr;
  }
  // The box has two possible OK buttons; okBtn1 is clicked if it is showing, otherwise okBtn. The
  // caller must pass a box that is not null.
  void Press(AlertOK* box, bool ok) {
    const auto& button =
        ok ? (box->okBtn1 && box->okBtn1->GetGameObject().ActiveInHierarchy() ? box->okBtn1 : box->okBtn)
           : box->cancelBtn;
    Engine::UIEvents::Current().Click(button->GetGameObject());
    Step(40);  // the box's hide effect runs before its result is told
  }

  ZBEditor* editor = nullptr;
  std::vector<bool> closes;
  int intersCloses = 0;
  KeptSdkSettings settings;
};

TEST_F(ZBEditorTest, ChosenInsteadOfTheAndroidImplementation) {
  ASSERT_NE(editor, nullptr);
  // One component of the base type on the object means that no second implementation was added
  // beside the editor's.
  EXPECT_EQ(world->Find("ZembraSDK")->GetComponents<ZBSDKBase>().size(), 1u);
  EXPECT_EQ(editor->GetOpenId(), ZBEditorConfig::OpenId);
}

TEST_F(ZBEditorTest, RewardedVideoIsAnOkCancelBoxWithOneOutcome) {
  ASSERT_NE(editor, nullptr);
  // Cancel goes first, so IsRewardSuc has to change from false to true in the OK round instead of
  // keeping an earlier success.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    closes.clear();
    int granted = 0, refused = 0;
    facade().ShowReward([&] { ++granted; }, [&] { ++refused; });
    AlertOK* box = Box("show reward ad");
    ASSERT_NE(box, nullptr);
    // A visible Cancel button is what lets the player refuse the reward.
    EXPECT_TRUE(box->cancelBtn->GetGameObject().ActiveInHierarchy());
    Press(box, ok);
    EXPECT_EQ(granted, ok ? 1 : 0);
    EXPECT_EQ(refused, ok ? 0 : 1);
    EXPECT_EQ(closes, std::vector<bool>{ok});
    EXPECT_EQ(editor->IsRewardSuc, ok);
    EXPECT_EQ(Box("show reward ad"), nullptr);
  }
}

TEST_F(ZBEditorTest, InterstitialsAreOkBoxesThatRaiseIntersClose) {
  ASSERT_NE(editor, nullptr);
  // Each row pairs a request with the text of the box it opens, so the wrong box for a request is
  // not found and the round stops.
  const struct {
    const char* text;
    std::function<void(ZBEditor&, ZBSDKBase::BoolAction)> show;
  } cases[] = {
      {"show inters ad", [](ZBEditor& e, ZBSDKBase::BoolAction c) { e.ShowInters(std::move(c)); }},
      {"Show Inters By Finish", [](ZBEditor& e, ZBSDKBase::BoolAction c) { e.ShowIntersByFinish(2, std::move(c)); }},
      {"Show Inters By Pause", [](ZBEditor& e, ZBSDKBase::BoolAction c) { e.ShowIntersByPause(2, std::move(c)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    intersCloses = 0;
    std::vector<bool> shown;
    c.show(*editor, [&](bool s) { shown.push_back(s); });
    AlertOK* box = Box(c.text);
    ASSERT_NE(box, nullptr);
    Press(box, true);
    EXPECT_EQ(shown, std::vector<bool>{true});
    // The caller's callback and the shared event are separate signals, and one press must give
    // exactly one of each.
    EXPECT_EQ(intersCloses, 1);
  }
}

TEST_F(ZBEditorTest, BannerIsOneSimulatedObjectUnderTheAlertCanvas) {
  ASSERT_NE(editor, nullptr);
  // Set before the first ShowBanner so that the banner's height can be compared with it below.
  ZBEditorConfig::BannerStyle().height = 240;
  // Show, hide and show again: the second show must bring back the first object, not build another
  // one.
  editor->ShowBanner({});
  editor->HideBanner();
  editor->ShowBanner({});
  Engine::GameObject* banner = editor->_bannerGo.Get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->ActiveSelf());
  EXPECT_EQ(banner->GetTransform().Parent()->GetGameObject().name, "AlertCanvas");
  EXPECT_FLOAT_EQ(Engine::RectTransform::Of(*banner).Height(), 240);
  // Counts over all roots and takes in inactive children, so a hidden second banner would be
  // noticed as well.
  int banners = 0;
  for (Engine::GameObject* root : world->AllRoots())
    for (auto* t : root->GetComponentsInChildren<Engine::RectTransform>(true))
      if (t->GetGameObject().name == "BannerImage") ++banners;
  EXPECT_EQ(banners, 1);
  editor->HideBanner();
  EXPECT_FALSE(banner->ActiveSelf());
  // The style is shared and outlives this test, so the height is set to 300 for whatever runs
  // next.
  ZBEditorConfig::BannerStyle().height = 300;
}

TEST_F(ZBEditorTest, TestRowsUserAndConsentSwitch) {
  ASSERT_NE(editor, nullptr);
  std::vector<DataStruct::InviteDataList> rows;
  editor->QueryInviteData([&](const auto& r) { rows = r; });
  // Rows are numbered from 0, so the five rows have ids 0 to 4 and the row at position 3 is
  // "test3".
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[3].id, 3);
  EXPECT_EQ(rows[3].nickName, "test3");
  EXPECT_EQ(rows[3].avatar, ZBEditorConfig::AvatarUrl);
  DataStruct::UserInfo user;
  editor->GetUserInfo([&](const DataStruct::UserInfo& u) { user = u; }, nullptr);
  EXPECT_EQ(user.nickName, "Test NickName");

  ZBEditorConfig::IsPrivacy = true;
  EXPECT_TRUE(editor->IsPrivacy());
  // The stored flag wins over the switch: IsPrivacy is still true in the config, yet once 1 is
  // stored the platform no longer asks.
  StoragerManager::Instance().SetInt(StoragerManager::Instance().zb_isPrivacy, 1);
  EXPECT_FALSE(editor->IsPrivacy());
  ZBEditorConfig::IsPrivacy = false;

  editor->VibrateShort();
  editor->VibrateLong();
  // In the editor a vibration shows up as a log line, and one call must write exactly one.
  EXPECT_EQ(LinesStartingWith("ZBSDK.ZBEditor.VibrateShort").size(), 1u);
  EXPECT_EQ(LinesStartingWith("ZBSDK.ZBEditor.VibrateLong").size(), 1u);
}

TEST_F(ZBEditorTest, AlbumSavesArePngFilesThatNeverOverwriteEachOther) {
  ASSERT_NE(editor, nullptr);
  auto picture = std::make_shared<Engine::Texture2D>();
  picture->width = 2;
  picture->height = 2;
  // 2 x 2 pixels with 4 bytes each make 16 bytes; the buffer has to match the width and height.
  picture->pixels.assign(16, 200);
  int saved = 0;
  std::vector<std::string> failures;
  // The saves follow each other without a pause, so file names that could repeat within a moment
  // would leave fewer than three files.
  for (int i = 0; i < 3; ++i)
    editor->SaveImageToAlbum(
        picture, [&] { ++saved; }, [&](const std::string& e) { failures.push_back(e); });
  editor->SaveImageToAlbum(
      nullptr, [&] { ++saved; }, [&](const std::string& e) { failures.push_back(e); });
  EXPECT_EQ(saved, 3);
  // The single failure belongs to the null picture, which must also leave no file behind.
  EXPECT_EQ(failures.size(), 1u);
  int pngs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(data.Path())) {
    const std::string name = entry.path().filename().string();
    // The folder can hold other files, so only names that start with test_ and end in .png are
    // counted.
    if (name.rfind("test_", 0) != 0 || entry.path().extension() != ".png") continue;
    ++pngs;
    std::ifstream in(entry.path(), std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream, so the whole
    // file is read.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    // Decoding shows that the content is a real picture and not just a file with the right ending.
    auto decoded = Engine::Texture2D::Decode(bytes);
    ASSERT_TRUE(decoded) << name;
    EXPECT_EQ(decoded->width, 2);
  }
  EXPECT_EQ(pngs, 3);
}

}  // namespace
}  // namespace ZembraSDK
