/*
 * Checks how DialogManager creates, queues and closes dialogs built from small prefabs written by
 * the fixture. A path can be open just once; Create shows a dialog at once, while Open puts it in
 * a queue that moves on whenever a dialog closes. Closing runs any hide effects, destroys the
 * object, releases its mask and then calls back with the result, and several tests rely on that
 * order. The last test covers the scale factor DialogFix derives from the reference resolution.
 */
#include "framework/ui/dialog_manager.h"

#include <gtest/gtest.h>

#include <any>

#include "engine/ui/button.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/ui_events.h"
#include "framework/config/missing_object_error.h"
#include "framework/core/framework_config.h"
#include "framework/ui/dialog_fix.h"
#include "framework/ui/ui_mask.h"
#include "framework/ui/ui_result.h"
#include "tests/framework/ui_world.h"
#include "tests/support/restore_setting.h"

namespace ZembraFramework {
namespace {

// A dialog asset: a close button, and scale effects with the given hide durations.
std::string DialogPrefab(const std::string& name, std::vector<float> durationsOut = {}) {
  std::string effects;
  for (float d : durationsOut)
    effects += R"(, {"type": "DialogShowHideScaleAnim", "fields": {"durationIn": 0.2, "durationOut": )" +
               std::to_string(d) + "}}";
  return R"({"objects": [{"name": ")" + name + R"(", "components": [
    {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}}, {"type": "Image"},
    {"type": "Dialog", "fields": {"CloseButton": {"object": ")" +
         name + R"(/CloseBtn"}}})" + effects + R"(
  ], "children": [{"name": "CloseBtn", "components": [{"type": "Image"}, {"type": "Button"}]}]}]})";
}

class Dialogs : public Testing::UiWorld {
 protected:
  void SetUp() override {
    UiWorld::SetUp();
    for (const char* name : {"A", "B", "C"})
      assets.Write(std::string("Prefabs/") + name + ".prefab", DialogPrefab(name));
    assets.Write("Prefabs/TwoEffects.prefab", DialogPrefab("TwoEffects", {0.3f, 0.5f}));
    closed.clear();
  }
  static DialogManager& manager() { return DialogManager::Instance(); }
  std::vector<std::string> closed;
  // The name is captured by value because the callback runs long after Record has returned. The
  // order of entries in closed is the order in which dialogs finished.
  Dialog::Callback Record(const std::string& name) {
    return [this, name](const std::any&) { closed.push_back(name); };
  }
  // Looks at the direct children of the dialog canvas and skips destroyed ones, which can still be
  // listed there until the world has moved on.
  int MaskCount() const {
    int n = 0;
    for (const auto& child : manager().DialogCanvas()->GetGameObject().Children())
      if (!child->IsDestroyed() && child->GetComponent<UIMask>()) ++n;
    return n;
  }
};

TEST_F(Dialogs, TheSamePathTwiceGivesNoneTheSecondTimeAndLogsOnce) {
  Dialog* first = manager().Create("Prefabs/A");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager().Create("Prefabs/A"), nullptr);
  EXPECT_EQ(log.Count("Dialog already exists\uFF0Cpath:Prefabs/A"), 1u);
  EXPECT_EQ(first->DialogPath, "Prefabs/A");
  // One mask, not two: the refused Create must not leave a mask behind.
  EXPECT_EQ(MaskCount(), 1);
  EXPECT_TRUE(manager().HasDialog("Prefabs/A"));
}

TEST_F(Dialogs, ClosingWithoutEffectsDestroysThenReleasesTheMaskThenCallsBack) {
  bool objectGone = false, maskGone = false;
  // Declared before Create because the callback uses it; the callback runs at closing, when the
  // pointer has been set.
  Dialog* dialog = nullptr;
  dialog = manager().Create("Prefabs/A", [&](const std::any& result) {
    objectGone = dialog->GetGameObject().IsDestroyed();
    maskGone = dialog->mask->IsDestroyed();
    EXPECT_EQ(std::any_cast<UIResult>(result), UIResult::Yes);
  });
  dialog->Result = UIResult::Yes;
  // Close(false) skips the effects and finishes before it returns, so the flags set by the
  // callback can be read on the next line.
  dialog->Close(false);
  EXPECT_TRUE(objectGone);
  EXPECT_TRUE(maskGone);
  EXPECT_FALSE(manager().HasDialog());
  dialog->Close(false);  // a second close changes nothing
  Step();
  EXPECT_NE(manager().Create("Prefabs/A"), nullptr);
}

// With hide effects of 0.3 s and 0.5 s, the dialog must still be registered at 0.4 s, when the
// shorter one is over, and be gone at 0.5 s. The callback runs once, not once per effect.
TEST_F(Dialogs, TheLongestHideEffectEndsTheDialog) {
  Dialog* dialog = manager().Create("Prefabs/TwoEffects", Record("TwoEffects"));
  Seconds(0.3);  // shown
  EXPECT_FLOAT_EQ(dialog->GetTransform().LocalScale().x, 1);
  dialog->Close();
  Seconds(0.4);
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(manager().HasDialog("Prefabs/TwoEffects"));
  Seconds(0.1);
  EXPECT_EQ(closed, std::vector<std::string>{"TwoEffects"});
  EXPECT_FALSE(manager().HasDialog());
}

TEST_F(Dialogs, TheCloseButtonDeliversAPlainNoneResult) {
  std::any got;
  Dialog* dialog = manager().Create("Prefabs/A", [&](const std::any& r) { got = r; });
  ASSERT_TRUE(dialog->CloseButton);
  // This prefab has no effects, so the click closes the dialog and delivers the result without any
  // step.
  Engine::UIEvents::Current().Click(dialog->CloseButton->GetGameObject());
  ASSERT_TRUE(got.has_value());
  // The cast throws unless the result holds exactly a UIResult, so it checks the type as well as
  // the value.
  EXPECT_EQ(std::any_cast<UIResult>(got), UIResult::None);
}

TEST_F(Dialogs, TheQueueShowsOneAtATimeAndAdvancesOnAnyClose) {
  manager().Open("Prefabs/A", Record("A"));
  manager().Open("Prefabs/B", Record("B"));
  EXPECT_TRUE(manager().HasDialog("Prefabs/A"));
  EXPECT_FALSE(manager().HasDialog("Prefabs/B"));
  // B is waiting, not refused: it is not open yet, but its path is still known to the queue.
  EXPECT_TRUE(manager().NeedTryOpen("Prefabs/B"));

  // Closing a dialog made outside the queue also starts the next one, while A is still open.
  manager().Create("Prefabs/C")->Close(false);
  EXPECT_TRUE(manager().HasDialog("Prefabs/A"));
  EXPECT_TRUE(manager().HasDialog("Prefabs/B"));

  manager().Find("Prefabs/A")->Close(false);
  manager().Find("Prefabs/B")->Close(false);
  // C was created without a callback, so just the two queued dialogs appear, in the order they
  // were closed.
  EXPECT_EQ(closed, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(manager().IsQueueIdle());
}

TEST_F(Dialogs, ClosingTheShownQueuedDialogShowsTheNext) {
  manager().Open("Prefabs/A");
  manager().Open("Prefabs/B");
  manager().Find("Prefabs/A")->Close(false);
  EXPECT_TRUE(manager().HasDialog("Prefabs/B"));
  // A dialog leaves the queue when it is shown, not when it closes, so nothing is left to count
  // while B is open.
  EXPECT_EQ(manager().QueuedCount(), 0u);
}

TEST_F(Dialogs, MaskModesDecideWhetherAClickOnTheMaskCloses) {
  struct Case {
    const char* name;
    PanelMaskMode mode;
    bool touchEnable;
    int masks;
    bool closesOnMaskClick;
  };
  const Case cases[] = {{"none", PanelMaskMode::None, true, 0, false},
                        {"block", PanelMaskMode::Block, true, 1, false},
                        {"click to close", PanelMaskMode::ClickDisappear, true, 1, true},
                        {"click to close, touch off", PanelMaskMode::ClickDisappear, false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Dialog* dialog = manager().Create("Prefabs/A", std::any{}, c.mode);
    ASSERT_NE(dialog, nullptr);
    // Set after Create, so touchEnable has to be read when the click arrives and not when the mask
    // is made.
    dialog->touchEnable = c.touchEnable;
    EXPECT_EQ(MaskCount(), c.masks);
    // With PanelMaskMode::None there is no mask and the pointer is null, so there is nothing to
    // click.
    if (Engine::GameObject* mask = dialog->mask.Get()) Engine::UIEvents::Current().Click(*mask);
    EXPECT_EQ(manager().HasDialog("Prefabs/A"), !c.closesOnMaskClick);
    if (manager().HasDialog("Prefabs/A")) dialog->Close(false);
    // Lets the destroyed objects go before the next case opens the same path.
    Step();
  }
}

TEST_F(Dialogs, AMissingAssetThrowsNamingThePathAndLeavesOnlyTheMask) {
  try {
    manager().Create("Prefabs/Nowhere");
    // FAIL records the failure and returns rather than throwing, so the catch below cannot swallow
    // it.
    FAIL() << "expected an error";
  } catch (const MissingObjectError& e) {
    EXPECT_STREQ(e.what(), "not find dialog Prefabs/Nowhere");
  }
  EXPECT_FALSE(manager().HasDialog());
  // The mask exists before the asset is looked up, so it outlives the exception although no dialog
  // is registered.
  EXPECT_EQ(MaskCount(), 1);
}

TEST_F(Dialogs, ADialogWhoseObjectWasDestroyedElsewhereFreesItsPath) {
  Dialog* dialog = manager().Create("Prefabs/A");
  // Goes past Close altogether, so the manager has to notice by itself that the object is gone;
  // otherwise the path would stay taken for good.
  world->Destroy(&dialog->GetGameObject());
  Step();
  EXPECT_NE(manager().Create("Prefabs/A"), nullptr);
}

// A look for open dialogs stops early at none alive: every way a dialog comes
// into being counts, and its end uncounts it.
TEST_F(Dialogs, EveryDialogMadeOrCopiedIsCountedAliveUntilItsObjectGoes) {
  // The count is shared by all dialogs, so the test compares with the value at its start rather
  // than with zero.
  const int before = Dialog::Alive();
  Dialog* made = manager().Create("Prefabs/A");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(Dialog::Alive(), before + 1);
  // A clone never passes through the manager, so this shows that counting belongs to the dialog
  // itself and not to Create.
  Engine::GameObject* copy = world->Clone(made->GetGameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Dialog::Alive(), before + 2);
  made->Close(false);
  world->Destroy(copy);
  // The count is read after a step, once both the closed dialog and the destroyed copy are really
  // gone.
  Step();
  EXPECT_EQ(Dialog::Alive(), before);
}

TEST(DialogFix, ScalesAgainstTheOrientationsReference) {
  struct Case {
    float x, y, scale;
  };
  // With the short side at 1080, the scale is the long side over 1920 in either orientation: 2160
  // / 1920 = 1.125 and 2340 / 1920 = 1.21875.
  const Case cases[] = {{1920, 1080, 1}, {2160, 1080, 1.125f}, {1080, 1920, 1}, {1080, 2340, 1.21875f}};
  // The resolution is a global setting and this test has no fixture, so the guard puts the old
  // value back when the test ends.
  const Testing::RestoreSetting<Vector2Setting> resolution{FrameworkConfig::ReferenceResolution};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "x" + std::to_string(c.y));
    FrameworkConfig::ReferenceResolution = {c.x, c.y};
    EXPECT_FLOAT_EQ(DialogFix::GetScale(), c.scale);
  }
}

}  // namespace
}  // namespace ZembraFramework
