/*
 * Draws a white floor from a camera straight above it and judges the light by the middle pixel of
 * the frame. SetUp builds the camera and the floor but no light, so a test's first frame shows the
 * default sun. A test then changes the world, calls Step() and takes a new Frame(), in that order,
 * since a frame taken before the step holds the old picture.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// A white plane seen from above, lit by the scene's sun or by the default one.
class LightRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A skip in the base SetUp leaves only that function, so this one has to stop by itself before
    // it uses the world.
    if (IsSkipped()) return;
    Engine::GameObject* cameraObject = world->CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<Engine::Camera>();
    camera->clearFlags = Engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = {0, 0, 0, 1};
    cameraObject->GetTransform().SetLocalPosition({0, 10, 0});
    cameraObject->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({90, 0, 0}));
    world->CreateObject("Floor")->AddComponent<Engine::MeshRenderer>()->SetMesh("Plane");
  }
};

TEST_F(LightRenderTest, TheScenesSunAndAmbientColourTheSurface) {
  Step();
  const Pixel lit = At(Frame(), 640, 360);
  EXPECT_GT(lit[0], 230) << "the default sun and ambient light a white floor almost fully";
  EXPECT_GT(lit[2], 230);

  Engine::GameObject* sun = world->CreateObject("Sun");
  sun->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({90, 0, 0}));  // straight down
  auto* light = sun->AddComponent<Engine::Light>();
  light->color = {1, 0, 0, 1};
  // Half of full red on a floor that faces the sun gives 0.5 × 255 = 127.5, and the blue ambient
  // adds 0.2 × 255 = 51.
  light->intensity = 0.5f;
  light->ambientColor = {0, 0, 0.2f, 1};
  Step();
  const Pixel red = At(Frame(), 640, 360);
  EXPECT_NEAR(red[0], 128, 6);
  EXPECT_NEAR(red[1], 0, 6);
  EXPECT_NEAR(red[2], 51, 6);

  sun->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({-90, 0, 0}));  // from below
  Step();
  const Pixel shade = At(Frame(), 640, 360);
  EXPECT_NEAR(shade[0], 0, 6) << "a sun below the floor leaves only the ambient light";
  EXPECT_NEAR(shade[2], 51, 6);
}

TEST_F(LightRenderTest, ACameraDrawsOnlyTheLayersItsMaskHolds) {
  world->Find("Floor")->SetLayer(3);
  auto* camera = world->Find("Main Camera")->GetComponent<Engine::Camera>();
  struct Case {
    const char* name;
    int mask;
    bool drawn;
  };
  // -1 has every bit set, 1 << 3 is the floor's bit alone, and its complement has every bit but
  // that one.
  const Case cases[] = {
      {"every layer", -1, true}, {"layer 3 alone", 1 << 3, true}, {"all but layer 3", ~(1 << 3), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->cullingMask = c.mask;
    Step();
    // The lit floor is above 230 and the background is 0, so 100 separates drawn from not drawn
    // with room on both sides.
    EXPECT_EQ(At(Frame(), 640, 360)[0] > 100, c.drawn);
  }
}

}  // namespace
}  // namespace Testing
