/*
 * Writes through the logging functions of Debug and inspects the captured lines for prefix, level
 * and silence. The table from Channels() pairs each function with its switch, so one loop can
 * cover all five. The switches are shared static state, as is the engine's own log switch, so a
 * case that turns one off has it on again before it ends.
 */
#include <gtest/gtest.h>

#include <functional>

#include "framework/utility/debug.h"
#include "tests/support/restore_setting.h"

namespace ZembraFramework::Utility {
namespace {

using Engine::LogCapture;
using Engine::LogLevel;

struct Channel {
  const char* name;
  std::function<void(std::string_view)> write;
  // Points at the static flag itself, so a write through it switches the real channel.
  bool* channelSwitch;
  LogLevel level;
  const char* prefix;
};

// The last three rows share IsLogGame, so a loop that turns it off for one row must put it back
// before the next.
std::vector<Channel> Channels() {
  return {
      {"LogFM", [](std::string_view t) { Debug::LogFM(t); }, &Debug::IsLogFM, LogLevel::Info, "ZBFM."},
      {"LogSDK", [](std::string_view t) { Debug::LogSDK(t); }, &Debug::IsLogSDK, LogLevel::Info, "ZBSDK."},
      {"Log", [](std::string_view t) { Debug::Log(t); }, &Debug::IsLogGame, LogLevel::Info, "ZB."},
      {"LogWarning", [](std::string_view t) { Debug::LogWarning(t); }, &Debug::IsLogGame, LogLevel::Warning, "ZB."},
      {"LogError", [](std::string_view t) { Debug::LogError(t); }, &Debug::IsLogGame, LogLevel::Error, "ZB."},
  };
}

TEST(UtilityDebug, EachChannelWritesItsPrefixAtItsLevelWhileItsSwitchIsOn) {
  for (const Channel& channel : Channels()) {
    SCOPED_TRACE(channel.name);
    // A new capture for each row keeps the expected count at 1 instead of a running total.
    LogCapture capture;
    channel.write("HttpManager.suc");
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, std::string(channel.prefix) + "HttpManager.suc");
    EXPECT_EQ(capture.Lines()[0].level, channel.level);

    *channel.channelSwitch = false;
    channel.write("hidden");
    *channel.channelSwitch = true;
    EXPECT_EQ(capture.Lines().size(), 1u);
  }
}

TEST(UtilityDebug, TheEnginesGlobalSwitchSilencesEveryChannel) {
  LogCapture capture;
  Engine::Log::SetEnabled(false);
  for (const Channel& channel : Channels()) channel.write("hidden");
  Debug::LogFM(42);
  // Back on before the check, since the switch outlasts this case.
  Engine::Log::SetEnabled(true);
  EXPECT_TRUE(capture.Lines().empty());
}

TEST(UtilityDebug, ReleaseSilencesAllThreeChannels) {
  // Release() clears all three flags; these guards, made before it, put them back when the case
  // ends.
  const Testing::RestoreSetting<bool> keptSwitches[] = {Testing::RestoreSetting<bool>(Debug::IsLogFM),
                                                        Testing::RestoreSetting<bool>(Debug::IsLogSDK),
                                                        Testing::RestoreSetting<bool>(Debug::IsLogGame)};
  LogCapture capture;
  Debug::Release();
  for (const Channel& channel : Channels()) channel.write("hidden");
  EXPECT_TRUE(capture.Lines().empty());
  EXPECT_FALSE(Debug::IsLogFM || Debug::IsLogSDK || Debug::IsLogGame);
}

TEST(UtilityDebug, TheFrameworkChannelTakesAnyStreamableValue) {
  LogCapture capture;
  Debug::LogFM(42);
  Debug::LogFM(true);
  Debug::LogFM(std::string("text"));
  EXPECT_EQ(capture.Texts(), (std::vector<std::string>{"ZBFM.42", "ZBFM.true", "ZBFM.text"}));
}

}  // namespace
}  // namespace ZembraFramework::Utility
