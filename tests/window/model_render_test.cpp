/*
 * Draws one model on a black background and recognises its parts by colour. Show() creates the
 * object and colours its material, Step() runs the frame, and ShareInCentre() gives the fraction
 * of the frame's middle that passes a colour test. The limits are loose, so that shading and the
 * exact outline do not decide a result.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// One object in front of the camera, drawn by the model its renderer names.
class ModelRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    AddMainCamera({0, 0, 0, 1});
    world->Find("Main Camera")->GetTransform().SetLocalPosition({0, 0, -3});
  }
  // The turn is in degrees about the vertical axis. The renderer is returned so that a test can
  // still change it before the first Step().
  Engine::MeshRenderer* Show(const std::string& model, Engine::Color colour, float turn = 0) {
    Engine::GameObject* object = world->CreateObject("Shown");
    object->GetTransform().SetLocalScale({2, 2, 2});
    object->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0, turn, 0}));
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->SetModel(model);
    renderer->EditSharedMaterial([&](Engine::Material& m) { m.color = colour; });
    return renderer;
  }
  // The box is the 400×400 square around the middle of a 1280×720 frame: 640 ± 200 across and 360
  // ± 200 down.
  float ShareInCentre(const std::function<bool(Pixel)>& test) { return Share(Frame(), 440, 160, 840, 560, test); }
};

bool Yellow(Pixel p) { return p[0] > 150 && p[1] > 120 && p[2] < 90; }
bool Red(Pixel p) { return p[0] > 140 && p[1] < 90 && p[2] < 90; }
// Green has to lead the other channels, not just be bright, which keeps white out. The eater's
// unshaded skin is about 51, 204, 77: 204 is above 51 + 50 and above 77 + 30.
bool Green(Pixel p) { return p[1] > 120 && p[1] > p[0] + 50 && p[1] > p[2] + 30; }
bool White(Pixel p) { return p[0] > 190 && p[1] > 190 && p[2] > 190; }
bool Blue(Pixel p) { return p[2] > 150 && p[0] < 60 && p[1] < 60; }

TEST_F(ModelRenderTest, AModelShowsItsOwnColoursWhereTheMaterialDoesNotPaintIt) {
  Show("Models/Ball", {1, 1, 1, 1});
  Step();
  EXPECT_GT(ShareInCentre(Yellow), 0.1f) << "the beach ball's yellow stripes";
  EXPECT_GT(ShareInCentre(Red), 0.1f) << "and its red ones";
}

TEST_F(ModelRenderTest, TheEatersSkinTakesTheMaterialsColourAndItsEyesStayWhite) {
  Show("Models/Eater", {0.2f, 0.8f, 0.3f, 1}, 180);  // its face towards the camera
  Step();
  EXPECT_GT(ShareInCentre(Green), 0.3f) << "the body in the skin's colour";
  EXPECT_GT(ShareInCentre(White), 0.005f) << "the eyes keep their white";
  EXPECT_LT(ShareInCentre(Yellow), 0.01f);
}

TEST_F(ModelRenderTest, AModelThatCannotBeLoadedLeavesTheBuiltInMeshDrawn) {
  Engine::MeshRenderer* renderer = Show("Models/NoSuchModel", {0, 0, 1, 1});
  // The cube is what remains to be drawn when the model fails. Its blue comes from the material
  // Show() has already coloured.
  renderer->SetMesh("Cube");
  // Two frames, so that a message repeated on each frame would be counted twice below.
  Step(2);
  EXPECT_GT(ShareInCentre(Blue), 0.2f) << "the cube in the material's colour";
  EXPECT_EQ(log.Count("Model 'Models/NoSuchModel' not found; drawing the renderer's built-in mesh"), 1u)
      << "said once, not every frame";
}

}  // namespace
}  // namespace Testing
