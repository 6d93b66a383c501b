#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderer.h"
#include "engine/scene/build_list.h"
#include "game/shop/player_skin.h"
#include "tests/game/game_scene_test.h"

namespace {

using Engine::Color;

// CIE L*a*b* of an sRGB colour (D65): distances in it follow what the eye tells apart.
std::array<double, 3> Lab(const Color& c) {
  auto linear = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
  const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Difference(const Color& a, const Color& b) {
  const auto la = Lab(a), lb = Lab(b);
  return std::hypot(la[0] - lb[0], la[1] - lb[1], la[2] - lb[2]);
}

std::string Describe(const Color& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class EaterStandsOut : public Testing::GameSceneTest {
 protected:
  // Every skin the shop sells against the ground of the loaded scene.
  void CheckSkinsAgainstGround() {
    const PlayerSkin* skin = world->FindFirst<PlayerSkin>(true);
    const Engine::GameObject* ground = world->Find("Ground");
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(ground, nullptr);
    const auto* renderer = ground->GetComponent<Engine::Renderer>();
    ASSERT_NE(renderer, nullptr);
    const Color floor = renderer->ActiveMaterial().color;
    ASSERT_FALSE(skin->skinColors.empty());
    for (size_t i = 0; i < skin->skinColors.size(); ++i) {
      SCOPED_TRACE("skin " + std::to_string(i) + " " + Describe(skin->skinColors[i]) + " on " + Describe(floor));
      // Around 40 reads at a glance as another colour, not a shade of the ground.
      EXPECT_GE(Difference(skin->skinColors[i], floor), 40.0);
    }
  }
};

// The eater is what the player follows: in every level and the boss arena,
// whatever skin it wears, it is plainly another colour than the ground.
TEST_F(EaterStandsOut, EverySkinDiffersFromEveryGround) {
  for (int index = 0; !Engine::BuildList::NameOf(index).empty(); ++index) {
    const std::string name = Engine::BuildList::NameOf(index);
    if (!name.starts_with("Level")) continue;
    SCOPED_TRACE(name);
    Load(name);
    CheckSkinsAgainstGround();
  }
  SCOPED_TRACE("Boss");
  Load("Boss");
  CheckSkinsAgainstGround();
}

}  // namespace
