#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "tests/window/window_fixture.h"

namespace Testing {
namespace {

// The UI kit's button drawn on a plain canvas over a dark clear colour.
class UiKitRenderTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    AddMainCamera({0.05f, 0.05f, 0.05f, 1});
    Engine::GameObject* canvas = world->CreateObject("Canvas");
    Engine::RectTransform::Of(*canvas);
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* object = world->CreateObject("Button", &canvas->GetTransform());
    rect = &Engine::RectTransform::Of(*object);
    // Anchored at the screen's bottom left, so its corner is at a known pixel.
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({0, 0});
    rect->SetPivot({0, 0});
    rect->SetAnchoredPosition({kLeft, kBottom});
    image = object->AddComponent<Engine::Image>();
    image->sprite = Engine::Sprite::Load("Sprites/UI/Button");
    image->color = {0.1f, 0.4f, 0.85f, 1};
  }
  // The pixels of the button's four corner squares, each as far in as its border reaches.
  std::vector<Pixel> Corners(const Engine::Texture2D& frame, float w, float h) const {
    const Engine::Vector4 b = image->sprite->border;
    std::vector<Pixel> pixels;
    auto square = [&](float x0, float y0, float size) {
      for (int y = 0; y < static_cast<int>(size); ++y)
        for (int x = 0; x < static_cast<int>(size); ++x)
          pixels.push_back(At(frame, static_cast<int>(x0) + x, static_cast<int>(y0) + y));
    };
    square(kLeft, kBottom, b.x);
    square(kLeft + w - b.z, kBottom, b.z);
    square(kLeft, kBottom + h - b.w, b.x);
    square(kLeft + w - b.z, kBottom + h - b.w, b.z);
    return pixels;
  }
  static int Mismatches(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
      if (std::abs(a[i][0] - b[i][0]) + std::abs(a[i][1] - b[i][1]) + std::abs(a[i][2] - b[i][2]) > 12) ++count;
    return count;
  }

  static constexpr float kLeft = 100, kBottom = 100;
  Engine::RectTransform* rect = nullptr;
  Engine::Image* image = nullptr;
};

TEST_F(UiKitRenderTest, ASlicedButtonKeepsItsCornersAtAnySize) {
  ASSERT_TRUE(image->sprite) << "the build generates the kit's button";
  ASSERT_GT(image->sprite->border.x, 0) << "with a border to slice by";
  image->type = Engine::ImageType::Sliced;
  rect->SetSizeDelta({96, 96});
  Step();
  const std::vector<Pixel> native = Corners(Frame(), 96, 96);
  struct Case {
    const char* name;
    float w, h;
  };
  const Case cases[] = {{"wide", 520, 110}, {"tall", 120, 300}, {"large", 700, 400}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rect->SetSizeDelta({c.w, c.h});
    Step();
    const Engine::Texture2D frame = Frame();
    EXPECT_EQ(Mismatches(native, Corners(frame, c.w, c.h)), 0) << "the corners are the sprite's own pixels";
    // The middle is the tinted face, stretched.
    const Pixel middle = At(frame, static_cast<int>(kLeft + c.w / 2), static_cast<int>(kBottom + c.h / 2));
    EXPECT_GT(middle[2], 180);
    EXPECT_LT(middle[0], 60);
  }
  // Drawn simply, a stretched button's corners stretch with it: the check above would see it.
  image->type = Engine::ImageType::Simple;
  rect->SetSizeDelta({520, 110});
  Step();
  EXPECT_GT(Mismatches(native, Corners(Frame(), 520, 110)), 100);
}

TEST_F(UiKitRenderTest, ATiledImageRepeatsTheSpriteAtItsOwnSize) {
  image->sprite = Engine::Sprite::Load("Sprites/UI/IconTick");
  ASSERT_TRUE(image->sprite);
  image->type = Engine::ImageType::Tiled;
  image->color = {1, 1, 1, 1};
  const float tile = image->sprite->size.x;
  rect->SetSizeDelta({tile * 3, tile * 2});
  Step();
  const Engine::Texture2D frame = Frame();
  // Each tile shows the same picture: compare every tile with the first.
  for (int ty = 0; ty < 2; ++ty)
    for (int tx = 0; tx < 3; ++tx) {
      SCOPED_TRACE(std::to_string(tx) + "," + std::to_string(ty));
      int differing = 0, lit = 0;
      for (int y = 0; y < static_cast<int>(tile); y += 2)
        for (int x = 0; x < static_cast<int>(tile); x += 2) {
          const Pixel first = At(frame, static_cast<int>(kLeft) + x, static_cast<int>(kBottom) + y);
          const Pixel here =
              At(frame, static_cast<int>(kLeft + tx * tile) + x, static_cast<int>(kBottom + ty * tile) + y);
          if (std::abs(first[0] - here[0]) > 12) ++differing;
          if (here[0] > 200) ++lit;
        }
      EXPECT_EQ(differing, 0);
      EXPECT_GT(lit, 100) << "the tick shows in every tile";
    }
}

// A progress bar on the kit's rounded panel grows with both ends rounded: the
// share is drawn sliced, not cut out of the stretched sprite.
TEST_F(UiKitRenderTest, AFilledBarOnABorderedSpriteKeepsItsRoundedEnds) {
  image->sprite = Engine::Sprite::Load("Sprites/UI/Panel");
  ASSERT_TRUE(image->sprite);
  image->type = Engine::ImageType::Filled;
  image->color = {1, 0.8f, 0.1f, 1};
  constexpr float kW = 600, kH = 48;
  rect->SetSizeDelta({kW, kH});
  struct Case {
    const char* name;
    float fill;
  };
  const Case cases[] = {{"a quarter", 0.25f}, {"half", 0.5f}, {"full", 1.0f}};
  const auto lit = [](Pixel p) { return p[0] > 150; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetFillAmount(c.fill);
    Step();
    const Engine::Texture2D frame = Frame();
    const int end = static_cast<int>(kLeft + kW * c.fill), top = static_cast<int>(kBottom + kH);
    EXPECT_GT(Share(frame, end - 20, static_cast<int>(kBottom) + 16, end - 10, top - 16, lit), 0.9f)
        << "the bar's body reaches its share";
    EXPECT_LT(Share(frame, end - 3, top - 3, end, top, lit), 0.3f) << "its right end is rounded";
    EXPECT_LT(Share(frame, end + 4, static_cast<int>(kBottom), end + 40, top, lit), 0.05f) << "nothing beyond it";
  }
}

// White captions over a light sky get a dark rim that keeps them readable; on
// an opaque card of their own they are drawn as they are.
TEST_F(UiKitRenderTest, ACaptionOverTheSceneGetsARimAndOneOnACardDoesNot) {
  world->Find("Main Camera")->GetComponent<Engine::Camera>()->backgroundColor = {0.78f, 0.88f, 1, 1};
  image->color = {1, 1, 1, 1};
  image->sprite = nullptr;
  rect->SetSizeDelta({400, 160});
  Engine::GameObject* caption = world->CreateObject("Caption", &image->GetGameObject().GetTransform());
  Engine::RectTransform& r = Engine::RectTransform::Of(*caption);
  r.SetSizeDelta({400, 160});
  auto* label = caption->AddComponent<Engine::Text>();
  label->text = "1800";
  label->fontSize = 72;
  label->alignment = Engine::TextAnchor::MiddleCenter;
  struct Case {
    const char* name;
    bool onCard;
    bool rimmed;
  };
  const Case cases[] = {{"over the scene", false, true}, {"on an opaque card", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image->SetEnabled(c.onCard);
    Step();
    const float dark = Share(Frame(), static_cast<int>(kLeft), static_cast<int>(kBottom), static_cast<int>(kLeft) + 400,
                             static_cast<int>(kBottom) + 160, [](Pixel p) { return p[0] + p[1] + p[2] < 300; });
    EXPECT_EQ(dark > 0.005f, c.rimmed) << dark;
  }
}

}  // namespace
}  // namespace Testing
