/*
 * Drives the render system frame by frame through a test world and checks what comes out: frame
 * counts, pixels read back, screenshot files and log lines. The default headless backend produces
 * its picture when ReadFrame is called, while a screenshot is requested first and written during
 * the next Step. Another backend can replace it through SetBackend.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/render/headless_render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/screen_capture.h"
#include "engine/ui/screen.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

class RenderTest : public Testing::TestWorld {
 protected:
  Camera* MakeCamera(CameraClearFlags flags, Color background) {
    GameObject* object = world->CreateObject("Main Camera");
    object->tag = "MainCamera";
    Camera* camera = object->AddComponent<Camera>();
    camera->clearFlags = flags;
    camera->backgroundColor = background;
    return camera;
  }
  static std::array<int, 4> PixelAt(const Texture2D& t, int x, int y) {
    // Pixels are stored row by row, four bytes each. In a 64 by 48 frame, (63, 47) gives (47 * 64
    // + 63) * 4 = 12284, the last pixel of 12288 bytes.
    const size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
  }
};

TEST_F(RenderTest, HeadlessFramesAreCountedAndCostNoPixelsUntilRead) {
  RenderSystem& render = RenderSystem::Current();
  ASSERT_NE(render.Headless(), nullptr) << "headless is the default backend";
  Step(3);
  EXPECT_EQ(render.Headless()->FramesRendered(), 3);
  EXPECT_EQ(render.Backend().LastStats().drawCalls, 0);
}

TEST_F(RenderTest, HeadlessFrameIsTheScreenFilledWithTheClearColour) {
  struct Case {
    const char* name;
    bool camera;
    CameraClearFlags flags;
    std::array<int, 4> expected;
  };
  // Half intensity is 127.5 and must come out as 128. The alpha of 0.25 must not reach the frame,
  // which is opaque in each case.
  const Color background{1.0f, 0.5f, 0.0f, 0.25f};
  const Case cases[] = {
      {"solid colour", true, CameraClearFlags::SolidColor, {255, 128, 0, 255}},
      {"skybox falls back to the colour", true, CameraClearFlags::Skybox, {255, 128, 0, 255}},
      {"depth only leaves black", true, CameraClearFlags::Depth, {0, 0, 0, 255}},
      {"no camera is black", false, CameraClearFlags::SolidColor, {0, 0, 0, 255}},
  };
  Screen::SetSize(64, 48);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case keeps the previous case's camera from supplying the colour.
    Restart();
    Screen::SetSize(64, 48);
    if (c.camera) MakeCamera(c.flags, background);
    Step();
    const Texture2D frame = RenderSystem::Current().Backend().ReadFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    ASSERT_EQ(frame.pixels.size(), 64u * 48u * 4u);
    EXPECT_EQ(PixelAt(frame, 0, 0), c.expected);
    // Checking opposite corners shows that the fill spans the whole frame.
    EXPECT_EQ(PixelAt(frame, 63, 47), c.expected);
  }
}

TEST_F(RenderTest, ScreenshotIsWrittenAtTheEndOfTheFrameAsAReadablePng) {
  Screen::SetSize(32, 20);
  MakeCamera(CameraClearFlags::SolidColor, {0, 0, 1, 1});
  const std::filesystem::path file = data.Path() / "shot.png";
  ScreenCapture::CaptureScreenshot(file);
  EXPECT_FALSE(std::filesystem::exists(file)) << "nothing is written before the frame is drawn";
  Step();
  ASSERT_TRUE(std::filesystem::exists(file));
  const auto bytes = ReadFileBytes(file);
  ASSERT_TRUE(bytes);
  const auto decoded = Texture2D::Decode(*bytes);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 32);
  EXPECT_EQ(decoded->height, 20);
  // The picture is one flat colour, so this checks the channel order through encoding and
  // decoding, not the orientation.
  EXPECT_EQ(PixelAt(*decoded, 5, 5), (std::array<int, 4>{0, 0, 255, 255}));

  // With the file gone, a request that was still pending would create it again in the next frame.
  std::filesystem::remove(file);
  Step();
  EXPECT_FALSE(std::filesystem::exists(file)) << "a request is written once";
}

TEST_F(RenderTest, UnwritableScreenshotPathIsAnErrorNotACrash) {
  // The parent folder is missing, so the file cannot be opened for writing.
  const std::filesystem::path file = data.Path() / "no such folder" / "shot.png";
  ScreenCapture::CaptureScreenshot(file);
  Step();
  EXPECT_TRUE(log.Contains("Screen capture: cannot write " + file.string()));
}

// A backend the app attaches stands in for the headless one and gets every frame.
class CountingBackend : public RenderBackend {
 public:
  // The count lives with the test because ownership of the backend moves to the render system. The
  // int must outlive its use here.
  explicit CountingBackend(int& frames) : frames(frames) {}
  void Render(World&) override { ++frames; }
  // An empty texture stands for a backend with nothing to read, which leads WriteCapture to its
  // "no frame" error.
  Texture2D ReadFrame() override { return {}; }

 private:
  int& frames;
};

TEST_F(RenderTest, AttachedBackendDrawsEveryFrameAndAnEmptyFrameIsReported) {
  int frames = 0;
  RenderSystem::Current().SetBackend(std::make_unique<CountingBackend>(frames));
  EXPECT_EQ(RenderSystem::Current().Headless(), nullptr);
  Step(2);
  EXPECT_EQ(frames, 2);
  const std::filesystem::path file = data.Path() / "empty.png";
  EXPECT_FALSE(RenderSystem::Current().WriteCapture(file));
  EXPECT_TRUE(log.Contains("Screen capture: there is no frame to write to " + file.string()));
  EXPECT_FALSE(std::filesystem::exists(data.Path() / "empty.png"));
}

}  // namespace
}  // namespace Engine
