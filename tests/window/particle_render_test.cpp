/*
 * Draws a still cloud of red particles and counts reddish pixels to tell whether it is visible.
 * Cloud(), Wall() and Panel() add the things that may cover one another, in colours that only the
 * cloud's can pass as red. Reddish() steps the world before it reads the frame, so its count, and
 * the draw statistics read after it, include the changes made just before the call.
 */
#include <gtest/gtest.h>

#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// Particles on a black background, the camera at the origin looking along +z.
class ParticleRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    AddMainCamera({0, 0, 0, 1});
  }
  // A still cloud of `colour` particles 6 units ahead, drawn among the scene's objects or over the interface.
  Engine::ParticleSystem* Cloud(Engine::Color colour, bool overInterface) {
    Engine::GameObject* object = world->CreateObject("Cloud");
    object->GetTransform().SetPosition({0, 0, 6});
    // Kept inactive while the fields are set, so that the effect does not start with its default
    // values.
    object->SetActive(false);
    auto* fx = object->AddComponent<Engine::ParticleSystem>();
    // Only the Emit(40) below is meant to make particles, so the number in the cloud is known.
    fx->playOnAwake = false;
    fx->startSpeedMin = fx->startSpeedMax = 0;
    fx->startSizeMin = fx->startSizeMax = 0.6f;
    // Ten seconds outlast the few frames a test runs, so particles go only when a test clears
    // them.
    fx->startLifetimeMin = fx->startLifetimeMax = 10;
    fx->shapeRadius = 1;
    fx->startColor = colour;
    fx->drawOverInterface = overInterface;
    // A fixed seed gives the same cloud on each run, which keeps the pixel counts steady.
    fx->Seed(3);
    object->SetActive(true);
    fx->Emit(40);
    return fx;
  }
  // A wall (a cube) across the view at `distance`.
  void Wall(float distance) {
    Engine::GameObject* wall = world->CreateObject("Wall");
    wall->GetTransform().SetPosition({0, 0, distance});
    // Wide enough to fill the view at the distances used here, and thin, so its faces lie close to
    // `distance`.
    wall->GetTransform().SetLocalScale({40, 40, 0.1f});
    auto* mesh = wall->AddComponent<Engine::MeshRenderer>();
    mesh->SetMesh("Cube");
    mesh->EditSharedMaterial([](Engine::Material& m) { m.color = {0.1f, 0.1f, 0.6f, 1}; });
  }
  // A grey image over the whole screen.
  void Panel() {
    Engine::GameObject* canvas = world->CreateObject("Canvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* panel = world->CreateObject("Panel", &canvas->GetTransform());
    Engine::RectTransform& rect = Engine::RectTransform::Of(*panel);
    // Anchors at opposite corners with no size added make the panel follow the full size of its
    // parent.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    panel->AddComponent<Engine::Image>()->color = {0.5f, 0.5f, 0.5f, 1};
  }
  // Turns the share of reddish pixels into a count on a grid of half the width and half the
  // height. In a 1280×720 frame that is 640 × 360 = 230400 points, so the limit of 500 is about
  // 0.2 percent of the screen.
  int Reddish() {
    Step();
    const Engine::Texture2D frame = Frame();
    return static_cast<int>(
        Share(frame, 0, 0, frame.width, frame.height, [](Pixel p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; }) *
        (frame.width / 2) * (frame.height / 2));
  }
};

TEST_F(ParticleRenderTest, LiveParticlesDrawAsBlendedQuadsInOneDrawAndGoWhenTheyDie) {
  Step();
  // The baseline is taken after a frame without the cloud, so the difference below is the cloud's
  // own cost.
  const int drawsWithout = Engine::RenderSystem::Current().Backend().LastStats().drawCalls;
  Engine::ParticleSystem* fx = Cloud({1, 0.1f, 0.1f, 1}, false);
  EXPECT_GT(Reddish(), 500) << "the cloud shows in its colour";
  EXPECT_EQ(Engine::RenderSystem::Current().Backend().LastStats().drawCalls, drawsWithout + 1)
      << "forty particles, one instanced draw";
  fx->Clear();
  EXPECT_EQ(Reddish(), 0) << "gone with the particles";
}

// They are tested against the scene's depth: a wall in front hides them, one behind does not.
TEST_F(ParticleRenderTest, AWallInFrontHidesThemAndOneBehindDoesNot) {
  struct Case {
    const char* name;
    float wall;
    bool shown;
  };
  // The cloud's centre is 6 units away with a radius of 1, so it lies well between the walls at 3
  // and 12.
  const Case cases[] = {{"wall behind", 12, true}, {"wall in front", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wall(c.wall);
    Cloud({1, 0.1f, 0.1f, 1}, false);
    EXPECT_EQ(Reddish() > 500, c.shown);
    // Both objects go before the next case, or the wall behind and the first cloud would still be
    // in the second picture.
    for (const char* name : {"Wall", "Cloud"}) world->Destroy(world->Find(name));
    Step();
  }
}

TEST_F(ParticleRenderTest, OnlyEffectsDrawnOverTheInterfaceShowOverAPanel) {
  Panel();
  Engine::ParticleSystem* under = Cloud({1, 0.1f, 0.1f, 1}, false);
  EXPECT_EQ(Reddish(), 0) << "the panel covers the scene's particles";
  // Empties the first cloud, so that red found below can come only from the second one.
  under->Clear();
  Cloud({1, 0.1f, 0.1f, 1}, true);
  EXPECT_GT(Reddish(), 500) << "confetti shows over the panel";
}

}  // namespace
}  // namespace Testing
