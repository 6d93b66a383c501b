/*
 * Tests UI layout and what is drawn in it: rects from anchors, pivots and size deltas, canvas
 * scaling, text widths, image fills, and sprite and atlas loading. Elements are built under a
 * canvas on a screen of known size, so the expected numbers can be worked out by hand. Most checks
 * read a value straight after setting it; the eased fill needs world steps, as it runs on the
 * world's clock. Asset tests first write small files into the test's asset folder, then load them
 * by path without the extension.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/sprite_atlas.h"
#include "engine/ui/text.h"
#include "engine/ui/text_metrics.h"
#include "tests/support/test_world.h"

namespace Engine {
namespace {

// Fixes the screen size before any canvas exists, since the canvas takes its size from it.
// Elements start with the default anchors and pivot, in the centre.
class UiLayout : public Testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Screen::SetSize(1920, 1080);
  }
  GameObject* MakeCanvas() {
    GameObject* o = world->CreateObject("Canvas");
    o->AddComponent<Canvas>();
    return o;
  }
  RectTransform& Element(GameObject* parent, const char* name) {
    return RectTransform::Of(*world->CreateObject(name, &parent->GetTransform()));
  }
};

TEST_F(UiLayout, AScreenSpaceCanvasPlacesElementsInScreenPixels) {
  GameObject* canvas = MakeCanvas();
  RectTransform& corner = Element(canvas, "corner");
  corner.SetAnchorMin({0, 0});
  corner.SetAnchorMax({0, 0});
  corner.SetSizeDelta({200, 100});
  // Measured from the canvas's lower left corner to the element's centre pivot, so the rect starts
  // at 150 - 200 / 2 = 50 and 60 - 100 / 2 = 10.
  corner.SetAnchoredPosition({150, 60});
  const Rect r = corner.WorldRect();
  EXPECT_FLOAT_EQ(r.x, 50);
  EXPECT_FLOAT_EQ(r.y, 10);
  EXPECT_FLOAT_EQ(r.width, 200);
  EXPECT_FLOAT_EQ(r.height, 100);

  // A joystick base follows the pointer: world position is the screen pixel.
  corner.SetPosition({700, 300, 0});
  EXPECT_FLOAT_EQ(corner.WorldRect().Center().x, 700);
  EXPECT_FLOAT_EQ(corner.WorldRect().Center().y, 300);
}

TEST_F(UiLayout, StretchedAnchorsFollowTheParentSize) {
  GameObject* canvas = MakeCanvas();
  RectTransform& panel = Element(canvas, "panel");
  panel.SetSizeDelta({400, 300});
  RectTransform& fill = Element(&panel.GetGameObject(), "fill");
  fill.SetAnchorMin({0, 0});
  fill.SetAnchorMax({1, 1});
  // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380, and 600 -
  // 20 = 580 once the panel grows.
  fill.SetSizeDelta({-20, 0});
  EXPECT_FLOAT_EQ(fill.Width(), 380);
  EXPECT_FLOAT_EQ(fill.Height(), 300);
  panel.SetSizeDelta({600, 300});
  EXPECT_FLOAT_EQ(fill.Width(), 580);
  // Sets the resulting width, not the delta. The parent is 600 wide, so the delta has to become
  // 100 - 600 = -500.
  fill.SetWidth(100);
  EXPECT_FLOAT_EQ(fill.Width(), 100);
  EXPECT_FLOAT_EQ(fill.sizeDelta.x, -500);
}

TEST_F(UiLayout, TopAnchoredContentGrowsDownFromTheParentTop) {
  GameObject* canvas = MakeCanvas();
  RectTransform& viewport = Element(canvas, "viewport");
  viewport.SetSizeDelta({300, 1000});
  RectTransform& content = Element(&viewport.GetGameObject(), "content");
  content.SetAnchorMin({0, 1});
  content.SetAnchorMax({1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 5000});
  // Local position is measured from the viewport's centre pivot. Its top edge, where the anchors
  // are, lies 1000 / 2 = 500 above that, and the anchored position is added to it.
  EXPECT_FLOAT_EQ(content.GetTransform().LocalPosition().y, 500);
  content.SetAnchoredPosition({0, 200});
  EXPECT_FLOAT_EQ(content.GetTransform().LocalPosition().y, 700);
  // The way back: writing the local position must update the anchored one, 400 - 500 = -100.
  content.SetLocalPosition({0, 400, 0});
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, -100);
}

TEST_F(UiLayout, TheScalerBlendsWidthAndHeightInLogSpace) {
  struct Case {
    const char* name;
    int w, h;
    float match;
    float factor;
  };
  // At 3840 by 1080 the width ratio is 2 and the height ratio is 1. Halfway in log space gives the
  // square root of 2, about 1.414, where a plain average would give 1.5.
  const Case cases[] = {{"same as reference", 1920, 1080, 0, 1},
                        {"twice as wide, match width", 3840, 1080, 0, 2},
                        {"twice as wide, match height", 3840, 1080, 1, 1},
                        {"twice as wide, halfway", 3840, 1080, 0.5f, 1.41421356f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Screen::SetSize(c.w, c.h);
    GameObject* canvas = MakeCanvas();
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = c.match;
    // Called directly so that the factor can be read at once, without stepping a frame.
    scaler->Apply();
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.factor, 1e-4);
    // The canvas is measured in its own units, so its width times the factor must give the screen
    // width back: about 2715 * 1.414 = 3840. The tolerance is wider here because the error grows
    // with the width.
    EXPECT_NEAR(RectTransform::Of(*canvas).Width() * c.factor, c.w, 1e-2);
  }
}

TEST_F(UiLayout, PreferredWidthIsFixedPerCharacterClassAndFontSize) {
  struct Case {
    const char* name;
    std::string text;
    int size;
    float width;
  };
  // Narrow characters take half the font size and wide ones all of it: 5 * 10 = 50 for "Hello" and
  // 4 * 30 = 120 for the CJK text. Of several lines the longest counts, 4 * 5 = 20. In the broken
  // text each of the two bytes counts as one narrow character, 2 * 5 = 10.
  const Case cases[] = {{"ascii", "Hello", 20, 50},
                        {"cjk", "实名认证", 30, 120},
                        {"widest line counts", "ab\nabcd", 10, 20},
                        {"empty", "", 40, 0},
                        {"broken utf-8 counts as narrow", std::string("\xE5\xAE", 2), 10, 10}};
  GameObject* o = world->CreateObject("label", &MakeCanvas()->GetTransform());
  auto* label = o->AddComponent<Text>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label->text = c.text;
    label->fontSize = c.size;
    EXPECT_FLOAT_EQ(label->PreferredWidth(), c.width);
  }
  auto* rich = world->CreateObject("rich")->AddComponent<RichText>();
  // The tags take no width, but the lone "<" in "1<2" opens no tag and must be counted as text.
  rich->text = "<b>Hi</b> <color=#ff0000>you</color> 1<2";
  rich->fontSize = 10;
  EXPECT_FLOAT_EQ(rich->PreferredWidth(), TextMetrics::Width("Hi you 1<2", 10));
}

// A bar given an ease shows each change growing in over that time, in scaled
// time, while its fill amount is the new value at once.
TEST_F(UiLayout, AnEasedFillShowsItsChangeOverTimeAndHoldsWhilePaused) {
  auto* image = world->CreateObject("bar", &MakeCanvas()->GetTransform())->AddComponent<Image>();
  image->type = ImageType::Filled;
  // Set before the ease is given, so the shown amount starts at exactly 0.
  image->SetFillAmount(0);
  image->fillEaseSeconds = 0.5f;
  Step();
  image->SetFillAmount(0.8f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
  EXPECT_FLOAT_EQ(image->ShownFillAmount(), 0) << "shown from where it was";
  struct Case {
    const char* name;
    int frames;
    float low, high;
  };
  // The cases run on from each other: 8, 28 and 38 frames in all, where the ease lasts 30 at 60
  // frames a second. After 8 frames a steady rate would show about 0.21, so the lower bound of
  // 0.45 requires a fast start that slows down.
  const Case cases[] = {{"a quarter of the way in time: more than a quarter filled", 8, 0.45f, 0.7f},
                        {"nearly there", 20, 0.78f, 0.8f},
                        {"arrived", 10, 0.8f, 0.8f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Step(c.frames);
    EXPECT_GE(image->ShownFillAmount(), c.low - 1e-5f);
    EXPECT_LE(image->ShownFillAmount(), c.high + 1e-5f);
  }
  image->SetFillAmount(0.2f);
  // Stops scaled time while frames still run, so 60 steps must not move the bar towards its new
  // value of 0.2.
  world->Clock().timeScale = 0;
  Step(60);
  EXPECT_FLOAT_EQ(image->ShownFillAmount(), 0.8f) << "a paused game holds the bar";
  world->Clock().timeScale = 1;
  image->fillEaseSeconds = 0;
  // Comes while the change to 0.2 is still unfinished. Without an ease the new value must replace
  // it, not wait for it.
  image->SetFillAmount(0.4f);
  EXPECT_FLOAT_EQ(image->ShownFillAmount(), 0.4f) << "without an ease, at once";
}

TEST_F(UiLayout, ImagesClampTheirFillAndTakeTheSpriteSize) {
  assets.Write("Sprites/Coin.sprite", R"({"size": [64, 48], "texture": "Textures/Coins"})");
  auto* image = world->CreateObject("image", &MakeCanvas()->GetTransform())->AddComponent<Image>();
  // Below the range, inside it and above it: the stored amounts are 0, 0.25 and 1.
  for (float f : {-0.5f, 0.25f, 3.0f}) {
    image->SetFillAmount(f);
    EXPECT_FLOAT_EQ(image->FillAmount(), std::clamp(f, 0.0f, 1.0f));
  }
  image->sprite = Sprite::Load("Sprites/Coin");
  ASSERT_TRUE(image->sprite);
  EXPECT_EQ(image->sprite->name, "Coin");
  image->SetNativeSize();
  EXPECT_FLOAT_EQ(RectTransform::Of(image->GetGameObject()).Width(), 64);
  EXPECT_FLOAT_EQ(RectTransform::Of(image->GetGameObject()).Height(), 48);
  // A sprite loaded again is another of the same: changing one leaves the next load as the file says.
  image->sprite->size = {1, 1};
  auto again = Sprite::Load("Sprites/Coin");
  ASSERT_TRUE(again);
  // A different object, so the size written above cannot reach it.
  EXPECT_NE(again.get(), image->sprite.get());
  EXPECT_FLOAT_EQ(again->size.x, 64);
  EXPECT_EQ(again->texture, "Textures/Coins");
}

TEST_F(UiLayout, SpriteAssetsLoadGuardedAndAtlasesHandOutNamedCopies) {
  // Covers both ways to list a sprite: written out in place, and as the path of a sprite file,
  // whose name then comes from the file.
  assets.Write("Atlas/Icons.spriteatlas", R"({"sprites": [{"name": "star", "size": [10, 10]}, "Sprites/Heart"]})");
  assets.Write("Sprites/Heart.sprite", R"({"size": [20, 20]})");
  assets.Write("Sprites/Bad.sprite", R"({"size": "big"})");
  // Its one entry names a sprite that does not exist. The whole atlas must then fail to load, not
  // come back with a gap.
  assets.Write("Atlas/Broken.spriteatlas", R"({"sprites": ["Sprites/Nowhere"]})");
  auto atlas = SpriteAtlas::Load("Atlas/Icons");
  ASSERT_TRUE(atlas);
  auto copies = atlas->GetSprites();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0]->name, "star(Clone)");
  EXPECT_EQ(copies[1]->name, "Heart(Clone)");
  // The copies are separate objects from the atlas's own sprites, so changing one leaves the atlas
  // as it was.
  EXPECT_NE(copies[0].get(), atlas->sprites[0].get());
  EXPECT_EQ(Sprite::Load("Sprites/Missing"), nullptr);
  EXPECT_EQ(Sprite::Load("Sprites/Bad"), nullptr);
  EXPECT_EQ(SpriteAtlas::Load("Atlas/Broken"), nullptr);
  // A malformed file is reported once, with its full path and the field at fault, as well as
  // giving null.
  EXPECT_EQ(log.Count(std::string("Sprite ") + (assets.Path() / "Sprites/Bad.sprite").string() +
                      " is malformed: \"size\" must be an array of 2 numbers"),
            1u);
}

}  // namespace
}  // namespace Engine
