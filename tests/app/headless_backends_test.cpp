#include "app/boot/headless_backends.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "app/boot/local_backend.h"
#include "engine/net/web_request.h"
#include "engine/net/web_requests.h"
#include "tests/support/test_world.h"

namespace Boot {
namespace {

class HeadlessBackendsTest : public Testing::TestWorld {
 protected:
  // Frames stepped as the headless boot steps them until the request is done.
  int FramesUntilDone(const Engine::WebRequest& request, int maxFrames = 600) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      backends.BeginFrame(*world);
      Step();
      if (request->isDone) return frame;
    }
    return -1;
  }
  HeadlessBackends backends;
};

// A busy machine (or a slow network) makes the stand-in's reply late in wall-clock
// time; the reply still comes in the same frame, so the same seed plays the same game.
TEST_F(HeadlessBackendsTest, AReplyComesInTheSameFrameHoweverLateItIsInWallClockTime) {
  struct Case {
    const char* name;
    int delayMs;
  };
  int expectedFrames = -1;
  for (const Case& c : {Case{"prompt", 0}, Case{"slow", 120}}) {
    SCOPED_TRACE(c.name);
    Testing::TempDir folder;
    LocalBackend local(folder.Path(), "test-app", "test-key", std::chrono::milliseconds(c.delayMs));
    Engine::WebRequest request = Engine::WebRequest::Get(local.Url() + "/tool/time");
    request.Send();
    const int frames = FramesUntilDone(request);
    ASSERT_GT(frames, 0);
    EXPECT_EQ(request->responseCode, 200);
    if (expectedFrames < 0) expectedFrames = frames;
    EXPECT_EQ(frames, expectedFrames);
  }
}

}  // namespace
}  // namespace Boot
