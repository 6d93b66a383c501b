/*
 * Runs a script whose message steps address scene objects by name, and checks what reaches them. A
 * small component registers a handler for one method name and logs the text it gets, so delivery
 * can be read from the run's printed log. One message goes to an object in the scene and one to a
 * name that is absent, which must be reported without failing the run.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/scenario/scenario_runner.h"
#include "engine/assets/resources.h"
#include "engine/bridge/native_message_receiver.h"
#include "engine/core/component.h"
#include "engine/log/log.h"
#include "engine/scene/field_codec.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_registration.h"

namespace Scenario {
namespace {

// Logs what the native side sends it.
class EchoReceiver : public Engine::Component, public Engine::NativeMessageReceiver {
 public:
  EchoReceiver() {
    OnNativeMessage("ReceiverResult", [](const std::string& text) { Engine::Log::Info("received " + text); });
  }
};
// The scene file below names the component by this string, so the two must match.
const Testing::TestRegistration<EchoReceiver> registration{"EchoReceiver"};

TEST(ScenarioMessage, TheMessageStepGoesThroughTheNativeBridge) {
  Testing::TempDir data, dir, assets;
  assets.Write("Scenes/Receiving.scene",
               R"({"objects": [{"name": "androidReceiverObj", "components": [{"type": "EchoReceiver"}]}]})");
  // The root has to be in place before the run, which looks up the scene "Receiving" by name.
  Engine::Resources::AddRoot(assets.Path());
  ScenarioOptions options;
  options.scene = "Receiving";
  options.boot.dataDir = data.Path();
  // The payload is JSON carried inside a string, hence the escaped quotes; the handler gets it as
  // plain text.
  options.script =
      dir.Write("script.jsonl", R"({"message": {"object": "androidReceiverObj", "method": "ReceiverResult", )"
                                R"("text": "{\"code\":2200,\"flag\":1}"}})"
                                "\n"
                                R"({"message": {"object": "ghost", "method": "ReceiverResult", "text": "x"}})"
                                "\n{\"frames\": 1}\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunScenario(options, out, err), 0) << err.str();
  Engine::Resources::RemoveRoot(assets.Path());
  const std::string printed = out.str();
  // The search runs over raw printed JSON, so the quotes inside the text are escaped here too.
  EXPECT_NE(printed.find(R"("text":"received {\"code\":2200,\"flag\":1}")"), std::string::npos) << printed;
  EXPECT_NE(printed.find(R"(no active object named \"ghost\")"), std::string::npos) << printed;
}

}  // namespace
}  // namespace Scenario
