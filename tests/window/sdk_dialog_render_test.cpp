#include <gtest/gtest.h>

#include "framework/core/gi.h"
#include "framework/localisation/language_manager.h"
#include "framework/ui/dialog_manager.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// The SDK's consent dialog in a 1280×720 window, the framework's 1920×1080 layout scaled by two thirds.
class SdkDialogRender : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    AddMainCamera({0.1f, 0.3f, 0.1f, 1});
    ZembraFramework::GI::EnsureStarted();
    ZembraFramework::LanguageManager::Instance().SetLanguage(Engine::SystemLanguage::English);
  }
};

TEST_F(SdkDialogRender, TheConsentDialogDrawsItsButtonsOverADarkeningMask) {
  ASSERT_NE(ZembraFramework::DialogManager::Instance().Create("SDKPrefabs/Privacy/PrivacyLSPanel"), nullptr);
  Step(60);  // past the grow-in effect
  const Engine::Texture2D frame = Frame();
  // The UI kit's deep green and slate, deep enough for white captions.
  const auto green = [](Pixel p) { return p[1] > 100 && p[1] > p[0] + 60 && p[1] > p[2] + 40; };
  const auto grey = [](Pixel p) { return p[0] > 85 && p[0] < 135 && p[1] >= p[0] && p[2] > p[1] && p[2] < p[0] + 40; };
  const auto white = [](Pixel p) { return p[0] > 240 && p[1] > 240 && p[2] > 240; };
  // Agree and Disagree sit 200 px either side of the centre, 207 px below it; the labels cover their middles.
  EXPECT_GT(Share(frame, 750, 135, 790, 170, green), 0.9f);
  EXPECT_GT(Share(frame, 350, 135, 390, 170, grey), 0.9f);
  EXPECT_GT(Share(frame, 250, 330, 270, 390, white), 0.9f) << "the dialog's body";
  EXPECT_GT(Share(frame, 40, 40, 200, 680, [](Pixel p) { return p[1] < 60; }), 0.95f)
      << "the mask darkens the scene around the dialog";
}

}  // namespace
}  // namespace Testing
