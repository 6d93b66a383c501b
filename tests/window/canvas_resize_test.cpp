/*
 * Resizes a real window through three shapes and checks that canvases set up by CanvasFix scale to
 * suit each one. One canvas is made before the resizes and kept throughout; another is made afresh
 * after each resize, so the test sees both a fix applied at the new size and one applied earlier.
 * Expected works out the scale independently of the engine, and each frame step lets the new size
 * reach the screen and the canvases before they are read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "framework/core/framework_config.h"
#include "framework/ui/canvas_fix.h"
#include "framework/ui/dialog_fix.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

using ZembraFramework::FrameworkConfig;

class CanvasResizeTest : public WindowTest {
 protected:
  // A canvas configured by CanvasFix as it is created, with a dialog under it.
  Engine::GameObject* FixedCanvas() {
    Engine::GameObject* canvas = world->CreateObject("DialogCanvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<ZembraFramework::CanvasFix>();
    // The dialog is the canvas's sole child, which lets the test fetch it as child 0.
    Engine::GameObject* dialog = world->CreateObject("Dialog", &canvas->GetTransform());
    Engine::RectTransform::Of(*dialog);
    dialog->AddComponent<ZembraFramework::DialogFix>();
    return canvas;
  }
  // What the scaler must give: follow the width on screens of ratio 1.7 or more, else the height.
  static float Expected(int w, int h) {
    // Longer side over shorter, so orientation does not matter: 1280×720 and 720×1280 both give
    // 1.78 and follow the width, while 1024×768 gives 1.33 and follows the height.
    const float ratio = static_cast<float>(std::max(w, h)) / static_cast<float>(std::min(w, h));
    const float match = ratio < 1.7f ? 1.0f : 0.0f;
    const float wr = std::log2(w / FrameworkConfig::ReferenceResolution.x);
    const float hr = std::log2(h / FrameworkConfig::ReferenceResolution.y);
    // Blending the logarithms and raising 2 to the result turns match 0 into exactly w / reference
    // width and match 1 into h / reference height.
    return std::pow(2.0f, wr + (hr - wr) * match);
  }
};

TEST_F(CanvasResizeTest, ResizingTheWindowRescalesTheCanvasAsTheFixSays) {
  struct Case {
    const char* name;
    int width, height;
  };
  const Case cases[] = {{"wide phone", 1280, 720}, {"tablet", 1024, 768}, {"tall phone", 720, 1280}};
  Engine::GameObject* first = FixedCanvas();
  Step();
  // Read before the first resize, so the loop can show that later sizes leave it alone.
  const float firstMatch = first->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->Resize(c.width, c.height);
    Step();
    ASSERT_EQ(Engine::Screen::Width(), c.width) << "the window's size reaches the screen";
    ASSERT_EQ(Engine::Screen::Height(), c.height);
    Engine::GameObject* canvas = FixedCanvas();
    Step();
    EXPECT_NEAR(canvas->GetComponent<Engine::Canvas>()->ScaleFactor(), Expected(c.width, c.height), 1e-4f);
    // The rectangle is in canvas units; times the scale it is in window pixels.
    EXPECT_NEAR(Engine::RectTransform::Of(*canvas).Width() * canvas->GetComponent<Engine::Canvas>()->ScaleFactor(),
                static_cast<float>(c.width), 0.5f)
        << "the canvas covers the window";
    // A canvas fixed earlier keeps its match and follows the new size with it.
    const float wr = std::log2(c.width / FrameworkConfig::ReferenceResolution.x);
    const float hr = std::log2(c.height / FrameworkConfig::ReferenceResolution.y);
    EXPECT_NEAR(first->GetComponent<Engine::Canvas>()->ScaleFactor(), std::pow(2.0f, wr + (hr - wr) * firstMatch),
                1e-4f);
    const Engine::GameObject* dialog = &canvas->GetTransform().GetChild(0)->GetGameObject();
    EXPECT_FLOAT_EQ(dialog->GetTransform().LocalScale().x, ZembraFramework::DialogFix::GetScale())
        << "dialogs scale by the reference resolution, whatever the window";
    world->Destroy(canvas);
  }
}

}  // namespace
}  // namespace Testing
