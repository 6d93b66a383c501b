#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/anim/particle_system.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/eating/objects_detector.h"
#include "game/eating/swallow_feedback.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// Within `tolerance` (summed over the channels) of a colour.
bool Near(Pixel p, const Engine::Color& c, int tolerance) {
  return std::abs(p[0] - static_cast<int>(c.r * 255)) + std::abs(p[1] - static_cast<int>(c.g * 255)) +
             std::abs(p[2] - static_cast<int>(c.b * 255)) <=
         tolerance;
}

// What a swallow in the first level leaves on the screen, found by hiding one
// part of it at a time while time stands still.
class SwallowRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    PlayLevel1();
  }
  // A small magenta box, a colour the level does not use, placed on the eater so it is swallowed.
  void FeedTheEater() {
    Engine::GameObject* eater = world->Find("Player");
    ASSERT_NE(eater, nullptr);
    Engine::GameObject* item = world->CreateObject("Treat");
    item->GetTransform().SetPosition(eater->GetTransform().Position());
    item->GetTransform().SetLocalScale({0.3f, 0.3f, 0.3f});
    Engine::GameObject* body = world->CreateObject("Body", &item->GetTransform());
    auto* mesh = body->AddComponent<Engine::MeshRenderer>();
    mesh->SetMesh("Cube");
    mesh->EditSharedMaterial([](Engine::Material& m) { m.color = kTreat; });
    body->AddComponent<Engine::BoxCollider>()->isTrigger = true;
  }
  Engine::Texture2D FrameAfter(const std::function<void()>& change) {
    change();
    Step();
    return Frame();
  }
  // The points labels the swallow shows, active or not.
  void ShowPoints(bool show) {
    world->ForEachRoot([&](Engine::GameObject* root) {
      if (root->name == "Points") root->SetActive(show);
      return false;
    });
  }
  // The burst's colour: the item's, lifted a little towards white.
  static constexpr Engine::Color kTreat{0.85f, 0.1f, 0.75f, 1};
  static constexpr Engine::Color kBurst{0.88f, 0.28f, 0.8f, 1};
};

TEST_F(SwallowRenderTest, ASwallowLeavesParticlesOfTheItemsColourAndPointsForAWhile) {
  const Engine::Texture2D before = Frame();
  FeedTheEater();
  Step(12);
  ObjectsDetector* detector = world->FindFirst<ObjectsDetector>();
  ASSERT_NE(detector, nullptr);
  ASSERT_GT(detector->itemsCount, 0) << "the box was swallowed";
  auto* feedback = detector->GetGameObject().GetComponent<SwallowFeedback>();
  ASSERT_TRUE(feedback && feedback->Burst());
  Engine::ParticleSystem& burst = *feedback->Burst();

  world->Clock().timeScale = 0;
  const Engine::Texture2D swallow = FrameAfter([] {});
  KeepFrame(swallow, "swallow.png");
  const int w = swallow.width, h = swallow.height;
  int treatColoured = 0, anywhereBefore = 0;
  const Engine::Texture2D noBurst = FrameAfter([&] { burst.GetGameObject().SetActive(false); });
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Pixel a = At(swallow, x, y), b = At(noBurst, x, y);
      if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 24 && Near(a, kBurst, 90))
        ++treatColoured;
      anywhereBefore += Near(At(before, x, y), kBurst, 60);
    }
  EXPECT_GT(treatColoured, 150) << "the burst's particles show in the item's colour";
  EXPECT_LT(anywhereBefore, 50) << "a colour the level itself hardly shows";
  EXPECT_LT(treatColoured, w * h / 20) << "a small burst, not a screen-wide smear";

  const Engine::Texture2D noPoints = FrameAfter([&] { ShowPoints(false); });
  EXPECT_GT(Differing(noBurst, noPoints, 0, 0, w, h), 150) << "the \"+N\" shows";

  // Hiding cleared the burst: a second swallow, and time runs on. A second
  // later burst and points are gone.
  burst.GetGameObject().SetActive(true);
  world->Clock().timeScale = 1;
  FeedTheEater();
  Step(4);
  ASSERT_GT(burst.LiveCount(), 0);
  Step(60);
  EXPECT_EQ(burst.LiveCount(), 0);
  world->Clock().timeScale = 0;
  const Engine::Texture2D later = FrameAfter([] {});
  KeepFrame(later, "swallow_later.png");
  EXPECT_EQ(Differing(later, FrameAfter([&] { burst.GetGameObject().SetActive(false); }), 0, 0, w, h), 0);
  EXPECT_EQ(Differing(later, FrameAfter([&] { ShowPoints(false); }), 0, 0, w, h), 0) << "the \"+N\" has faded";
}

}  // namespace
}  // namespace Testing
