/*
 * Checks the runner's dialog, type, dump and device steps on a small scene made for the purpose.
 * The fixture writes a prefab and a scene into a temporary folder and adds it as a resource root;
 * when the scene starts, DialogOpener stacks a message box on a plain dialog. Scripts then press
 * buttons or type text, and the tests compare the dumps, the log and the error text. In these
 * tests status 0 means that the script ran through and 2 that a step was refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "framework/core/gi.h"
#include "framework/ui/alert_manager.h"
#include "framework/ui/dialog_manager.h"
#include "tests/app/scenario_run.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_registration.h"

namespace Scenario {
namespace {

// At its start opens a plain dialog with only a close button, then a message
// box with OK and Cancel above it, and logs how the box was answered.
class DialogOpener : public Engine::Component {
 public:
  // The order of creation decides the stack: the box is opened last, lies on top and is therefore
  // the first to be answered. Its callbacks only log, which is how a test sees the button that was
  // pressed.
  void OnStart() override {
    ZembraFramework::GI::DialogMgr().Create("Test/Plain");
    ZembraFramework::GI::Alert().AlertOkAndCancel(
        "Continue?", [] { Engine::Log::Info("box: OK"); }, [] { Engine::Log::Info("box: Cancel"); });
  }
};
// Makes the type known under the name that the scene's "type" entry uses. As a namespace-scope
// object it is registered before a test loads the scene.
const Testing::TestRegistration<DialogOpener> registration{"DialogOpener"};

class ScenarioDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Resources::AddRoot(assets.Path());
    // The dialog names a CloseButton but no OK or Cancel button. One test relies on this for the
    // "has no OK button" error, another for Cancel falling back to closing.
    assets.Write("Test/Plain.prefab", R"({"objects": [{"name": "Plain", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}}, {"type": "Image"},
      {"type": "Dialog", "fields": {"CloseButton": {"object": "Plain/CloseBtn"}}}
    ], "children": [{"name": "CloseBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]}]})");
    assets.Write("Scenes/Dialogs.scene", R"({"objects": [
      {"name": "GameLoader", "components": [{"type": "GameLoader"}]},
      {"name": "Opener", "components": [{"type": "DialogOpener"}]},
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "Name", "components": [{"type": "RectTransform"}, {"type": "InputField"}]}
      ]}
    ]})");
  }
  // Resource roots are shared by the whole process, so the folder must be taken out again before
  // the fixture's members are destroyed.
  void TearDown() override { Engine::Resources::RemoveRoot(assets.Path()); }

  RunResult Run(const std::string& script) {
    ScenarioOptions options;
    options.scene = "Dialogs";
    options.boot.dataDir = data.Path();
    return RunScript(options, script, dir);
  }

  Testing::TempDir data, dir, assets;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(ScenarioDialog, TheTopDialogIsAnsweredAndTheDumpListsTheOpenOnesTopFirst) {
  auto r =
      Run("{\"frames\": 2}\n"
          "{\"dump\": \"dialogs\"}\n"
          "{\"dialog\": \"Cancel\"}\n"
          "{\"seconds\": 1}\n"
          "{\"dump\": \"dialogs\"}\n"
          "{\"dialog\": \"OK\"}\n");
  // The last step is meant to fail: Cancel has removed the box, and the plain dialog left on top
  // has no OK button. The dumps printed before the failing step are still there to check.
  EXPECT_EQ(r.status, 2);
  const auto dumps = Dumps(r, "dialogs");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Prefabs/CW_LSAlertOK", "Test/Plain"])"));
  EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Test/Plain"])"));
  EXPECT_TRUE(Logged(r, "box: Cancel"));
  EXPECT_FALSE(Logged(r, "box: OK"));
  EXPECT_NE(r.err.find("script line 6: dialog: Test/Plain has no OK button"), std::string::npos) << r.err;
}

TEST_F(ScenarioDialog, OkClicksTheMessageBoxsOkButtonAndCancelFallsBackToAClosingButton) {
  auto r =
      Run("{\"frames\": 2}\n{\"dialog\": \"OK\"}\n{\"seconds\": 1}\n{\"dump\": \"dialogs\"}\n"
          "{\"dialog\": \"Cancel\"}\n{\"seconds\": 1}\n{\"dump\": \"dialogs\"}\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Logged(r, "box: OK"));
  const auto dumps = Dumps(r, "dialogs");
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Test/Plain"])"));
  // The plain dialog has no Cancel button, so an empty list shows that the step pressed its
  // CloseButton.
  EXPECT_EQ(dumps[1], nlohmann::json::array());
}

TEST_F(ScenarioDialog, TypingFillsATextInputAndNothingElse) {
  auto r =
      Run("{\"type\": {\"path\": \"Canvas/Name\", \"text\": \"张三\"}}\n"
          "{\"dump\": \"object\", \"path\": \"Canvas/Name\"}\n"
          "{\"type\": {\"path\": \"Opener\", \"text\": \"x\"}}\n");
  // The third step aims at Opener, which has no InputField, and stops the script with 2. The dump
  // before it has already shown that the non-ASCII text arrived unchanged.
  EXPECT_EQ(r.status, 2);
  const auto objects = Dumps(r, "object");
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0]["components"]["InputField"]["text"], "张三");
  EXPECT_NE(r.err.find("script line 3: type: no text input at \"Opener\""), std::string::npos) << r.err;
}

TEST_F(ScenarioDialog, MalformedDialogAndTypeStepsAreRefused) {
  // The clock values probe the range from several sides: the largest signed and the largest
  // unsigned 64-bit number, a large value that fits easily into 64 bits, and -1. The unsigned one
  // would turn into -1 if it were simply converted to a signed type.
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"{\"dialog\": \"Yes\"}\n", "\"dialog\" must be \"OK\" or \"Cancel\""},
      {"{\"type\": {\"path\": \"Canvas/Name\"}}\n", "\"type\" needs a string \"path\" and a string \"text\""},
      {"{\"type\": \"Canvas/Name\"}\n", "\"type\" needs a string \"path\""},
      {"{\"dump\": \"windows\"}\n", "\"dump\" must be"},
      {"{\"device\": {\"clock\": \"today\"}}\n", "device \"clock\" must be whole milliseconds"},
      {"{\"device\": {\"clock\": 9223372036854775807}}\n", "device \"clock\" must be from 0 (1970)"},
      {"{\"device\": {\"clock\": 18446744073709551615}}\n", "device \"clock\" must be from 0 (1970)"},
      {"{\"device\": {\"clock\": 253402300800000}}\n", "device \"clock\" must be from 0 (1970)"},
      {"{\"device\": {\"clock\": -1}}\n", "device \"clock\" must be from 0 (1970)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    auto r = Run(c.script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

TEST_F(ScenarioDialog, AnswerWithNoDialogOpenIsAnError) {
  Engine::Resources::RemoveRoot(assets.Path());
  ScenarioOptions options;
  options.scene = "Loading";
  options.boot.dataDir = data.Path();
  options.script = dir.Write("script.jsonl", "{\"frames\": 1}\n{\"dump\": \"dialogs\"}\n{\"dialog\": \"OK\"}\n");
  std::ostringstream out, err;
  EXPECT_EQ(RunScenario(options, out, err), 2);
  EXPECT_NE(out.str().find("{\"dialogs\":[]}"), std::string::npos);
  EXPECT_NE(err.str().find("dialog: no dialog is open"), std::string::npos) << err.str();
  // TearDown removes this root, so it is put back first. The checks above are EXPECTs, which do
  // not leave the function on failure, so this line is reached.
  Engine::Resources::AddRoot(assets.Path());
}

}  // namespace
}  // namespace Scenario
