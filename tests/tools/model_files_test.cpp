/*
 * Checks the model pipeline from both ends. Hand-made meshes are written to GLB bytes in memory
 * and read back, while the catalogue's models are built afresh and compared with the stored
 * resources of the same name. Two further tests read scene files as JSON, one to collect the model
 * paths they name and load them, the other to compare ground colours between levels. The last test
 * damages a good GLB in several ways and expects a refusal with a message. No window or world is
 * needed, and the tests share only the small helpers for colours and scenes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "tools/low_poly_mesh.h"
#include "tools/model_catalog.h"

namespace Testing {
namespace {

using Colour = std::tuple<float, float, float, float>;

// A set drops repeats and order, so two colour sets can match even when the vertices are stored in
// a different order. Components are compared exactly, with no tolerance.
std::set<Colour> Colours(const Engine::Model& model) {
  std::set<Colour> colours;
  for (const Engine::ModelVertex& v : model.vertices) colours.insert({v.r, v.g, v.b, v.a});
  return colours;
}
std::set<Colour> Colours(const LowPoly::Mesh& mesh) {
  std::set<Colour> colours;
  for (const LowPoly::Vertex& v : mesh.Vertices()) colours.insert({v.colour.r, v.colour.g, v.colour.b, v.colour.a});
  return colours;
}

TEST(ModelFilesTest, AWrittenBoxReadsBackWithItsFacesNormalsAndColours) {
  LowPoly::Mesh mesh;
  mesh.Box({-1, 0, -1}, {1, 2, 1}, {0.25f, 0.5f, 0.75f, 1});
  // The cone comes after the box, because the loop below takes the first twelve triangles to be
  // the box's. Its zero alpha also shows that the fourth component survives the trip.
  mesh.Prism({3, 0, 0}, 1, 1, 0.5f, 0, 5, {1, 0, 0, 0});
  Engine::Model model;
  std::string error;
  ASSERT_TRUE(Engine::ReadModel(LowPoly::WriteGlb(mesh), model, error)) << error;
  // A box is six quads, a cone of five sides five slopes and five base triangles: three corners each, unshared.
  ASSERT_EQ(model.vertices.size(), 12u * 3 + 10u * 3);
  EXPECT_EQ(model.indices.size(), model.vertices.size());
  // These fractions are exact in a float, so exact comparison is fair. Rounding to bytes would
  // show: 0.5 * 255 is 127.5, which no byte holds.
  EXPECT_EQ(Colours(model), (std::set<Colour>{{0.25f, 0.5f, 0.75f, 1}, {1, 0, 0, 0}}));
  for (size_t t = 0; t < 12; ++t) {
    // Flat faces: the three corners of a box triangle share one axis-aligned unit normal pointing outwards.
    const Engine::ModelVertex& a = model.vertices[model.indices[3 * t]];
    const Engine::ModelVertex& b = model.vertices[model.indices[3 * t + 1]];
    const Engine::ModelVertex& c = model.vertices[model.indices[3 * t + 2]];
    SCOPED_TRACE("triangle " + std::to_string(t));
    EXPECT_EQ(std::tie(a.nx, a.ny, a.nz), std::tie(b.nx, b.ny, b.nz));
    EXPECT_EQ(std::tie(a.nx, a.ny, a.nz), std::tie(c.nx, c.ny, c.nz));
    // For a unit normal this sum is 1 only along an axis; a slanted one such as (0.6, 0.8, 0)
    // gives 1.4.
    EXPECT_NEAR(std::abs(a.nx) + std::abs(a.ny) + std::abs(a.nz), 1, 1e-5);
    // The box spans y from 0 to 2, so its centre is (0, 1, 0); taking 1 from y makes this the
    // vector from that centre to the triangle.
    const float cx = (a.px + b.px + c.px) / 3, cy = (a.py + b.py + c.py) / 3 - 1, cz = (a.pz + b.pz + c.pz) / 3;
    EXPECT_GT(cx * a.nx + cy * a.ny + cz * a.nz, 0) << "the normal points away from the box's centre";
    // And the corners wind the engine's way round it.
    const float ux = b.px - a.px, uy = b.py - a.py, uz = b.pz - a.pz;
    const float vx = c.px - a.px, vy = c.py - a.py, vz = c.pz - a.pz;
    // The cross product of edges ab and ac must point along the normal. On the top face, a
    // (-1,2,-1), b (-1,2,1), c (1,2,1) give u (0,0,2) and v (2,0,2), so y is 2 * 2 = 4, which is
    // positive; swapping b and c would give -4.
    EXPECT_GT((uy * vz - uz * vy) * a.nx + (uz * vx - ux * vz) * a.ny + (ux * vy - uy * vx) * a.nz, 0);
  }
}

TEST(ModelFilesTest, EveryGeneratedModelLoadsAsItsResourceFittedToItsCollider) {
  ASSERT_FALSE(ModelCatalog::Names().empty());
  for (const std::string& name : ModelCatalog::Names()) {
    SCOPED_TRACE(name);
    LowPoly::Mesh built;
    ASSERT_TRUE(ModelCatalog::Build(name, built));
    Engine::Model model;
    std::string error;
    ASSERT_TRUE(Engine::LoadModel("Models/" + name, model, error)) << error;
    EXPECT_EQ(model.vertices.size(), built.Vertices().size());
    EXPECT_EQ(Colours(model), Colours(built));
    LowPoly::Vec3 lo, hi;
    ASSERT_TRUE(ModelCatalog::FittedBox(name, lo, hi));
    // Starting from the top means that a model without vertices fails the floor check instead of
    // passing it by default.
    float bottom = hi.y;
    for (const Engine::ModelVertex& v : model.vertices) {
      EXPECT_TRUE(v.px >= lo.x - 1e-4f && v.px <= hi.x + 1e-4f && v.py >= lo.y - 1e-4f && v.py <= hi.y + 1e-4f &&
                  v.pz >= lo.z - 1e-4f && v.pz <= hi.z + 1e-4f);
      bottom = std::min(bottom, v.py);
    }
    // The bounds above would also accept a model floating inside its box; this one requires its
    // lowest vertex to touch the floor.
    EXPECT_NEAR(bottom, lo.y, 1e-4) << "it stands on its collider's floor";
  }
}

// Gives a null value when the scene is not found or cannot be read, so callers can test
// is_object(). Malformed JSON throws from parse instead.
nlohmann::json SceneNamed(const std::string& name) {
  const auto file = Engine::Resources::Find("Scenes/" + name, {".scene"});
  const auto bytes = file ? Engine::ReadFileBytes(*file) : std::nullopt;
  return bytes ? nlohmann::json::parse(bytes->begin(), bytes->end()) : nlohmann::json();
}

nlohmann::json LevelScene(int level) { return SceneNamed("Level" + std::to_string(level)); }

TEST(ModelFilesTest, EveryModelTheLevelsAndTheBossStageNameIsThere) {
  std::set<std::string> named;
  std::vector<std::string> scenes = {"Boss"};
  for (int level = 1; level <= 12; ++level) scenes.push_back("Level" + std::to_string(level));
  for (const std::string& scene : scenes) {
    const nlohmann::json json = SceneNamed(scene);
    ASSERT_TRUE(json.is_object()) << scene;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
      if (j.is_object()) {
        // The contains checks come first: indexing a const JSON object by an absent key is not
        // allowed.
        if (j.contains("type") && j["type"] == "MeshRenderer" && j.contains("fields") && j["fields"].contains("model"))
          named.insert(j["fields"]["model"].get<std::string>());
        for (const auto& [key, value] : j.items()) walk(value);
      } else if (j.is_array()) {
        for (const auto& value : j) walk(value);
      }
    };
    walk(json);
  }
  for (const char* part : {"Models/Eater", "Models/BossBody", "Models/BossHead", "Models/BossArm", "Models/Wall"})
    EXPECT_TRUE(named.contains(part)) << part;
  // Five paths are required above, so more than five means that at least one other model is named.
  EXPECT_GT(named.size(), 5u) << "the items are drawn as models";
  for (const std::string& path : named) {
    SCOPED_TRACE(path);
    Engine::Model model;
    std::string error;
    EXPECT_TRUE(Engine::LoadModel(path, model, error)) << error;
  }
}

// Four themes of three levels each, the bonus level (the sixth) in a look of its own.
TEST(ModelFilesTest, EachThemeHasItsOwnGroundAndTheBonusLevelLooksDistinct) {
  // Returns the colour as JSON text, which compares and sorts as a plain string, or an empty
  // string when no matching renderer is found. The scene stays in a local because the loops hold
  // references into it.
  const auto groundOf = [](int level) {
    const nlohmann::json scene = LevelScene(level);
    for (const nlohmann::json& object : scene["objects"])
      if (object.value("name", "") == "Ground")
        for (const nlohmann::json& component : object["components"])
          if (component["type"] == "MeshRenderer") return component["fields"]["sharedMaterial"]["color"].dump();
    return std::string();
  };
  // The second row repeats 4 to fill its third place, since level 6 is compared separately below.
  const int themes[][3] = {{1, 2, 3}, {4, 5, 4}, {7, 8, 9}, {10, 11, 12}};
  std::set<std::string> grounds;
  for (const auto& levels : themes) {
    SCOPED_TRACE("Level" + std::to_string(levels[0]));
    for (int level : levels) EXPECT_EQ(groundOf(level), groundOf(levels[0]));
    grounds.insert(groundOf(levels[0]));
  }
  grounds.insert(groundOf(6));
  // Four themes and level 6 make five; two that shared a colour would leave four.
  EXPECT_EQ(grounds.size(), 5u);
  // A missing ground would otherwise count as one more distinct look.
  EXPECT_FALSE(grounds.contains(""));
}

TEST(ModelFilesTest, UnreadableOrOversizedFilesAreRefusedWithAReason) {
  LowPoly::Mesh mesh;
  mesh.Box({0, 0, 0}, {1, 1, 1}, {});
  const std::vector<std::uint8_t> good = LowPoly::WriteGlb(mesh);
  std::vector<std::uint8_t> badJson = good;
  // A GLB has a 12-byte header and an 8-byte chunk header, so byte 20 is the opening brace of the
  // JSON.
  badJson[20] = '[';
  std::vector<std::uint8_t> badLength = good;
  // Bytes 8 to 11 hold the total length, low byte first, so setting the lower two claims at least
  // 65535 bytes.
  badLength[8] = 0xff;
  badLength[9] = 0xff;
  // Padded with spaces to 12 bytes, the size of a GLB header, so that being too short for one is
  // not the reason for refusal.
  const std::vector<std::uint8_t> text = {'{', '"', 'a', '"', ':', '1', '}', ' ', ' ', ' ', ' ', ' '};
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    Engine::ModelLimits limits;
  };
  // Each limit sits one below what the box needs: 36 vertices against 35, 12 triangles against 11,
  // and the file's size less one byte.
  const Case cases[] = {
      {"empty", {}, {}},
      {"a text glTF (it may name other files)", text, {}},
      {"cut short", {good.begin(), good.begin() + 40}, {}},
      {"broken JSON", badJson, {}},
      {"a length past the end", badLength, {}},
      {"more bytes than allowed", good, {.maxBytes = good.size() - 1}},
      {"more vertices than allowed", good, {.maxVertices = 35}},
      {"more triangles than allowed", good, {.maxTriangles = 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Model model;
    std::string error;
    EXPECT_FALSE(Engine::ReadModel(c.bytes, model, error, c.limits));
    EXPECT_FALSE(error.empty());
    // A refusal must not leave a half-read model with the caller.
    EXPECT_TRUE(model.vertices.empty());
  }
  Engine::Model model;
  std::string error;
  EXPECT_TRUE(Engine::ReadModel(good, model, error)) << "and the file they were made from reads: " << error;
}

}  // namespace
}  // namespace Testing
