/*
 * Checks the three kinds of notice AlertManager shows: toasts that leave on their own, one loading
 * indicator with a time-out, and message boxes that report which button was pressed. Toasts may
 * overlap, each on its own schedule; the loading indicator is a single object that is hidden and
 * shown again; message boxes go through DialogManager, so its rule of one dialog per path applies
 * to them. Tests advance the clock, click through the UI event system and then look at the objects
 * in the world.
 */
#include "framework/ui/alert_manager.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_events.h"
#include "framework/core/framework_config.h"
#include "framework/localisation/language_manager.h"
#include "framework/ui/alert.h"
#include "framework/ui/alert_loading.h"
#include "framework/ui/alert_ok.h"
#include "framework/ui/dialog_manager.h"
#include "tests/framework/ui_world.h"

namespace ZembraFramework {
namespace {

class Alerts : public Testing::UiWorld {
 protected:
  static AlertManager& alerts() { return AlertManager::Instance(); }
  // Counts live Alert components in the whole world, so it shows toasts leaving without the test
  // holding pointers to them.
  int Toasts() const { return static_cast<int>(world->FindAll<Alert>().size()); }
  void Click(const Engine::Ref<Engine::Button>& button) { Engine::UIEvents::Current().Click(button->GetGameObject()); }
};

TEST_F(Alerts, ToastBackgroundsAreAtLeast500AndAtMostAShareOfTheScreen) {
  struct Case {
    const char* name;
    int screenWidth;
    std::string text;
    float width;
  };
  // At 18 units a character, "Saved" needs 90 and is raised to 500. Sixty characters need 1080 and
  // are cut to 0.56 × 1080 = 604.8. Forty need 720, below the 1075.2 allowed at a width of 1920.
  const Case cases[] = {{"short text", 1080, "Saved", 500},
                        {"long text, capped", 1080, std::string(60, 'x'), 604.8f},
                        {"long text, fits", 1920, std::string(40, 'x'), 720}};  // 40 × 0.5 em × 36
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Screen::SetSize(c.screenWidth, 1920);
    Alert* toast = alerts().Show(c.text);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->_messageText->text, c.text);
    EXPECT_FLOAT_EQ(Engine::RectTransform::Of(toast->_bgImage->GetGameObject()).Width(), c.width);
  }
}

TEST_F(Alerts, EachToastGoesOnItsOwnScheduleAfterItsTimeAndHalfASecond) {
  // A toast lives for its time plus 0.5 s. The first ends at 1.5 s; the second, shown at 0.5 s,
  // ends at 2.0 s.
  alerts().Show("one", 1.0f);
  Seconds(0.5);
  alerts().Show("two", 1.0f);
  EXPECT_EQ(Toasts(), 2);
  Seconds(1.0);  // 1.5 s: the first is at its end
  EXPECT_EQ(Toasts(), 1);
  Seconds(0.5);
  EXPECT_EQ(Toasts(), 0);
}

// A panel that pauses the game (time scale 0) does not hold up toasts or the loading time-out.
TEST_F(Alerts, ToastsAndTheLoadingTimeOutRunOnWhileTheGameIsPaused) {
  world->Clock().timeScale = 0;
  // Measures by the unscaled clock, as the scaled one stands still here. The 1e-6 of slack keeps
  // rounding in the summed frame times from adding one more frame.
  const auto realSeconds = [&](double seconds) {
    const double until = world->Clock().unscaledTime + seconds - 1e-6;
    while (world->Clock().unscaledTime < until) Step();
  };
  alerts().Show("paused", 1.0f);
  AlertLoading* loading = alerts().ShowLoading(2);
  ASSERT_NE(loading, nullptr);
  // At 1.6 s the toast is past its 1.5 s while the loading indicator still has 0.4 s to go; 2.1 s
  // is past both.
  realSeconds(1.6);
  EXPECT_EQ(Toasts(), 0);
  EXPECT_TRUE(loading->GetGameObject().ActiveSelf());
  realSeconds(0.5);
  EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
}

TEST_F(Alerts, ShowLanShowsTheTextOfTheKey) {
  LanguageManager::Instance().SetLanguage(Engine::SystemLanguage::English);
  EXPECT_EQ(alerts().ShowLan("sdk_auth_suc")->_messageText->text, "Verification succeeded");
}

TEST_F(Alerts, ASecondShowLoadingRestartsTheTimeOut) {
  AlertLoading* loading = alerts().ShowLoading(5, "Waiting");
  ASSERT_NE(loading, nullptr);
  Seconds(3);
  // The second call returns the same indicator and counts its 5 s afresh from 3 s, so it goes at 8
  // s: still there at 7.9 s, hidden at 8.1 s.
  EXPECT_EQ(alerts().ShowLoading(5), loading);
  Seconds(4.9);
  EXPECT_TRUE(loading->GetGameObject().ActiveSelf()) << "still visible at 7.9 s";
  Seconds(0.2);
  EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
}

TEST_F(Alerts, AnEmptyMessageHidesTheLoadingLabelAndHideKeepsTheIndicator) {
  alerts().HideLoading();  // before any indicator: nothing happens
  AlertLoading* loading = alerts().ShowLoading(5, "");
  EXPECT_FALSE(loading->_loadingText->GetGameObject().ActiveSelf());
  alerts().ShowLoading(5, "Loading ad");
  EXPECT_TRUE(loading->_loadingText->GetGameObject().ActiveSelf());
  EXPECT_EQ(loading->_loadingText->text, "Loading ad");
  alerts().HideLoading();
  EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
  // Waits beyond the 5 s time-out, so that the last call is shown to revive the same object after
  // both a hide and an expired time-out.
  Seconds(6);
  EXPECT_EQ(alerts().ShowLoading(5), loading);
  EXPECT_TRUE(loading->GetGameObject().ActiveSelf());
}

TEST_F(Alerts, MessageBoxButtonsDecideTheCallback) {
  struct Case {
    const char* name;
    bool withCancel;
    const char* press;  // "ok", "cancel", "close"
    int ok, cancel;
  };
  // With no cancel button, the close button runs neither callback. With one, closing counts as
  // cancelling.
  const Case cases[] = {{"ok only, ok", false, "ok", 1, 0},
                        {"ok only, close button", false, "close", 0, 0},
                        {"ok and cancel, ok", true, "ok", 1, 0},
                        {"ok and cancel, cancel", true, "cancel", 0, 1},
                        {"ok and cancel, close button counts as cancel", true, "close", 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The callbacks hold references to these locals, so the box has to be finished before the loop
    // body ends.
    int ok = 0, cancel = 0;
    AlertOK* box = c.withCancel ? alerts().AlertOkAndCancel(
                                      "Sure?", [&] { ++ok; }, [&] { ++cancel; })
                                : alerts().AlertOK("Done", [&] { ++ok; });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->okBtn->GetGameObject().ActiveSelf(), !c.withCancel);
    EXPECT_EQ(box->cancelBtn->GetGameObject().ActiveSelf(), c.withCancel);
    // Made a std::string so that == below compares the text and not two pointers.
    const std::string press = c.press;
    // The two layouts have separate OK buttons: okBtn when it stands alone, okBtn1 beside the
    // cancel button.
    Click(press == "ok"       ? (c.withCancel ? box->okBtn1 : box->okBtn)
          : press == "cancel" ? box->cancelBtn
                              : box->CloseButton);
    // The wait also frees the asset path; while a box is still open, the next case would be
    // refused.
    Seconds(0.5);  // the hide effect
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(cancel, c.cancel);
    EXPECT_FALSE(DialogManager::Instance().HasDialog(alerts().GetPath()));
  }
}

TEST_F(Alerts, ASecondMessageBoxOfTheSameAssetIsRefused) {
  ASSERT_NE(alerts().AlertOK("first"), nullptr);
  // The refusal comes back as a null pointer, so callers have to check the result before using the
  // box.
  EXPECT_EQ(alerts().AlertOK("second"), nullptr);
  EXPECT_EQ(log.Count("Dialog already exists\uFF0Cpath:Prefabs/CW_LSAlertOK"), 1u);
}

TEST_F(Alerts, TheReferenceResolutionPicksTheMessageBoxLayout) {
  // GetPath reads the settings anew at each call, so changing them takes effect at once. An
  // explicit FMAlertOKPath wins over the layout chosen from the resolution.
  FrameworkConfig::ReferenceResolution = {1920, 1080};
  EXPECT_EQ(alerts().GetPath(), "Prefabs/CW_LSAlertOK");
  FrameworkConfig::ReferenceResolution = {1080, 1920};
  EXPECT_EQ(alerts().GetPath(), "Prefabs/CW_PAlertOK");
  ASSERT_NE(alerts().AlertOK("portrait"), nullptr);
  FrameworkConfig::FMAlertOKPath = "Prefabs/MyBox";
  EXPECT_EQ(alerts().GetPath(), "Prefabs/MyBox");
}

TEST_F(Alerts, TheAlertCanvasDrawsAboveTheDialogCanvasAndSurvivesLoads) {
  Engine::Canvas* alertCanvas = alerts().AlertCanvas();
  Engine::Canvas* dialogCanvas = DialogManager::Instance().DialogCanvas();
  EXPECT_EQ(alertCanvas->sortingOrder, 999);
  EXPECT_EQ(dialogCanvas->sortingOrder, 99);
  EXPECT_EQ(alertCanvas->GetGameObject().Layer(), 5);
  EXPECT_FLOAT_EQ(alertCanvas->GetTransform().LocalPosition().z, 90);
  // Being in a persistent scene is what lets the canvas outlast a scene load.
  EXPECT_TRUE(alertCanvas->GetGameObject().GetScene()->IsPersistent());
}

}  // namespace
}  // namespace ZembraFramework
