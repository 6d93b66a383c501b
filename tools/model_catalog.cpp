/*
 * Builds low-poly models by name from simple solids with flat colours. A table pairs each name
 * with a function that adds its parts to a mesh in whatever coordinates suit the shape, and with
 * the box the result must fill. Building looks the name up, empties the caller's mesh, runs the
 * function and then fits the whole into that box, so only the proportions drawn here matter, not
 * the absolute size. The name list and the box query read the same table, so a new model needs
 * just a function and one table entry.
 */
#include "tools/model_catalog.h"

#include <map>

namespace ModelCatalog {
namespace {

using LowPoly::Mesh;
using LowPoly::Rgba;
using LowPoly::Vec3;

// These give three values and leave the fourth to Rgba's default. Parts that the material is to
// paint, such as the eater's body or the wall, spell out a fourth value of 1 instead, so keep to
// that split when adding parts.
constexpr Rgba kWood{0.72f, 0.5f, 0.3f}, kDarkWood{0.5f, 0.33f, 0.18f}, kBlack{0.08f, 0.08f, 0.1f},
    kWhite{0.96f, 0.96f, 0.96f}, kGlass{0.55f, 0.8f, 0.95f}, kMetal{0.7f, 0.72f, 0.76f}, kLeaf{0.3f, 0.7f, 0.25f};

void Crumb(Mesh& m) { m.Ball({0, 0, 0}, {0.5f, 0.32f, 0.42f}, 3, 5, {0.86f, 0.66f, 0.38f}); }
void Seed(Mesh& m) { m.Ball({0, 0, 0}, {0.26f, 0.22f, 0.5f}, 3, 6, {0.5f, 0.34f, 0.2f}); }
void Apple(Mesh& m) {
  m.Ball({0, 0.45f, 0}, {0.5f, 0.45f, 0.5f}, 5, 8, {0.9f, 0.16f, 0.16f});
  m.Prism({0, 0.85f, 0}, 1, 0.22f, 0.04f, 0.03f, 5, kDarkWood);
  m.Box({0.04f, 0.98f, -0.05f}, {0.26f, 1.01f, 0.07f}, kLeaf);
}
void Cookie(Mesh& m) {
  m.Prism({0, 0, 0}, 1, 0.2f, 0.5f, 0.48f, 10, {0.88f, 0.64f, 0.32f});
  // Only x and z are used; the heights are set below. A chip runs from 0.19 to 0.24 while the
  // cookie's top is at 0.2, so it is sunk by 0.01 and stands 0.04 proud.
  const Vec3 chips[] = {{0.2f, 0, 0.1f}, {-0.15f, 0, 0.22f}, {-0.1f, 0, -0.25f}, {0.22f, 0, -0.2f}, {0, 0, 0}};
  for (const Vec3& c : chips)
    m.Box({c.x - 0.05f, 0.19f, c.z - 0.05f}, {c.x + 0.05f, 0.24f, c.z + 0.05f}, {0.35f, 0.2f, 0.1f});
}
// A toy: a gift box with a ribbon.
void Box(Mesh& m) {
  m.Box({-0.5f, 0, -0.5f}, {0.5f, 0.9f, 0.5f}, {0.25f, 0.55f, 0.95f});
  const Rgba ribbon{1, 0.85f, 0.2f};
  // Each band reaches 0.01 beyond the box on the sides and the top. Faces in the same plane as the
  // box would flicker against it.
  m.Box({-0.51f, 0, -0.1f}, {0.51f, 0.91f, 0.1f}, ribbon);
  m.Box({-0.1f, 0, -0.51f}, {0.1f, 0.91f, 0.51f}, ribbon);
  m.Ball({0, 0.97f, 0}, {0.2f, 0.09f, 0.2f}, 3, 6, ribbon);
}
void Can(Mesh& m) {
  m.Prism({0, 0.06f, 0}, 1, 0.9f, 0.32f, 0.32f, 12, {0.9f, 0.2f, 0.25f});
  // The label is a slightly wider band, radius 0.325 against the can's 0.32, so it covers the red
  // without cutting it.
  m.Prism({0, 0.3f, 0}, 1, 0.35f, 0.325f, 0.325f, 12, kWhite);
  m.Prism({0, 0, 0}, 1, 0.06f, 0.29f, 0.32f, 12, kMetal);
  m.Prism({0, 0.96f, 0}, 1, 0.05f, 0.32f, 0.28f, 12, kMetal);
}
void Ball(Mesh& m) { m.Ball({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 6, 10, {1, 0.85f, 0.15f}, {0.95f, 0.25f, 0.3f}); }
void Chair(Mesh& m) {
  const Rgba seat{0.85f, 0.35f, 0.3f};
  m.Box({-0.4f, 0.45f, -0.4f}, {0.4f, 0.55f, 0.4f}, seat);
  for (float x : {-0.35f, 0.3f})
    for (float z : {-0.35f, 0.3f}) m.Box({x, 0, z}, {x + 0.07f, 0.45f, z + 0.07f}, kDarkWood);
  m.Box({-0.4f, 0.55f, -0.4f}, {-0.3f, 1.1f, 0.4f}, seat);
  m.Box({-0.4f, 1.1f, -0.4f}, {-0.28f, 1.18f, 0.4f}, kDarkWood);
}
void Crate(Mesh& m) {
  m.Box({-0.46f, 0.04f, -0.46f}, {0.46f, 0.96f, 0.46f}, kWood);
  // Planks along every edge.
  for (float a : {-0.5f, 0.4f})
    for (float b : {-0.5f, 0.4f}) {
      // The loop values are lower corners, so -0.5 and 0.4 give planks 0.1 thick flush with both
      // sides. For heights, a + 0.5 turns them into 0 and 0.9. Each of the four passes adds one
      // plank along y, x and z, which makes the twelve edges.
      m.Box({a, 0, b}, {a + 0.1f, 1, b + 0.1f}, kDarkWood);
      m.Box({-0.5f, a + 0.5f, b}, {0.5f, a + 0.6f, b + 0.1f}, kDarkWood);
      m.Box({b, a + 0.5f, -0.5f}, {b + 0.1f, a + 0.6f, 0.5f}, kDarkWood);
    }
}
void Bench(Mesh& m) {
  for (int i = 0; i < 3; ++i) {
    // Slats start at -0.3, -0.1 and 0.1 and are 0.16 deep, which leaves gaps of 0.04.
    const float z = -0.3f + 0.2f * static_cast<float>(i);
    m.Box({-0.5f, 0.32f, z}, {0.5f, 0.37f, z + 0.16f}, kWood);
  }
  for (int i = 0; i < 2; ++i) {
    const float y = 0.5f + 0.17f * static_cast<float>(i);
    m.Box({-0.5f, y, -0.36f}, {0.5f, y + 0.12f, -0.32f}, kWood);
  }
  for (float x : {-0.42f, 0.36f}) {
    m.Box({x, 0, -0.32f}, {x + 0.06f, 0.32f, 0.28f}, kBlack);
    m.Box({x, 0.32f, -0.38f}, {x + 0.06f, 0.85f, -0.32f}, kBlack);
  }
}
void Car(Mesh& m) {
  const Rgba paint{0.95f, 0.3f, 0.25f};
  m.Box({-0.5f, 0.12f, -0.24f}, {0.5f, 0.34f, 0.24f}, paint);
  m.Box({-0.24f, 0.34f, -0.22f}, {0.24f, 0.52f, 0.22f}, paint);
  // Two glass blocks run right through the cabin: this one sticks out 0.005 at the sides, the next
  // 0.01 at the front and back. The paint hides the rest, leaving pillars at the corners.
  m.Box({-0.22f, 0.36f, -0.225f}, {0.22f, 0.49f, 0.225f}, kGlass);
  m.Box({-0.25f, 0.36f, -0.2f}, {0.25f, 0.49f, 0.2f}, kGlass);
  // Wheels span 0.2 to 0.27 on either side, 0.03 beyond the body, and their centre height equals
  // their radius, so they touch the ground at 0.
  for (float x : {-0.33f, 0.33f})
    for (float z : {-0.27f, 0.2f}) m.Prism({x, 0.12f, z}, 2, 0.07f, 0.12f, 0.12f, 8, kBlack);
  // The lamps sit on the +x end, so the car faces +x, unlike the eater, which faces +z.
  for (float z : {-0.18f, 0.12f}) m.Box({0.5f, 0.24f, z}, {0.51f, 0.3f, z + 0.06f}, {1, 0.95f, 0.6f});
}
// The friendly eater: a round body the skin colour paints, a wide mouth at its front (+z) and big eyes on
// top, like a frog's, so they show from the camera behind it too.
void Eater(Mesh& m) {
  m.Ball({0, 0.46f, 0}, {0.5f, 0.44f, 0.5f}, 7, 12, {1, 1, 1, 1});
  for (float x : {-0.2f, 0.2f}) {
    m.Ball({x, 0.86f, 0.16f}, {0.15f, 0.15f, 0.15f}, 4, 8, kWhite);
    // The pupil must reach past the eyeball to be seen: its front is at 0.27 + 0.05 = 0.32, the
    // eyeball's at 0.16 + 0.15 = 0.31.
    m.Ball({x, 0.92f, 0.27f}, {0.07f, 0.08f, 0.05f}, 3, 6, kBlack);
  }
  m.Ball({0, 0.4f, 0.42f}, {0.28f, 0.1f, 0.1f}, 3, 8, {0.45f, 0.08f, 0.12f});
}

void Bin(Mesh& m) {
  const Rgba green{0.2f, 0.6f, 0.35f};
  m.Prism({0, 0, 0}, 1, 0.85f, 0.36f, 0.42f, 10, green);
  m.Prism({0, 0.85f, 0}, 1, 0.08f, 0.45f, 0.43f, 10, {0.15f, 0.45f, 0.28f});
  m.Box({-0.12f, 0.93f, -0.03f}, {0.12f, 0.99f, 0.03f}, kBlack);
}
void Bicycle(Mesh& m) {
  const Rgba frame{0.15f, 0.55f, 0.95f};
  for (float x : {-0.36f, 0.36f}) {
    m.Prism({x, 0.24f, -0.03f}, 2, 0.06f, 0.24f, 0.24f, 10, kBlack);
    // The hub is 0.01 longer than the tyre, so it shows by 0.005 on both sides.
    m.Prism({x, 0.24f, -0.035f}, 2, 0.07f, 0.06f, 0.06f, 6, kMetal);
  }
  m.Box({-0.36f, 0.42f, -0.025f}, {0.3f, 0.47f, 0.025f}, frame);
  m.Box({-0.1f, 0.22f, -0.025f}, {-0.05f, 0.6f, 0.025f}, frame);
  m.Box({0.3f, 0.22f, -0.025f}, {0.35f, 0.72f, 0.025f}, frame);
  m.Box({-0.36f, 0.22f, -0.025f}, {-0.05f, 0.27f, 0.025f}, frame);
  m.Box({-0.17f, 0.6f, -0.06f}, {0.0f, 0.65f, 0.06f}, kBlack);
  m.Box({0.3f, 0.72f, -0.18f}, {0.36f, 0.76f, 0.18f}, kBlack);
}
void Tree(Mesh& m) {
  m.Prism({0, 0, 0}, 1, 0.45f, 0.1f, 0.08f, 6, kDarkWood);
  // The crown's underside is at 0.34, below the trunk's top at 0.45, so no gap opens between them.
  m.Ball({0, 0.7f, 0}, {0.42f, 0.36f, 0.42f}, 4, 7, kLeaf);
  m.Ball({0.12f, 0.98f, 0.05f}, {0.24f, 0.2f, 0.24f}, 3, 6, {0.38f, 0.78f, 0.3f});
}
void Shed(Mesh& m) {
  m.Box({-0.5f, 0, -0.4f}, {0.5f, 0.55f, 0.4f}, kWood);
  m.Wedge({-0.56f, 0.55f, -0.48f}, {0.56f, 0.85f, 0.48f}, {0.35f, 0.55f, 0.3f});
  m.Box({-0.15f, 0, 0.4f}, {0.15f, 0.42f, 0.42f}, kDarkWood);
  m.Box({0.25f, 0.25f, 0.4f}, {0.42f, 0.42f, 0.42f}, kGlass);
}
void House(Mesh& m) {
  m.Box({-0.5f, 0, -0.42f}, {0.5f, 0.6f, 0.42f}, {0.96f, 0.88f, 0.7f});
  m.Wedge({-0.55f, 0.6f, -0.5f}, {0.55f, 1.0f, 0.5f}, {0.78f, 0.27f, 0.22f});
  m.Box({0.22f, 0.8f, 0.05f}, {0.34f, 1.05f, 0.17f}, {0.55f, 0.3f, 0.25f});
  m.Box({-0.1f, 0, 0.42f}, {0.1f, 0.34f, 0.44f}, kDarkWood);
  // Both lists hold lower corners, not centres: x covers -0.36 to -0.2 and 0.2 to 0.36, and z puts
  // the panes just outside the walls at 0.42 and -0.42.
  for (float x : {-0.36f, 0.2f})
    for (float z : {0.42f, -0.44f}) m.Box({x, 0.3f, z}, {x + 0.16f, 0.46f, z + 0.02f}, kGlass);
}
void Donut(Mesh& m) {
  m.Prism({0, 0, 0}, 1, 0.22f, 0.5f, 0.46f, 12, {0.86f, 0.6f, 0.32f});
  m.Prism({0, 0.22f, 0}, 1, 0.05f, 0.44f, 0.4f, 12, {1, 0.5f, 0.72f});
  // No hole is cut. A dark plug ending at 0.28, just above the icing's 0.27, looks like one.
  m.Prism({0, 0.22f, 0}, 1, 0.06f, 0.14f, 0.14f, 8, {0.45f, 0.28f, 0.15f});
  const Vec3 sprinkles[] = {{0.25f, 0, 0.1f}, {-0.2f, 0, 0.2f}, {-0.1f, 0, -0.28f}, {0.22f, 0, -0.2f}};
  for (const Vec3& c : sprinkles) m.Box({c.x - 0.05f, 0.27f, c.z - 0.02f}, {c.x + 0.05f, 0.29f, c.z + 0.02f}, kWhite);
}
void Cup(Mesh& m) {
  m.Prism({0, 0, 0}, 1, 0.7f, 0.3f, 0.38f, 12, kWhite);
  // The cup is solid, so the drink is a disc whose top, at 0.71, clears the cup's 0.7. Any lower
  // and the white would cover it.
  m.Prism({0, 0.66f, 0}, 1, 0.05f, 0.34f, 0.34f, 12, {0.4f, 0.22f, 0.1f});
  m.Box({0.38f, 0.2f, -0.04f}, {0.52f, 0.5f, 0.04f}, kWhite);
}
void Table(Mesh& m) {
  m.Box({-0.5f, 0.55f, -0.35f}, {0.5f, 0.62f, 0.35f}, kWood);
  for (float x : {-0.45f, 0.38f})
    for (float z : {-0.3f, 0.23f}) m.Box({x, 0, z}, {x + 0.07f, 0.55f, z + 0.07f}, kDarkWood);
}
// A field's edge: a wall with a cap, both painted by the material (a theme's hedge, counter or quay).
void Wall(Mesh& m) {
  m.Box({-0.5f, 0, -0.5f}, {0.5f, 0.85f, 0.5f}, {1, 1, 1, 1});
  // The cap overhangs in z only. Along x it ends with the wall, so pieces set in a row can meet
  // end to end.
  m.Box({-0.5f, 0.85f, -0.56f}, {0.5f, 1, 0.56f}, {0.82f, 0.82f, 0.82f, 1});
}
void Rock(Mesh& m) {
  m.Ball({0, 0.4f, 0}, {0.5f, 0.42f, 0.45f}, 3, 6, {1, 1, 1, 1});
  m.Ball({0.2f, 0.3f, 0.15f}, {0.3f, 0.3f, 0.3f}, 3, 5, {0.85f, 0.85f, 0.85f, 1});
}
// A block of a town: walls the material paints, windows all round.
void Building(Mesh& m) {
  m.Box({-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}, {1, 1, 1, 1});
  m.Box({-0.52f, 1, -0.52f}, {0.52f, 1.05f, 0.52f}, {0.6f, 0.6f, 0.6f, 1});
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      const float y = 0.15f + 0.28f * static_cast<float>(row), a = -0.36f + 0.26f * static_cast<float>(column);
      // One slab through the whole block makes the windows on two opposite faces, showing 0.005 on
      // each. The top row ends at 0.71 + 0.16 = 0.87, below the roof slab at 1.
      m.Box({a, y, -0.505f}, {a + 0.18f, y + 0.16f, 0.505f}, kGlass);
      m.Box({-0.505f, y, a}, {0.505f, y + 0.16f, a + 0.18f}, kGlass);
    }
}
// The boss: a round body on two legs the material paints, a head with horns, two arms.
void BossBody(Mesh& m) {
  m.Ball({0, 1.05f, 0}, {0.5f, 0.6f, 0.45f}, 6, 10, {1, 1, 1, 1});
  m.Ball({0, 1.0f, 0.22f}, {0.32f, 0.4f, 0.25f}, 4, 8, {1, 0.85f, 0.7f});
  for (float x : {-0.25f, 0.1f}) {
    m.Box({x, 0, -0.12f}, {x + 0.15f, 0.55f, 0.12f}, {0.75f, 0.75f, 0.75f, 1});
    m.Box({x - 0.02f, 0, -0.12f}, {x + 0.17f, 0.1f, 0.22f}, kBlack);
  }
}
void BossHead(Mesh& m) {
  m.Ball({0, 0.4f, 0}, {0.45f, 0.4f, 0.42f}, 5, 10, {1, 1, 1, 1});
  for (float x : {-0.16f, 0.16f}) {
    m.Ball({x, 0.5f, 0.34f}, {0.1f, 0.08f, 0.08f}, 3, 6, {1, 0.95f, 0.3f});
    m.Ball({x, 0.5f, 0.41f}, {0.04f, 0.05f, 0.03f}, 3, 5, kBlack);
    m.Box({x - 0.12f, 0.6f, 0.33f}, {x + 0.12f, 0.64f, 0.38f}, kBlack);
    // Twice the eye's offset puts the horns at 0.32 on either side, and the end radius of 0 brings
    // them to a point.
    m.Prism({x * 2, 0.7f, 0}, 1, 0.3f, 0.08f, 0, 6, kWhite);
  }
  m.Box({-0.2f, 0.2f, 0.36f}, {0.2f, 0.27f, 0.4f}, kBlack);
}
void BossArm(Mesh& m) {
  m.Prism({0, 0.25f, 0}, 1, 0.75f, 0.16f, 0.19f, 8, {1, 1, 1, 1});
  m.Ball({0, 0.15f, 0}, {0.2f, 0.2f, 0.2f}, 4, 7, {0.85f, 0.85f, 0.85f, 1});
}

// Where a model is fitted: most fill the unit cube, the boss's body the capsule it stands in for.
struct Entry {
  void (*build)(Mesh&);
  // Entries that name only a function get this unit box, centred on the origin. A crate drawn from
  // 0 to 1 in height therefore ends up between -0.5 and 0.5.
  Vec3 lo{-0.5f, -0.5f, -0.5f}, hi{0.5f, 0.5f, 0.5f};
};

// The table is made on the first call and lives until the program ends, so references into it stay
// valid.
const std::map<std::string, Entry>& Builders() {
  static const std::map<std::string, Entry> builders = {
      {"Crumb", {Crumb}},       {"Seed", {Seed}},
      {"Apple", {Apple}},       {"Cookie", {Cookie}},
      {"Box", {Box}},           {"Can", {Can}},
      {"Ball", {Ball}},         {"Chair", {Chair}},
      {"Crate", {Crate}},       {"Bench", {Bench}},
      {"Car", {Car}},           {"Eater", {Eater}},
      {"Bin", {Bin}},           {"Bicycle", {Bicycle}},
      {"Tree", {Tree}},         {"Shed", {Shed}},
      {"House", {House}},       {"Donut", {Donut}},
      {"Cup", {Cup}},           {"Table", {Table}},
      {"Wall", {Wall}},         {"Rock", {Rock}},
      {"Building", {Building}}, {"BossHead", {BossHead}},
      {"BossArm", {BossArm}},   {"BossBody", {BossBody, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}}}};
  return builders;
}

}  // namespace

const std::vector<std::string>& Names() {
  // Filled once from the map, so the names come in sorted order, not in the order of the table.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all;
    for (const auto& [name, build] : Builders()) all.push_back(name);
    return all;
  }();
  return names;
}

// Returns false for an unknown name and leaves the mesh as it was.
bool Build(const std::string& name, Mesh& out) {
  const auto it = Builders().find(name);
  if (it == Builders().end()) return false;
  // The functions only add parts, so whatever the mesh held before must go first.
  out = {};
  it->second.build(out);
  // Fitting has to come last, once all the parts are there to be measured together.
  out.FitInto(it->second.lo, it->second.hi);
  return true;
}

// Gives the box that Build fits the model into, without building it. An unknown name returns false
// and leaves both corners unchanged.
bool FittedBox(const std::string& name, Vec3& lo, Vec3& hi) {
  const auto it = Builders().find(name);
  if (it == Builders().end()) return false;
  lo = it->second.lo;
  hi = it->second.hi;
  return true;
}

}  // namespace ModelCatalog
