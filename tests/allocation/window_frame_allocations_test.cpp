// Steady window frames of a level's scene allocate nothing: drawing it with its
// shadows, two cameras and faded objects sorted back to front reuses what the
// frames before kept. Every allocation of this program is counted by its own
// global operator new.
#include <gtest/gtest.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/canvas.h"
#include "game/game_registration.h"
#include "tests/allocation/counting_new.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

class WindowFrameAllocations : public WindowTest {
 protected:
  long Count(int frames) {
    return CountingNew::During([&] { Step(frames); });
  }
};

TEST_F(WindowFrameAllocations, SteadyFramesOfALevelsSceneWithShadowsAndFadedObjectsAllocateNothing) {
  if (IsSkipped()) return;
  RegisterGameComponents();
  Engine::QualitySettings::Current().values.shadows = Engine::ShadowQuality::All;
  world->LoadSceneNow("Level1");
  // A second camera and a few faded items: both orders are sorted each frame.
  AddMainCamera({0, 0, 0, 1});
  int faded = 0;
  for (Engine::MeshRenderer* r : world->FindAll<Engine::MeshRenderer>())
    if (faded < 4 && r->GetGameObject().name != "Player") {
      r->GetMaterial().EnableKeyword("_ALPHABLEND_ON");
      r->GetMaterial().color.a = 0.5f;
      ++faded;
    }
  world->Clock().timeScale = 0;
  // The scene alone: the interface's labels are another matter.
  for (Engine::Canvas* canvas : world->FindAll<Engine::Canvas>()) canvas->SetEnabled(false);
  Step(10);
  EXPECT_EQ(Count(10), 0);
}

}  // namespace
}  // namespace Testing
