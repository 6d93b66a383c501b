/*
 * Checks how the vertical field of view adapts to the screen's shape, first as a plain calculation
 * and then on the main camera of a loaded level while the screen turns.
 */
#include "game/player/camera_fit.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/screen.h"
#include "tests/game/game_scene_test.h"

namespace {

TEST(CameraFit, AnUprightScreenWidensTheViewUntilItSpansEnoughAcross) {
  const struct {
    const char* name;
    float width, height, expected;
  } cases[] = {{"landscape keeps the scene's view", 1920, 1080, 60},
               {"a square screen already spans 60 degrees across", 1000, 1000, 60},
               {"an upright 16:9 phone", 1080, 1920, 91.5f},
               {"a tall phone stops at the widest view", 1080, 2340, 100},
               {"no screen keeps the scene's view", 0, 0, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // For the 16:9 phone, 60 degrees across need 2 * atan(tan(30°) * 1920 / 1080), about 91.5
    // degrees upright. The taller phone would need about 102.7 and is held at the limit of 100.
    EXPECT_NEAR(CameraFit::FieldOfViewFor(60, c.width, c.height, 60, 100), c.expected, 0.1f);
  }
}

class CameraFitInALevel : public Testing::GameSceneTest {};

TEST_F(CameraFitInALevel, TheLevelsCameraFollowsTheScreensShape) {
  Engine::Screen::SetSize(1080, 1920);
  Load("Level1");
  const Engine::Camera* camera = Engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->fieldOfView, 91.5f, 0.1f);
  Engine::Screen::SetSize(1920, 1080);
  Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << "turned back to landscape, the scene's own view";
}

}  // namespace
