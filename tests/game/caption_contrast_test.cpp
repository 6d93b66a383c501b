/*
 * Measures the contrast between each caption and the panel or button behind it, and fails below
 * 4.5 to 1. The scenes and the dialog prefabs are walked as object trees; for each text the
 * nearest opaque image above it supplies the background colour. The walk also counts what it
 * compared, so a tree without any such caption can't pass unnoticed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/scene/build_list.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Color;
using Engine::GameObject;

// Relative luminance of an sRGB colour, as the contrast guidelines for text define it.
double Luminance(const Color& c) {
  // The channels must be made linear before they are weighted; the small values follow a straight
  // line, the others a power curve.
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  // Taking the lighter colour over the darker makes the order of the arguments irrelevant and
  // keeps the result at 1 or more. White on black gives (1 + 0.05) / (0 + 0.05) = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string Describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

std::string PathOf(const GameObject& object) {
  // The parents' names come first, down to the object, so a failure names the caption by its full
  // path.
  return object.Parent() ? PathOf(*object.Parent()) + "/" + object.name : object.name;
}

// The opaque image a caption is drawn on: the nearest one above it. Null for a
// caption over the level itself.
const Engine::Image* Backdrop(const GameObject& caption) {
  // The search starts at the parent and passes over images with an alpha below 0.9, because what
  // lies behind them would show through.
  for (const GameObject* o = caption.Parent(); o; o = o->Parent())
    if (const auto* image = o->GetComponent<Engine::Image>(); image && image->color.a >= 0.9f) return image;
  return nullptr;
}

class CaptionContrast : public Testing::GameSceneTest {
 protected:
  // Every caption of the object tree, shown or not (each panel shows some time).
  int Check(const GameObject& object) {
    int checked = 0;
    if (const auto* text = object.GetComponent<Engine::Text>()) {
      if (const Engine::Image* under = Backdrop(object)) {
        SCOPED_TRACE(PathOf(object) + " \"" + text->text + "\"");
        // Only the red, green and blue values enter the ratio; the alpha of the text is not taken
        // into account. A failed caption is reported and the walk goes on to the others.
        EXPECT_GE(Contrast(text->color, under->color), 4.5)
            << "on " << PathOf(under->GetGameObject()) << " " << Describe(text->color) << " on "
            << Describe(under->color);
        ++checked;
      }
    }
    // The children are visited even when this object has no caption, and their counts are added to
    // the total.
    for (const auto& child : object.Children()) checked += Check(*child);
    return checked;
  }
};

TEST_F(CaptionContrast, EveryCaptionOnAPanelOrButtonReadsAtFourAndAHalfToOne) {
  int checked = 0;
  // The build list has no count here: the first index with an empty name ends it.
  for (int index = 0; !Engine::BuildList::NameOf(index).empty(); ++index) {
    const std::string name = Engine::BuildList::NameOf(index);
    SCOPED_TRACE(name);
    Load(name);
    for (GameObject* root : world->AllRoots()) checked += Check(*root);
  }
  Load("Boss");
  for (GameObject* root : world->AllRoots()) checked += Check(*root);
  EXPECT_GT(checked, 20) << "the scenes' buttons and panels have captions";
}

// The SDK's dialogs, the toast and the framework's alerts: shipped prefabs, each shown over the game.
TEST_F(CaptionContrast, EveryCaptionOfTheDialogsAndToastsReadsAtFourAndAHalfToOne) {
  const char* const prefabs[] = {"SDKPrefabs/Privacy/PrivacyLSPanel",
                                 "SDKPrefabs/Privacy/PrivacyPPanel",
                                 "SDKPrefabs/Privacy/PrivacyConfirmLSPanel",
                                 "SDKPrefabs/Privacy/PrivacyConfirmPPanel",
                                 "SDKPrefabs/Privacy/PrivacyDetailLSPanel",
                                 "SDKPrefabs/Privacy/PrivacyDetailPPanel",
                                 "SDKPrefabs/Privacy/TermsDetailLSPanel",
                                 "SDKPrefabs/Privacy/TermsDetailPPanel",
                                 "SDKPrefabs/Age/AgeLSPanel",
                                 "SDKPrefabs/Age/AgePPanel",
                                 "SDKPrefabs/RealName/RealNameLSPanel",
                                 "SDKPrefabs/RealName/RealNamePPanel",
                                 "SDKPrefabs/BannerImage",
                                 "Prefabs/CW_Alert",
                                 "Prefabs/CW_PAlertOK",
                                 "Prefabs/CW_LSAlertOK"};
  Load("Loading");
  for (const char* path : prefabs) {
    SCOPED_TRACE(path);
    // The dialogs pile up in the one Loading scene, but only the tree of the new one is checked,
    // so each prefab has to bring a caption of its own.
    GameObject* dialog = world->Instantiate(path);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GT(Check(*dialog), 0) << "each of them has a caption on a panel or button";
  }
}

TEST(CaptionContrastRatio, MatchesTheGuidelinesExamples) {
  struct Case {
    const char* name;
    Color a, b;
    double expected;
  };
  // The grey lies just under the limit: its luminance is about 0.184, and 1.05 / 0.234 gives 4.48,
  // which would fail as a caption on white.
  const Case cases[] = {{"white on black", {1, 1, 1, 1}, {0, 0, 0, 1}, 21.0},
                        {"same colours", {0.3f, 0.5f, 0.7f, 1}, {0.3f, 0.5f, 0.7f, 1}, 1.0},
                        {"mid grey on white", {0.4667f, 0.4667f, 0.4667f, 1}, {1, 1, 1, 1}, 4.48}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(Contrast(c.a, c.b), c.expected, 0.02);
  }
}

}  // namespace
