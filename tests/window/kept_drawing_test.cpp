// The window keeps what it drew and, between full reads of the scene, redoes
// only what it was told changed. The risk is a stale picture: every kind of
// change must show in the next frame exactly as a full read would draw it.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/scene_changes.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// A few shapes on a floor, seen from above and to the side, shadows on.
class KeptDrawingTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    Engine::QualitySettings::Current().values.shadows = Engine::ShadowQuality::All;
    AddMainCamera({0.1f, 0.1f, 0.1f, 1});
    Engine::Transform& eye = world->Find("Main Camera")->GetTransform();
    eye.SetLocalPosition({0, 8, -8});
    eye.SetLocalRotation(Engine::Quaternion::Euler({45, 0, 0}));
    camera = world->Find("Main Camera")->GetComponent<Engine::Camera>();
    camera->cullingMask = ~(1 << 3);
    Engine::GameObject* floor = world->CreateObject("Floor");
    floor->GetTransform().SetLocalScale({20, 1, 20});
    floor->AddComponent<Engine::MeshRenderer>()->SetMesh("Plane");
  }

  // A fresh holder with three shapes; the middle one is the one each case changes.
  void Build() {
    // A case may have destroyed it already.
    if (Engine::GameObject* old = previous.Get()) world->Destroy(old);
    holder = world->CreateObject("Holder");
    previous = holder;
    holder->GetTransform().SetLocalPosition({0, 0, 0.5f});
    const char* meshes[] = {"Cube", "Sphere", "Cylinder"};
    for (int i = 0; i < 3; ++i) {
      Engine::GameObject* shape = world->CreateObject("Shape", &holder->GetTransform());
      shape->GetTransform().SetLocalPosition({static_cast<float>(i - 1) * 2.5f, 0.5f, 0});
      auto* renderer = shape->AddComponent<Engine::MeshRenderer>();
      renderer->SetMesh(meshes[i]);
      renderer->EditSharedMaterial([&](Engine::Material& m) { m.color = {0.8f, 0.3f + 0.2f * i, 0.2f, 1}; });
      if (i == 1) {
        item = shape;
        target = renderer;
      }
    }
  }

  Engine::Camera* camera = nullptr;
  Engine::GameObject* holder = nullptr;
  Engine::Ref<Engine::GameObject> previous;
  Engine::GameObject* item = nullptr;
  Engine::MeshRenderer* target = nullptr;
};

TEST_F(KeptDrawingTest, EveryChangeShowsInTheNextFrameAsAFullReadDrawsIt) {
  struct Case {
    const char* name;
    std::function<void()> before;  // done a few frames ahead, then left alone
    std::function<void()> change;
  };
  const auto none = [] {};
  const Case cases[] = {
      {"mesh", none, [this] { target->SetMesh("Cube"); }},
      {"model", none, [this] { target->SetModel("Models/Ball"); }},
      {"shared material", none,
       [this] {
         Engine::Material blue;
         blue.color = {0.1f, 0.2f, 0.9f, 1};
         target->SetSharedMaterial(blue);
       }},
      {"shared material edited", none,
       [this] { target->EditSharedMaterial([](Engine::Material& m) { m.color.g = 1; }); }},
      {"own material made", none,
       [this] {
         target->GetMaterial().color = {1, 1, 1, 1};
       }},
      // No word reaches drawing here: the own material is edited in place frames after it was made.
      {"own material edited later", [this] { target->GetMaterial(); },
       [this] {
         target->GetMaterial().color = {0, 1, 1, 1};
       }},
      {"faded", none,
       [this] {
         target->GetMaterial().EnableKeyword("_ALPHABLEND_ON");
         target->GetMaterial().color.a = 0.4f;
       }},
      {"shadows", none, [this] { target->SetCastShadows(false); }},
      {"renderer disabled", none, [this] { target->SetEnabled(false); }},
      {"renderer enabled", [this] { target->SetEnabled(false); }, [this] { target->SetEnabled(true); }},
      {"parent deactivated", none, [this] { holder->SetActive(false); }},
      {"object reactivated", [this] { item->SetActive(false); }, [this] { item->SetActive(true); }},
      {"layer the camera does not see", none, [this] { item->SetLayer(3); }},
      {"layer the camera sees", [this] { item->SetLayer(3); }, [this] { item->SetLayer(0); }},
      {"object destroyed", none, [this] { world->Destroy(item); }},
      {"renderer destroyed", none, [this] { world->Destroy(target); }},
      {"parent destroyed", none, [this] { world->Destroy(holder); }},
      {"moved", none,
       [this] {
         item->GetTransform().SetLocalPosition({0, 1.5f, -1});
       }},
      {"parent moved", none,
       [this] {
         holder->GetTransform().SetLocalPosition({1, 0, 1});
       }},
      {"turned and scaled", none,
       [this] {
         item->GetTransform().SetLocalRotation(Engine::Quaternion::Euler({0, 45, 30}));
         item->GetTransform().SetLocalScale({1.5f, 0.5f, 1.5f});
       }},
      {"re-parented", none, [this] { item->GetTransform().SetParent(nullptr, false); }},
      {"renderer added", none,
       [this] {
         Engine::GameObject* extra = world->CreateObject("Extra", &holder->GetTransform());
         extra->GetTransform().SetLocalPosition({0, 2, 1});
         extra->AddComponent<Engine::MeshRenderer>()->SetMesh("Capsule");
       }},
  };
  if (IsSkipped()) return;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    Step(2);
    c.before();
    Step(2);
    const Engine::Texture2D steady = Frame();
    c.change();
    Step();
    const Engine::Texture2D kept = Frame();
    world->System<Engine::SceneChanges>().Restructured();
    Step();
    const Engine::Texture2D read = Frame();
    EXPECT_GT(Differing(steady, kept, 0, 0, kWidth, kHeight), 0) << "the change shows";
    EXPECT_EQ(Differing(kept, read, 0, 0, kWidth, kHeight), 0) << "as a full read draws it";
  }
}

}  // namespace
}  // namespace Testing
