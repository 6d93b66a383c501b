// The runner's click is a finger's tap: it lands on whatever is on top.
#include <gtest/gtest.h>

#include <string>

#include "app/scenario/pointer_tap.h"
#include "app/scenario/script_step.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "tests/app/scenario_run.h"
#include "tests/support/test_world.h"

namespace Scenario {
namespace {

// The same covered button is tried both ways: a click on it fails because the shop panel would
// receive the touch, while a press starts the game all the same.
TEST(ScenarioClick, AClickGoesThroughThePointerAndAPressStraightToTheButton) {
  const std::string first = "{\"frames\": 1}\n";
  const std::string shopOpen = first + R"({"press": "Canvas/StartPanel/ShopButton"})" + "\n{\"frames\": 5}\n";
  // Added after a tap that should succeed, so that the case passes only if the game panel really
  // opens within a second, not merely because the step raised no error.
  const std::string started =
      R"({"until": {"path": "Canvas/GamePanel", "field": "active", "equals": true}, "timeout": 1})"
      "\n";
  struct Case {
    const char* name;
    std::string script;
    int status;
    const char* err;  // a part of the error, when it fails
  };
  // Status 1 means that the object exists but cannot be tapped now, being covered or inactive;
  // status 2 means that the path names no object at all.
  const Case cases[] = {
      {"an uncovered button", first + R"({"click": "Canvas/StartPanel/StartButton"})" + "\n" + started, 0, ""},
      {"a button under the open shop", shopOpen + R"({"click": "Canvas/StartPanel/StartButton"})" + "\n", 1,
       "click: \"Canvas/StartPanel/StartButton\" is covered: a press at (960, 260) goes to \"Canvas/ShopPanel"},
      {"a press under the open shop", shopOpen + R"({"press": "Canvas/StartPanel/StartButton"})" + "\n" + started, 0,
       ""},
      {"an inactive button", first + R"({"click": "Canvas/WinPanel/NextButton"})" + "\n", 1,
       "click: \"Canvas/WinPanel/NextButton\" is not active"},
      {"no object there", first + R"({"click": "Canvas/NoSuchButton"})" + "\n", 2,
       "click: no object at \"Canvas/NoSuchButton\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New folders for each case keep one that starts the game from changing what the next one
    // finds.
    Testing::TempDir data, dir;
    ScenarioOptions options;
    options.scene = "Level1";
    options.boot.dataDir = data.Path();
    const RunResult r = RunScript(options, c.script, dir);
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
  }
}

// A button laid out past the screen's right edge: no finger reaches it.
class TapThroughTest : public Testing::TestWorld {};

TEST_F(TapThroughTest, AButtonOffTheScreenCannotBeTapped) {
  Engine::Screen::SetSize(1920, 1080);
  Engine::GameObject* canvas = world->CreateObject("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  Engine::GameObject* button = world->CreateObject("Far", &canvas->GetTransform());
  button->AddComponent<Engine::Image>();
  button->AddComponent<Engine::Button>();
  Engine::RectTransform::Of(*button).SetSizeDelta({100, 100});
  // The screen is 1920 wide, so a button 100 wide placed at x = 2500 has no part on it.
  Engine::RectTransform::Of(*button).SetPosition({2500, 540, 0});
  Step();
  try {
    TapThrough(*world, *world->Input().Scripted(), *button, "click");
    // Reached only when the tap returns normally. The test passes through the handler below, where
    // the whole message is compared, position included.
    ADD_FAILURE() << "the tap went through";
  } catch (const StepFailed& e) {
    EXPECT_STREQ(e.what(), "click: \"Canvas/Far\" is off the screen at (2500, 540)");
  }
}

}  // namespace
}  // namespace Scenario
