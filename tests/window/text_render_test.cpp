/*
 * Draws text labels on a canvas over a black background and judges them by the lit pixels in the
 * frame. Label places each one at a known pixel rectangle, so the tests can count ink inside and
 * outside it or find the ink's centre. The checks rest on where and how much is drawn rather than
 * on glyph shapes, which vary with the installed font.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

class TextRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    AddMainCamera({0, 0, 0, 1});
    canvas = world->CreateObject("Canvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
  }
  // A label of 400×100 canvas units whose lower-left corner is at (x, y) pixels.
  Engine::Text* Label(const char* name, std::string text, float x, float y, Engine::TextAnchor alignment) {
    Engine::GameObject* object = world->CreateObject(name, &canvas->GetTransform());
    // With both anchors and the pivot at the lower-left corner, the size delta is the full size
    // and the anchored position is the label's own lower-left corner. No scaler is added to the
    // canvas, so its units are pixels.
    Engine::RectTransform& rect = Engine::RectTransform::Of(*object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({400, 100});
    rect.SetAnchoredPosition({x, y});
    auto* label = object->AddComponent<Engine::Text>();
    label->text = std::move(text);
    label->fontSize = 48;
    label->alignment = alignment;
    label->color = {1, 1, 1, 1};
    return label;
  }
  // The sum of the channels lets the faint edges of strokes count too: a grey of 21 per channel
  // gives 63 and passes, 20 gives 60 and does not.
  static bool Lit(Pixel p) { return p[0] + p[1] + p[2] > 60; }

  Engine::GameObject* canvas = nullptr;
};

TEST_F(TextRenderTest, ChineseCaptionDrawsInItsRectangleAndAnEmptyLabelDrawsNothing) {
  Label("Caption", "关卡 1", 100, 500, Engine::TextAnchor::MiddleCenter);
  Label("Empty", "", 100, 100, Engine::TextAnchor::MiddleCenter);
  Step(2);
  ASSERT_FALSE(
      log.Contains("Text labels will not be drawn: no font with Chinese characters was found through "
                   "fontconfig; install the Debian package fonts-noto-cjk"))
      << "fonts-noto-cjk is installed on the test machines";
  const Engine::Texture2D frame = Frame();
  EXPECT_GT(Share(frame, 100, 500, 500, 600, Lit), 0.02f) << "the caption's strokes show";
  EXPECT_EQ(Share(frame, 0, 620, 1280, 720, Lit), 0.0f) << "nothing is drawn outside the rectangle";
  EXPECT_EQ(Share(frame, 100, 100, 500, 200, Lit), 0.0f) << "the empty label draws nothing";
}

TEST_F(TextRenderTest, AlignmentPlacesTheTextInTheRectangle) {
  struct Case {
    const char* name;
    Engine::TextAnchor alignment;
    float inkX, inkY;  // where the ink's centre lies in the 400×100 rectangle
  };
  const Case cases[] = {{"upper left", Engine::TextAnchor::UpperLeft, 40, 75},
                        {"middle centre", Engine::TextAnchor::MiddleCenter, 200, 50},
                        {"lower right", Engine::TextAnchor::LowerRight, 360, 25}};
  // The rectangles start at x = 20, 440 and 860, which leaves gaps of 20 pixels and ends at 1260,
  // inside the 1280-pixel window.
  for (size_t i = 0; i < std::size(cases); ++i) Label(cases[i].name, "Level", 20 + 420.0f * i, 300, cases[i].alignment);
  Step(2);
  const Engine::Texture2D frame = Frame();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const int x0 = 20 + 420 * static_cast<int>(i);
    // Sums of the lit pixels' positions relative to the rectangle; divided by their number they
    // give the ink's centre. Heights count from the bottom, so upper text has the larger y.
    double sx = 0, sy = 0;
    int ink = 0;
    for (int y = 300; y < 400; ++y)
      for (int x = x0; x < x0 + 400; ++x)
        if (Lit(At(frame, x, y))) sx += x - x0, sy += y - 300, ++ink;
    // Also keeps the divisions below away from zero.
    ASSERT_GT(ink, 50);
    // The accepted x ranges, -5 to 85, 155 to 245 and 315 to 405, do not overlap, so one alignment
    // cannot pass for another.
    EXPECT_NEAR(sx / ink, cases[i].inkX, 45);
    EXPECT_NEAR(sy / ink, cases[i].inkY, 20);
  }
}

}  // namespace
}  // namespace Testing
