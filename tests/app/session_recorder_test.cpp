// What the recorder makes of a session's frames: each input after the frames
// before it, the save key kept out, the screen's changes, the last minute marked.
#include "app/scenario/session_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/storage/preferences.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_events.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/temp_dir.h"

namespace Scenario {
namespace {

using nlohmann::json;

// Drives a World with scripted input and shows each stepped frame to a SessionRecorder, whose
// written script the tests compare line by line.
class SessionRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<Engine::World>(Engine::WorldSettings{data.Path(), kDt, {}, 1});
    Engine::Screen::SetSize(1280, 720);
  }
  // The device facts are global and outlive the world, so they are reset for the next test once
  // the world is gone.
  void TearDown() override {
    world.reset();
    Engine::Device::Reset();
  }
  Engine::ScriptedInputBackend& Input() { return *world->Input().Scripted(); }
  // The recorder looks at the world after the step. Input queued before this call is therefore
  // written ahead of the frame that takes it in.
  void Frame(SessionRecorder& recorder) {
    world->Step();
    recorder.AfterFrame(*world);
  }
  // The script's lines that are steps, and its comments, in order.
  static std::vector<std::string> Lines(const SessionRecorder& recorder, Engine::World& world) {
    std::ostringstream out;
    recorder.Write(out, world);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Half a second is exact in a float, so frame counts turn into times without rounding.
  static constexpr float kDt = 0.5f;
  static constexpr std::int64_t kStart = 1798859045000;
  Testing::TempDir data;
  std::unique_ptr<Engine::World> world;
  ZembraSDK::KeptSdkSettings settings;  // a script may change them
};

TEST_F(SessionRecorderTest, EachInputFollowsTheFramesBeforeItAndTheSaveKeyStaysOut) {
  // Set before Begin, so it belongs to the starting state and comes out as the setprefs line.
  Engine::Preferences::SetInt("Level", 3);
  SessionRecorder recorder({7, kDt, "Loading", kStart});
  recorder.Begin(*world);
  Engine::GameObject* button = world->CreateObject("Button", &world->CreateObject("Canvas")->GetTransform());

  Input().PointerDown({10, 20});
  Frame(recorder);  // 1
  Frame(recorder);
  Frame(recorder);
  // F2 is the save key: it raises the save request and leaves no step, while W, pressed in the
  // same frame, is recorded.
  Input().KeyDown("F2");
  Input().KeyDown("W");
  Frame(recorder);  // 4
  EXPECT_TRUE(recorder.TakeSaveRequest());
  EXPECT_FALSE(recorder.TakeSaveRequest()) << "once per press";
  Engine::UIEvents::Current().QueueClick(*button);
  Frame(recorder);  // 5
  Engine::Screen::SetSize(720, 1280);
  Frame(recorder);  // 6
  EXPECT_EQ(Engine::Device::Now().time_since_epoch().count(), kStart + 3000) << "six frames of half a second";

  const std::vector<std::string> lines = Lines(recorder, *world);
  // Cuts off the title line in front and the four closing lines, which are two recorded states and
  // two dumps, checked separately below.
  const std::vector<std::string> steps(lines.begin() + 1, lines.end() - 4);
  EXPECT_EQ(
      steps,
      (std::vector<std::string>{
          R"({"session":{"seed":7,"dt":0.5,"scene":"Loading","clock":1798859045000,"sdk":"android","backend":"none"}})",
          R"({"setprefs":{"Level":3}})",
          R"({"device":{"screenWidth":1280,"screenHeight":720}})",
          R"({"pointer":"down","x":10.0,"y":20.0})",
          R"({"frames":3})",
          R"({"key":"W"})",
          R"({"frames":1})",
          R"({"press":"Canvas/Button"})",
          R"({"frames":1})",
          R"({"device":{"screenWidth":720,"screenHeight":1280}})",
          R"({"frames":1})",
      }));
  // The end: the state as recorded, then the dumps that print it in the replay.
  EXPECT_TRUE(lines[lines.size() - 4].starts_with("# recorded: {\"scene\":"));
  EXPECT_TRUE(lines[lines.size() - 3].starts_with("# recorded: {\"prefs\":{\"Level\":3"));
  EXPECT_EQ(lines[lines.size() - 2], R"({"dump": "scene"})");
  EXPECT_EQ(lines[lines.size() - 1], R"({"dump": "prefs"})");
}

TEST_F(SessionRecorderTest, ASessionLongerThanAMinuteMarksWhereItsLastMinuteBegins) {
  SessionRecorder recorder({7, kDt, "Loading", kStart});
  recorder.Begin(*world);
  // 130 frames of half a second: the last minute begins after frame 10.
  for (int frame = 1; frame <= 130; ++frame) {
    // The key is queued before its frame is stepped, so four frames come before K5 and not five.
    if (frame == 5 || frame == 20) Input().KeyDown("K" + std::to_string(frame));
    Frame(recorder);
  }
  const std::vector<std::string> lines = Lines(recorder, *world);
  // After the title, the session and the screen.
  std::vector<std::string> steps;
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].starts_with("# recorded")) steps.push_back(lines[i]);
  // The mark splits a run of frames. Four frames before K5 and six from it make 10; then 9 frames
  // lead up to K20 and 111 run from frame 20 to 130. Those 120 frames of half a second are the 60
  // s.
  const std::vector<std::string> expected{
      R"({"frames":4})", R"({"key":"K5"})",  R"({"frames":6})",  "# The last 60 s of the session begin here.",
      R"({"frames":9})", R"({"key":"K20"})", R"({"frames":111})"};
  // The two extra lines are the session and the screen, skipped below. The check also keeps the
  // copied range inside the vector; the dump steps at the end are left uncompared.
  ASSERT_GE(steps.size(), expected.size() + 2);
  EXPECT_EQ(std::vector<std::string>(steps.begin() + 2, steps.begin() + 2 + expected.size()), expected);
}

}  // namespace
}  // namespace Scenario
