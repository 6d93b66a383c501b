// Writes the game's level scenes from a seed, so the repository holds no
// thousands of lines of hand-edited scene data. Run by the build:
//   make_scenes OUT_DIR SEED
// writes OUT_DIR/Scenes/Level1.scene ... Level12.scene (levels 0-11). The same
// seed writes the same files, byte for byte.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/scene_themes.h"

namespace {

using Json = SceneThemes::SceneJson;

// Also the length of kTimes in LevelTime. Raising it without adding times there would leave the
// new levels with a limit of zero.
constexpr int kLevelCount = 12;
// Level 5 is the bonus level: its threshold rises faster.
constexpr int kBonusLevel = 5;
// Half the side of the square field in x and z: the walls are centred at -40 and 40.
constexpr float kFieldHalf = 40;
constexpr float kSqrt3 = 1.7320508f;
// Items and the eater do not collide; the eater's trigger still reports items.
constexpr int kEdibleLayer = 8;
// LevelScene lists this layer and kEdibleLayer as an ignored pair, and Player and Items::Add put
// their objects on them. The three places must agree.
constexpr int kEaterLayer = 9;

// splitmix64: the same numbers on every platform, unlike the standard distributions.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state(seed) {}
  // Each call moves the state on by one step. Adding, removing or reordering a draw therefore
  // changes whatever is drawn after it in the same level.
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * static_cast<float>(Next() >> 40) / 16777216.0f; }
  // In 0 to count - 1. The count must be above zero, because the remainder of a division by zero
  // is undefined.
  int Index(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

 private:
  std::uint64_t state;
};

// Three decimals are plenty for positions and keep the files short.
float Round3(float v) { return std::round(v * 1000.0f) / 1000.0f; }
// Takes every position, scale and rotation through Round3. Vec2 below writes its numbers as given,
// which suits the fixed layout values it mostly gets.
Json Vec(float x, float y, float z) { return Json::array({Round3(x), Round3(y), Round3(z)}); }
Json Vec2(float x, float y) { return Json::array({x, y}); }
// A reference is the target's path of names from the scene's root, such as "Canvas/WinPanel".
// Nothing here checks that the target exists, so renaming an object means changing each path that
// runs through it.
Json Ref(const std::string& path) { return Json{{"object", path}}; }
// A component without settings is written with its type alone; the "fields" key is left out.
Json Component(const std::string& type, Json fields = Json::object()) {
  Json c{{"type", type}};
  if (!fields.empty()) c["fields"] = std::move(fields);
  return c;
}
// The components array is written even when empty, while children appear only if there are some.
// Code that changes an object later can thus count on "components" but not on "children".
Json Object(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
  Json o{{"name", name}};
  o["components"] = std::move(components);
  if (!children.empty()) o["children"] = std::move(children);
  return o;
}
// Describes what a button does when clicked: run the operation of one component on the object at
// the given path.
Json Call(const std::string& object, const std::string& component, const std::string& operation) {
  return Json{{"object", object}, {"component", component}, {"operation", operation}};
}

Json Rect(Json fields = Json::object()) { return Component("RectTransform", std::move(fields)); }
Json Label(const std::string& text, int fontSize, bool rich = false) {
  return Component(rich ? "RichText" : "Text", {{"text", text}, {"fontSize", fontSize}, {"alignment", 4}});
}
Json Rgba(float r, float g, float b, float a = 1) { return Json::array({r, g, b, a}); }
// A mesh drawn in one colour.
Json Mesh(const std::string& mesh, Json colour) {
  return Component("MeshRenderer", {{"mesh", mesh}, {"sharedMaterial", {{"color", std::move(colour)}}}});
}
// A model drawn over a built-in mesh: the window draws the model, and the
// mesh where the model cannot be loaded.
Json Modelled(const std::string& mesh, const std::string& model, Json colour) {
  Json renderer = Mesh(mesh, std::move(colour));
  renderer["fields"]["model"] = "Models/" + model;
  return renderer;
}
Json Box(float x, float y, float z, float sx, float sy, float sz, Json colour = Rgba(0.6f, 0.6f, 0.62f)) {
  Json o = Object("", Json::array({Mesh("Cube", std::move(colour)), Component("BoxCollider")}));
  o["position"] = Vec(x, y, z);
  o["scale"] = Vec(sx, sy, sz);
  return o;
}
Json Named(Json o, const std::string& name) {
  o["name"] = name;
  return o;
}
Json Inactive(Json o) {
  o["active"] = false;
  return o;
}
// Where a UI element sits: a point of its parent (0..1 on each axis) that is
// also the element's own pivot, so the offset runs inwards from that edge or
// corner and the element stays there whatever the screen's shape.
struct Place {
  float ax, ay;  // the anchor and pivot
  float x, y;    // the offset from it
  float w, h;    // the size
};
Place Centred(float x, float y, float w, float h) { return {0.5f, 0.5f, x, y, w, h}; }
Json RectAt(const Place& p) {
  return Rect({{"anchorMin", Vec2(p.ax, p.ay)},
               {"anchorMax", Vec2(p.ax, p.ay)},
               {"pivot", Vec2(p.ax, p.ay)},
               {"anchoredPosition", Vec2(p.x, p.y)},
               {"sizeDelta", Vec2(p.w, p.h)}});
}
// Fills the parent's rectangle.
Json Stretched() { return Rect({{"anchorMin", Vec2(0, 0)}, {"anchorMax", Vec2(1, 1)}, {"sizeDelta", Vec2(0, 0)}}); }
Json Caption(const std::string& text, int fontSize) {
  Json caption = Object("Text", Json::array({Stretched(), Label(text, fontSize)}));
  caption["components"][1]["fields"]["raycastTarget"] = false;
  return caption;
}
// The type scale every panel shares: a panel's title, a big counter (timer,
// goal, payout), a button's caption, and the small labels inside buttons.
constexpr int kTitleSize = 56;
constexpr int kCounterSize = 48;
constexpr int kButtonSize = 40;
constexpr int kSmallSize = 30;
// One of the UI kit's icons, drawn in `colour` (white keeps the coin's own colours); it only shows.
Json Icon(const std::string& name, const std::string& sprite, const Place& place,
          Json colour = Json::array({1, 1, 1, 1})) {
  return Object(name, Json::array({RectAt(place), Component("Image", {{"sprite", "Sprites/UI/" + sprite},
                                                                      {"color", std::move(colour)},
                                                                      {"raycastTarget", false}})}));
}
// Deep enough that white captions on it keep a contrast of 4.5:1 or more.
const Json kBlue = Json::array({0.1, 0.38, 0.82, 1});
const Json kGreen = Json::array({0.1, 0.5, 0.24, 1});
// The UI kit's raised button, sliced so its rounded corners keep their size, and its pressed look.
Json KitButtonImage(Json colour) {
  return Component("Image", {{"color", std::move(colour)}, {"sprite", "Sprites/UI/Button"}, {"type", 1}});
}
Json KitButton(Json calls) {
  return Component("Button", {{"onClick", std::move(calls)}, {"pressedSprite", "Sprites/UI/ButtonPressed"}});
}
Json PlacedButton(const std::string& name, Json call, const std::string& caption, const Place& place, int fontSize = 40,
                  Json colour = kBlue) {
  return Object(
      name, Json::array({RectAt(place), KitButtonImage(std::move(colour)), KitButton(Json::array({std::move(call)}))}),
      Json::array({Caption(caption, fontSize)}));
}
// A button with an icon at its left end; the caption fills the rest.
Json IconButton(const std::string& name, Json call, const std::string& caption, const Place& place,
                const std::string& icon, int fontSize = kButtonSize, Json colour = kBlue) {
  Json button = PlacedButton(name, std::move(call), caption, place, fontSize, std::move(colour));
  const float side = std::min(place.h * 0.55f, 64.0f), margin = place.h * 0.2f;
  button["children"][0]["components"][0]["fields"]["anchoredPosition"] = Vec2((side + margin) * 0.5f, 0);
  button["children"][0]["components"][0]["fields"]["sizeDelta"] = Vec2(-(side + margin), 0);
  button["children"].push_back(Icon("Icon", icon, {0, 0.5f, margin, 2, side, side}));
  return button;
}
// A button of the usual size centred at `position` (a Vec2).
Json ButtonObject(const std::string& name, Json call, const std::string& caption, Json position) {
  if (!position.is_array() || position.size() != 2) throw std::logic_error(name + ": the position must be a Vec2");
  return PlacedButton(name, std::move(call), caption,
                      Centred(position[0].get<float>(), position[1].get<float>(), 320, 110));
}
// A panel over the whole screen. Its backdrop takes the touches that miss its
// buttons; `dim` is how much of what lies below it shows darkened.
Json Panel(const std::string& name, Json children, bool active, float dim = 0.5f) {
  Json panel = Object(name, Json::array({Stretched(), Component("Image", {{"color", Json::array({0, 0, 0, dim})}})}),
                      std::move(children));
  return active ? panel : Inactive(std::move(panel));
}
// The opaque card a modal panel draws its content on, at the screen's centre;
// the content follows it as the panel's later children.
Json Card(float w, float h, float y = 0) {
  return Object("Card", Json::array({RectAt(Centred(0, y, w, h)),
                                     Component("Image", {{"color", Json::array({0.13, 0.16, 0.24, 1})},
                                                         {"sprite", "Sprites/UI/Panel"},
                                                         {"type", 1},
                                                         {"raycastTarget", false}})}));
}

// --- skins

constexpr int kSkinPrices[] = {0, 300, 400, 500, 800, 1200};
// The eater's body colour for each skin number.
constexpr float kSkinColours[][4] = {{1, 0.55f, 0.2f, 1},     {0.95f, 0.35f, 0.35f, 1}, {0.35f, 0.6f, 0.95f, 1},
                                     {0.98f, 0.8f, 0.25f, 1}, {0.6f, 0.95f, 0.2f, 1},   {0.75f, 0.45f, 0.9f, 1}};
static_assert(std::size(kSkinColours) == std::size(kSkinPrices));
Json SkinColour(int skin) {
  const float* c = kSkinColours[skin];
  return Rgba(c[0], c[1], c[2], c[3]);
}

// --- what the eater eats

struct ItemKind {
  const char* name;
  // Only the look: Items::Add gives each item a box collider whatever its mesh.
  const char* mesh;
  float minEdge, maxEdge;  // cube edge of the item's collider
  float r = 0.8f, g = 0.8f, b = 0.8f;
};
// Colours: bright and saturated, each kind its own hue, and none the eater's
// orange. Diagonal = edge × √3. Crumbs stay below 0.06 (under 6 points), snacks below
// the eater's 1.73 at scale 1, and the big ones need a grown eater.
constexpr ItemKind kCrumbs[] = {{"Crumb", "Sphere", 0.015f, 0.033f, 0.98f, 0.9f, 0.55f},
                                {"Seed", "Sphere", 0.012f, 0.03f, 0.62f, 0.42f, 0.28f}};
constexpr ItemKind kSnacks[] = {
    {"Apple", "Sphere", 0.25f, 0.45f, 0.93f, 0.2f, 0.25f}, {"Cookie", "Cylinder", 0.2f, 0.4f, 0.66f, 0.4f, 0.22f},
    {"Box", "Cube", 0.3f, 0.7f, 0.2f, 0.72f, 0.7f},        {"Can", "Cylinder", 0.25f, 0.5f, 0.25f, 0.58f, 0.98f},
    {"Ball", "Sphere", 0.4f, 0.9f, 1.0f, 0.88f, 0.15f},    {"Chair", "Cube", 0.6f, 0.95f, 0.66f, 0.38f, 0.9f}};
constexpr ItemKind kBig[] = {{"Crate", "Cube", 1.1f, 1.6f, 0.58f, 0.8f, 0.25f},
                             {"Bench", "Cube", 1.3f, 2.0f, 0.95f, 0.45f, 0.7f},
                             {"Car", "Cube", 1.8f, 2.6f, 0.9f, 0.15f, 0.3f}};

class Items {
 public:
  explicit Items(Random& r) : random(r) {}

  // Crumbs float a little above the ground, where the eater's body passes.
  void Add(const ItemKind& kind, float x, float z) {
    const float edge = random.Range(kind.minEdge, kind.maxEdge);
    const bool crumb = edge * kSqrt3 < 0.06f;
    // A hand above the ground: an item resting on it would be paired with the ground every physics step.
    const float y = crumb ? 0.25f : edge * 0.5f + 0.1f;
    // A plain collider on the edible layer: the eater's trigger finds it and its body passes through.
    Json body = Object(
        "Body", Json::array({Modelled(kind.mesh, kind.name, Rgba(kind.r, kind.g, kind.b)), Component("BoxCollider")}));
    body["layer"] = kEdibleLayer;
    body["scale"] = Vec(edge, edge, edge);
    Json item = Object(std::string(kind.name) + " " + std::to_string(++count), Json::array(), Json::array({body}));
    item["position"] = Vec(x, y, z);
    item["rotation"] = Vec(0, Round3(random.Range(0, 360)), 0);
    list.push_back(std::move(item));
  }
  template <size_t N>
  void AddAny(const ItemKind (&kinds)[N], float x, float z) {
    Add(kinds[random.Index(static_cast<int>(N))], x, z);
  }
  // A cluster's item, kept out of the start's lane so the trail there is all
  // the eater meets when it sets off straight ahead or back.
  template <size_t N>
  void AddOffLane(const ItemKind (&kinds)[N], float x, float z) {
    if (std::abs(z) < 2.5f && x > -10 && x < 20) z += z < 0 ? -4.0f : 4.0f;
    AddAny(kinds, x, z);
  }
  Json Take() { return std::move(list); }

 private:
  Random& random;
  Json list = Json::array();
  int count = 0;
};

// A trail of snacks straight ahead (+x) of the eater, then clusters with
// crumbs around and big items at their edges, the first ones close to the
// start. The boss of level L has 1800 + 400 L health, so each level holds
// about 1.4 times the full-point items that takes.
Json LevelItems(Random& random, int level) {
  Items items(random);
  for (int i = 0; i < 12; ++i)
    items.Add({"Cookie", "Cylinder", 0.35f, 0.35f, 0.66f, 0.4f, 0.22f}, 2.0f + 1.25f * static_cast<float>(i), 0);
  for (int i = 0; i < 8; ++i) items.AddAny(kCrumbs, -2.0f - 0.6f * static_cast<float>(i), 0.0f);
  const int clusters = 10 + 2 * level;
  for (int c = 0; c < clusters; ++c) {
    const float reach = std::min(kFieldHalf - 6, 12.0f + 2.5f * static_cast<float>(c));
    float cx = random.Range(-reach, reach);
    float cz = random.Range(-reach, reach);
    // Clear of the start, so the eater is seen first and nothing big stands on it.
    if (std::abs(cx) < 9 && std::abs(cz) < 9) cx = cx < 0 ? cx - 9 : cx + 9;
    const float spread = random.Range(3, 6);
    for (int i = 0; i < 35; ++i)
      items.AddOffLane(kSnacks, cx + random.Range(-spread, spread), cz + random.Range(-spread, spread));
    for (int i = 0; i < 6; ++i)
      items.AddOffLane(kCrumbs, cx + random.Range(-spread, spread), cz + random.Range(-spread, spread));
    for (int i = 0; i < 3; ++i) {
      const float angle = random.Range(0, 6.2831853f);
      items.AddOffLane(kBig, cx + std::cos(angle) * (spread + 2), cz + std::sin(angle) * (spread + 2));
    }
  }
  return items.Take();
}

// Walls and blocks stand on their own, each a root object: a collider without
// a parent is never eaten, so no eater, however big, swallows the field's edge.
Json Obstacles(Random& random) {
  Json obstacles = Json::array({Named(Box(0, 1.5f, kFieldHalf, 2 * kFieldHalf, 3, 1), "Wall North"),
                                Named(Box(0, 1.5f, -kFieldHalf, 2 * kFieldHalf, 3, 1), "Wall South"),
                                Named(Box(kFieldHalf, 1.5f, 0, 1, 3, 2 * kFieldHalf), "Wall East"),
                                Named(Box(-kFieldHalf, 1.5f, 0, 1, 3, 2 * kFieldHalf), "Wall West")});
  const int blocks = 4 + random.Index(4);
  for (int i = 0; i < blocks; ++i) {
    // Away from the start and its trail.
    float x = random.Range(-kFieldHalf + 5, kFieldHalf - 5);
    const float z = random.Range(-kFieldHalf + 5, kFieldHalf - 5);
    if (std::abs(z) < 4 && x > -12 && x < 20) x = -20;
    const float sx = random.Range(2, 5), sz = random.Range(2, 5), sy = random.Range(1.5f, 3);
    obstacles.push_back(
        Named(Box(x, sy * 0.5f, z, sx, sy, sz, Rgba(0.52f, 0.56f, 0.66f)), "Block " + std::to_string(i + 1)));
  }
  return obstacles;
}

// A bar 6 long that turns about the upright axis. Its x is between -30 and -15 and its z between
// 15 and 30, clear of the start and the trail.
Json Spinner(Random& random) {
  Json spinner =
      Named(Box(random.Range(-30, -15), 0.6f, random.Range(15, 30), 6, 0.4f, 0.4f, Rgba(0.85f, 0.3f, 0.3f)), "Spinner");
  spinner["components"].push_back(Component("Rotate", {{"axis", Vec(0, 1, 0)}, {"speed", 60}}));
  // Kinematic, so that the Rotate component moves the bar and collisions or gravity do not.
  spinner["components"].push_back(Component("Rigidbody", {{"isKinematic", true}}));
  return spinner;
}

// Whatever stands between the two posts turns see-through.
Json FadeZone() {
  // The manager gets its own object's collider and the two posts by name. LevelScene must
  // therefore add markers called FadeStart and FadeEnd; they stand at x -6 and 6, on the zone's
  // line at z -20.
  Json zone = Object("FadeZone", Json::array({Component("BoxCollider", {{"isTrigger", true}}),
                                              Component("FadeColliderManager", {{"startPoint", Ref("FadeStart")},
                                                                                {"endPoint", Ref("FadeEnd")},
                                                                                {"boxCollider", Ref("FadeZone")}})}));
  zone["position"] = Vec(0, 1, -20);
  return zone;
}
// A bare point in the scene: a name and a position, with no components.
Json Marker(const std::string& name, float x, float y, float z) {
  Json o = Object(name);
  o["position"] = Vec(x, y, z);
  return o;
}

// The eater's colour for each skin number of the shop.
Json SkinOf(const std::string& body) {
  Json colours = Json::array();
  for (int skin = 0; skin < static_cast<int>(std::size(kSkinColours)); ++skin) colours.push_back(SkinColour(skin));
  return Component("PlayerSkin",
                   {{"body", {{"object", body}, {"component", "MeshRenderer"}}}, {"skinColors", colours}});
}

Json Player() {
  Json fx =
      Object("SizeUpFx", Json::array({Component("Animator", {{"states", {{"SizeUp", 0.5}}}}),
                                      Component("AudioSource", {{"clip", "Audio/SizeUp"}, {"playOnEnable", false}}),
                                      // Sparkles ringing out from the eater as it grows.
                                      Component("ParticleSystem", {{"playOnAwake", false},
                                                                   {"burstCount", 40},
                                                                   {"maxParticles", 80},
                                                                   {"shape", 2},
                                                                   {"shapeRadius", 0.5},
                                                                   {"startSpeedMin", 2.5},
                                                                   {"startSpeedMax", 4},
                                                                   {"startLifetimeMin", 0.45},
                                                                   {"startLifetimeMax", 0.7},
                                                                   {"startSizeMin", 0.12},
                                                                   {"startSizeMax", 0.22},
                                                                   {"drag", 2.5},
                                                                   {"endSizeScale", 0.2},
                                                                   {"scaleWithObject", true},
                                                                   {"startColor", Rgba(1, 0.95, 0.6)}})}));
  // The floating count over the eater, "eaten / threshold" over the growth bar, on a world-space canvas
  // held a little above the eater's top (its rectangle places it: there is no parent rectangle).
  const auto countLabel = [](const std::string& name, const std::string& text, float x) {
    Json label = Label(text, 44, true);
    label["fields"]["color"] = Rgba(1, 1, 1);
    label["fields"]["raycastTarget"] = false;
    return Object(name, Json::array({Rect({{"anchoredPosition", Vec2(x, 0)}, {"sizeDelta", Vec2(90, 60)}}), label}));
  };
  const auto bar = [](const std::string& name, Json image) {
    image["fields"]["raycastTarget"] = false;
    return Object(name, Json::array({Rect({{"anchoredPosition", Vec2(0, -42)}, {"sizeDelta", Vec2(200, 18)}}), image}));
  };
  Json box = Object(
      "ItemsCountBox",
      Json::array({Rect({{"anchoredPosition", Vec2(0, 1.3f)}, {"sizeDelta", Vec2(200, 110)}}),
                   Component("Canvas", {{"renderMode", 2}})}),
      Json::array({countLabel("EatCount", "0", -55), countLabel("Slash", "/", 0), countLabel("MaxCount", "50", 55),
                   bar("FillBack", Component("Image", {{"color", Rgba(0.1f, 0.1f, 0.12f, 0.6f)}})),
                   bar("Fill", Component("Image", {{"type", 3},
                                                   {"fillAmount", 0},
                                                   {"fillEaseSeconds", 0.35f},
                                                   {"color", Rgba(1, 0.82f, 0.2f)}}))}));
  box["scale"] = Vec(0.01f, 0.01f, 0.01f);
  Json player = Object(
      "Player",
      Json::array(
          {SkinOf("Player/Body"),
           Component("CharacterController", {{"radius", 0.5}, {"height", 1.0}, {"center", Vec(0, 0, 0)}}),
           // The mouth: a trigger a little wider than the body. The body stays the first collider: it is the eater's
           // size.
           Component("SphereCollider", {{"isTrigger", true}, {"radius", 0.6}}),
           Component("PlayerController", {{"joystick", {{"object", "Canvas/Joystick"}, {"component", "Joystick"}}},
                                          {"controller", {{"object", "Player"}, {"component", "CharacterController"}}},
                                          {"speed", 6},
                                          {"gravity", 20}}),
           // Inside the walls' inner faces; a few units under the ground it has fallen.
           Component("FieldGuard", {{"fieldMin", Vec(-kFieldHalf + 0.5f, -3, -kFieldHalf + 0.5f)},
                                    {"fieldMax", Vec(kFieldHalf - 0.5f, 1000, kFieldHalf - 0.5f)}}),
           Component("Animator", {{"states", {{"Eat", 0.2}}}}),
           Component("ObjectsDetector", {{"maxCount", 50},
                                         {"playerAnim", {{"object", "Player"}, {"component", "Animator"}}},
                                         {"sizeUpAnim", {{"object", "Player/SizeUpFx"}, {"component", "Animator"}}},
                                         {"sizeUpfx", Ref("Player/SizeUpFx")},
                                         {"eatItemsCouTxt", Ref("Player/ItemsCountBox/EatCount")},
                                         {"maxItemsCouText", Ref("Player/ItemsCountBox/MaxCount")},
                                         {"fillImg", Ref("Player/ItemsCountBox/Fill")},
                                         {"itemsCountBox", Ref("Player/ItemsCountBox")},
                                         {"scaleObjTra", Ref("Player")},
                                         {"gameManager", Ref("GameManager")}})}),
      // The drawn body is its own child, free of colliders, so growth can pulse it without touching the rules.
      Json::array({Object("Body", Json::array({Modelled("Sphere", "Eater", Rgba(1, 0.55f, 0.2f))})), fx, box}));
  player["tag"] = "Player";
  player["layer"] = kEaterLayer;
  player["position"] = Vec(0, 0.5f, 0);
  return player;
}

// One switch row of the settings panel: its label, and the switch. The track
// shows "关" beside the knob's off place; the green on-state background, shown
// only while the switch is on, covers it with "开".
Json SettingSwitch(const std::string& name, const std::string& operation, const std::string& label, float y) {
  const auto text = [](const std::string& objectName, const std::string& caption, float x) {
    Json t = Object(objectName, Json::array({RectAt(Centred(x, 0, 60, 60)), Label(caption, 30)}));
    t["components"][1]["fields"]["raycastTarget"] = false;
    return t;
  };
  Json sw = Object(
      "Switch",
      Json::array(
          {RectAt(Centred(110, 0, 150, 70)),
           Component("Image",
                     {{"color", Json::array({0.42, 0.45, 0.52, 1})}, {"sprite", "Sprites/UI/Panel"}, {"type", 1}}),
           Component("Button", {{"onClick", Json::array({Call("Canvas/SettingPanel", "SettingPanel", operation)})}})}),
      Json::array(
          {text("Off", "关", 33),
           Object("Bg",
                  Json::array({Stretched(), Component("Image", {{"color", kGreen},
                                                                {"sprite", "Sprites/UI/Panel"},
                                                                {"type", 1},
                                                                {"raycastTarget", false}})}),
                  Json::array({text("On", "开", -33)})),
           Object("Knob", Json::array({RectAt(Centred(0, 0, 56, 56)),
                                       Component("Image", {{"sprite", "Sprites/Disc"}, {"raycastTarget", false}})}))}));
  Json caption = Object("Label", Json::array({RectAt(Centred(-110, 0, 200, 70)), Label(label, kButtonSize)}));
  caption["components"][1]["fields"]["raycastTarget"] = false;
  return Object(name, Json::array({RectAt(Centred(0, y, 480, 80))}), Json::array({caption, sw}));
}

Json SettingPanelObject() {
  const std::string panel = "Canvas/SettingPanel";
  const std::string sw = panel + "/";
  Json title = Object("Title", Json::array({RectAt(Centred(0, 310, 400, 80)), Label("设置", kTitleSize)}));
  title["components"][1]["fields"]["raycastTarget"] = false;
  Json content = Json::array(
      {Card(640, 760), title, SettingSwitch("Music", "Music", "音乐", 200), SettingSwitch("Sound", "Sound", "音效", 90),
       SettingSwitch("Vibrate", "Vibrate", "震动", -20),
       PlacedButton("PrivacyButton", Call(panel, "SettingPanel", "GetPrivacy"), "隐私政策", Centred(0, -150, 320, 100)),
       PlacedButton("CloseButton", Call(panel, "SettingPanel", "Close"), "关闭", Centred(0, -280, 320, 100))});
  // Starts active: the panel hides itself when first started.
  Json settings = Panel("SettingPanel", std::move(content), true, 0.85f);
  settings["components"].push_back(Component("SettingPanel", {{"musicBg", Ref(sw + "Music/Switch/Bg")},
                                                              {"musicS", Ref(sw + "Music/Switch/Knob")},
                                                              {"soundBg", Ref(sw + "Sound/Switch/Bg")},
                                                              {"soundS", Ref(sw + "Sound/Switch/Knob")},
                                                              {"vibrateBg", Ref(sw + "Vibrate/Switch/Bg")},
                                                              {"vibrateS", Ref(sw + "Vibrate/Switch/Knob")}}));
  return settings;
}

// --- coins, upgrades and the skin shop

// The UI kit's coin, in its own colours; it only shows.
Json CoinImage() { return Component("Image", {{"sprite", "Sprites/UI/IconCoin"}, {"raycastTarget", false}}); }

// At the top right, left of the settings button; it only shows, so touches pass
// through it. The coin sits at its right end and the amount grows leftwards
// from it, so a long amount never reaches the top row's middle.
Json Wallet() {
  Json amount = Object("Amount", Json::array({RectAt({1, 0.5f, -70, 0, 190, 80}), Label("$0", kCounterSize)}));
  amount["components"][1]["fields"]["raycastTarget"] = false;
  amount["components"][1]["fields"]["alignment"] = 5;  // middle right
  return Object("Wallet", Json::array({RectAt({1, 1, -220, -30, 260, 80})}),
                Json::array({Object("Icon", Json::array({RectAt({1, 0.5f, 0, 0, 60, 60}), CoinImage()})), amount}));
}

// One upgrade button: the price label and the three faces (coins, video, maximum).
Json UpgradeButton(const std::string& name, const std::string& operation, const std::string& caption, float x) {
  const auto face = [](Json f, bool active) { return active ? f : Inactive(std::move(f)); };
  Json button =
      Object(name, Json::array({RectAt(Centred(x, 0, 300, 140)), KitButtonImage(Rgba(0.1f, 0.5f, 0.24f)),
                                KitButton(Json::array({Call("UpgradeManager", "UpgradeManager", operation)}))}));
  button["children"] = Json::array(
      {Object("Caption", Json::array({RectAt(Centred(0, 35, 300, 60)), Label(caption, kButtonSize)})),
       Object("Price", Json::array({RectAt(Centred(40, -30, 160, 50)), Label("200", kSmallSize)})),
       face(Icon("Gold", "IconCoin", Centred(-60, -30, 44, 44)), true),
       face(Icon("Ad", "IconVideo", Centred(-60, -30, 48, 44)), false),
       face(Object("Max", Json::array({RectAt(Centred(-70, -30, 120, 50)), Label("Max", kSmallSize)})), false)});
  return button;
}

// Along the bottom edge, below the start button, clear of the eater.
Json UpgradeButtons() {
  return Object("UpgradeButtons", Json::array({RectAt({0.5f, 0, 0, 40, 700, 140})}),
                Json::array({UpgradeButton("SizeButton", "SizeUp", "变大", -180),
                             UpgradeButton("TimeButton", "TimeUp", "加时", 180)}));
}

// A shop item: named by the skin number, with the selected marker, the select
// button and the buy button as its first three children, then the eater as it
// looks in this skin. The buy button lies over the select button, so a skin is
// selected only once bought; the free skin has no buy button.
Json SkinItem(int skin, float x, float y) {
  const std::string shop = "Canvas/ShopPanel";
  Json marker = Inactive(Object(
      "Selected",
      Json::array(
          {RectAt({1, 1, -8, -8, 90, 44}),
           Component("Image",
                     {{"color", kGreen}, {"sprite", "Sprites/UI/Button"}, {"type", 1}, {"raycastTarget", false}})}),
      Json::array({Icon("Tick", "IconTick", {0, 0.5f, 6, 2, 26, 26}), Caption("已选", 26)})));
  marker["children"][1]["components"][0]["fields"]["anchoredPosition"] = Vec2(14, 0);
  marker["children"][1]["components"][0]["fields"]["sizeDelta"] = Vec2(-28, 0);
  Json select = PlacedButton("SelectButton", Call(shop, "ShopManager", "Select"), "选择", {0.5f, 0, 0, 20, 260, 80});
  Json children = Json::array({marker, select});
  if (kSkinPrices[skin] > 0) {
    // The price label is the button's only text: the shop reads the price back from it.
    // Locked until bought: the lock at its left, the coin beside the price.
    Json buy = IconButton("BuyButton", Call(shop, "ShopManager", "Purchase"), "0", {0.5f, 0, 0, 20, 260, 80},
                          "IconLock", kButtonSize, Json::array({0.72, 0.33, 0.0, 1}));
    buy["children"][0]["components"][0]["fields"]["sizeDelta"] = Vec2(-(44 + 16) * 2, 0);
    buy["children"][0]["components"][0]["fields"]["anchoredPosition"] = Vec2(0, 0);
    buy["children"].push_back(Icon("Coin", "IconCoin", {1, 0.5f, -16, 2, 40, 40}));
    children.push_back(std::move(buy));
  }
  Json look = Object(
      "Look", Json::array({RectAt({0.5f, 1, 0, -15, 130, 130}), Component("Image", {{"sprite", "Sprites/EaterIcon"},
                                                                                    {"color", SkinColour(skin)},
                                                                                    {"raycastTarget", false}})}));
  if (kSkinPrices[skin] == 0) children.push_back(Object("Free", Json::array({Rect()})));
  children.push_back(look);
  return Object(
      std::to_string(skin),
      Json::array({RectAt(Centred(x, y, 320, 260)), Component("Image", {{"color", Json::array({0.2, 0.24, 0.34, 1})},
                                                                        {"sprite", "Sprites/UI/Panel"},
                                                                        {"type", 1},
                                                                        {"raycastTarget", false}})}),
      std::move(children));
}

Json ShopPanelObject() {
  const std::string shop = "Canvas/ShopPanel";
  Json items = Json::array();
  Json refs = Json::array();
  Json prices = Json::array();
  for (int skin = 0; skin < static_cast<int>(std::size(kSkinPrices)); ++skin) {
    // Three columns fit the narrowest canvas, an upright phone's 1080 units.
    items.push_back(SkinItem(skin, -340.0f + 340.0f * static_cast<float>(skin % 3), skin < 3 ? 145.0f : -145.0f));
    refs.push_back(Ref(shop + "/Items/" + std::to_string(skin)));
    prices.push_back(kSkinPrices[skin]);
  }
  // Hidden until a purchase is refused; then shown for the length of its animation.
  // On the kit's card, with the coin it is about.
  Json toast =
      Inactive(Object("Toast",
                      Json::array({RectAt(Centred(0, 0, 600, 120)),
                                   Component("Image", {{"color", Json::array({0.1, 0.1, 0.12, 0.95})},
                                                       {"sprite", "Sprites/UI/Panel"},
                                                       {"type", 1},
                                                       {"raycastTarget", false}}),
                                   Component("Animator", {{"states", {{"Toast", 1.5}}}})}),
                      Json::array({Caption("金币不足", 44), Icon("Coin", "IconCoin", {0, 0.5f, 40, 0, 64, 64})})));
  toast["children"][0]["components"][0]["fields"]["anchoredPosition"] = Vec2(40, 0);
  toast["children"][0]["components"][0]["fields"]["sizeDelta"] = Vec2(-80, 0);
  Json title = Object("Title", Json::array({RectAt({0.5f, 1, 0, -30, 400, 80}), Label("皮肤", kTitleSize)}));
  title["components"][1]["fields"]["raycastTarget"] = false;
  // Opaque: the start panel's buttons must not show through the shop.
  Json panel = Panel(
      "ShopPanel",
      Json::array({title, Object("Items", Json::array({RectAt(Centred(0, 0, 1000, 550))}), items), toast,
                   PlacedButton("CloseButton", Call(shop, "ShopPanel", "Close"), "关闭", {0.5f, 0, 0, 40, 320, 100})}),
      false, 1);
  panel["components"][1]["fields"]["color"] = Json::array({0.1, 0.12, 0.18, 1});
  panel["components"].push_back(Component("ShopPanel"));
  panel["components"].push_back(
      Component("ShopManager", {{"prices", prices},
                                {"buttons", refs},
                                {"toast", {{"object", shop + "/Toast"}, {"component", "Animator"}}},
                                {"coinsManager", Ref("CoinsManager")}}));
  panel["components"].push_back(Component(
      "ToastShow", {{"animator", {{"object", shop + "/Toast"}, {"component", "Animator"}}}, {"state", "Toast"}}));
  return panel;
}

// The coin payout on a win panel: the amount, the two claims and the pile of
// coin icons that fly to the wallet.
void AddPayout(Json& panel, const std::string& path) {
  Json coins = Json::array();
  for (int i = 0; i < 10; ++i) {
    Json coin = Object(
        "Coin" + std::to_string(i),
        Json::array(
            {Rect({{"anchoredPosition", Vec2(static_cast<float>(i % 5 - 2) * 70, static_cast<float>(i / 5) * 70 - 35)},
                   {"sizeDelta", Vec2(60, 60)}}),
             CoinImage()}));
    coin["scale"] = Vec(0, 0, 0);
    coins.push_back(std::move(coin));
  }
  // The amount reads on from the coin at its left.
  Json earned = Object("EarnedCoins", Json::array({RectAt(Centred(115, 160, 300, 100)), Label("+0", 64)}));
  earned["components"][1]["fields"]["alignment"] = 3;  // middle left
  earned["components"][1]["fields"]["raycastTarget"] = false;
  panel["children"].push_back(std::move(earned));
  panel["children"].push_back(Icon("CoinIcon", "IconCoin", Centred(-80, 160, 72, 72)));
  panel["children"].push_back(
      ButtonObject("ClaimButton", Call(path, "CoinsAnimation", "RecoverMultiple"), "领取", Vec2(-220, 30)));
  panel["children"].push_back(IconButton("DoubleButton", Call(path, "CoinsAnimation", "PlayerOnDoubleClick"),
                                         "双倍领取", Centred(220, 30, 320, 110), "IconVideo"));
  panel["children"].push_back(
      Inactive(Object("PileOfCoins", Json::array({Rect({{"sizeDelta", Vec2(400, 200)}})}), coins)));
  panel["components"].push_back(
      Component("CoinsAnimation", {{"pileOfCoins", Ref(path + "/PileOfCoins")},
                                   {"coinsAmount", 1000},
                                   {"targetPos", Ref("Canvas/Wallet/Icon")},
                                   {"offset", Vec(0, 0, 0)},
                                   {"earnedCoinsText", {{"object", path + "/EarnedCoins"}, {"component", "Text"}}}}));
}

// The framework's canvas fix sets the scaler for the screen's shape; the
// layouts anchor to the edges of whatever rectangle that gives.
Json HudCanvasComponents() {
  return Json::array({Rect(), Component("Canvas", {{"renderMode", 0}, {"sortingOrder", 0}}),
                      Component("CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1920, 1080)}}),
                      Component("CanvasFix")});
}

// The SDK's age-rating mark in the bottom-left corner, clear of the other buttons;
// the mark is also its button, which opens the age notice.
Json AgeMark(const std::string& path) {
  const auto mark = [&](const char* type) { return Json{{"object", path + "/Mark"}, {"component", type}}; };
  return Object("AgeMark",
                Json::array({RectAt({0, 0, 30, 30, 110, 140}),
                             Component("AgeWidget", {{"_ageImage", mark("Image")}, {"_ageBtn", mark("Button")}})}),
                Json::array({Object("Mark", Json::array({Stretched(), Component("Image"), Component("Button")}))}));
}

// The level's goal, the health its boss will have, on a panel (a label that lets touches through).
Json BossTargetLabel(const std::string& panel, const Place& place, int fontSize) {
  Json label = Label("目标", fontSize);
  label["fields"]["raycastTarget"] = false;
  return Object(
      "BossTarget",
      Json::array({RectAt(place), label,
                   Component("BossTarget", {{"label", {{"object", panel + "/BossTarget"}, {"component", "Text"}}}})}));
}

Json HudCanvas(bool bonus) {
  const std::string gm = "GameManager";
  Json joystick = Object(
      "Joystick",
      Json::array(
          {Rect({{"anchorMin", Vec2(0, 0)}, {"anchorMax", Vec2(1, 1)}, {"sizeDelta", Vec2(0, 0)}}),
           Component("Joystick", {{"center", {{"object", "Canvas/Joystick/Center"}, {"component", "RectTransform"}}},
                                  {"knob", {{"object", "Canvas/Joystick/Knob"}, {"component", "RectTransform"}}},
                                  {"range", 0.5},
                                  {"fixedJoystick", false}})}),
      Json::array({Object("Center", Json::array({Rect({{"sizeDelta", Vec2(200, 200)}}),
                                                 Component("Image", {{"sprite", "Sprites/Ring"},
                                                                     {"color", Json::array({1, 1, 1, 0.6})},
                                                                     {"raycastTarget", false}})})),
                   Object("Knob", Json::array({Rect({{"sizeDelta", Vec2(90, 90)}}),
                                               Component("Image", {{"sprite", "Sprites/Disc"},
                                                                   {"color", Json::array({1, 1, 1, 0.85})},
                                                                   {"raycastTarget", false}})}))}));
  // The eater stands at the screen's centre: the buttons keep to the edges and
  // corners. Places the second game half fills: upgrade buttons and the free-coins button.
  // The backdrop is clear: the player sees the level, and a touch before the start does not steer.
  Json start = Panel("StartPanel",
                     Json::array({IconButton("StartButton", Call(gm, "GameManager", "StartGame"), "开始",
                                             {0.5f, 0, 0, 200, 360, 120}, "IconPlay", kTitleSize),
                                  UpgradeButtons(),
                                  IconButton("FreeCoinsButton", Call(gm, "GameManager", "ShowRewardVideo"), "免费金币",
                                             {1, 1, -40, -130, 300, 110}, "IconVideo"),
                                  PlacedButton("ShopButton", Call("Canvas/ShopPanel", "ShopPanel", "Open"), "皮肤",
                                               {0, 1, 40, -130, 240, 110}),
                                  AgeMark("Canvas/StartPanel/AgeMark"),
                                  BossTargetLabel("Canvas/StartPanel", {0.5f, 1, 0, -30, 400, 80}, 56)}),
                     true, 0);
  Json timerText = Object("TimerText", Json::array({RectAt({0.5f, 1, 0, -30, 240, 80}), Label("01:00", kTitleSize)}));
  timerText["components"][1]["fields"]["raycastTarget"] = false;
  Json settingButton = IconButton("SettingButton", Call(gm, "UIManager", "OpenSetting"), "设置",
                                  {1, 1, -40, -30, 160, 80}, "IconGear", kSmallSize);
  // Clear, and it lets touches through to the joystick: the game is played under it.
  Json game =
      Panel("GamePanel",
            Json::array({timerText, settingButton, BossTargetLabel("Canvas/GamePanel", {0, 1, 40, -110, 300, 60}, 40)}),
            false, 0);
  game["components"][1]["fields"]["raycastTarget"] = false;
  // The title in the coin's gold, as the boss stage's win says it.
  Json winTitle = Object("Title", Json::array({RectAt(Centred(0, bonus ? 270 : 50, 600, 90)), Label("胜利!", 64)}));
  winTitle["components"][1]["fields"]["color"] = Rgba(1, 0.82f, 0.2f);
  winTitle["components"][1]["fields"]["raycastTarget"] = false;
  Json win = Panel("WinPanel",
                   Json::array({Card(bonus ? 900 : 520, bonus ? 660 : 480, bonus ? 0 : -120), winTitle,
                                ButtonObject("NextButton", Call(gm, "GameManager", "Next"), "下一关", Vec2(0, -100)),
                                ButtonObject("HomeButton", Call(gm, "GameManager", "Home"), "主页", Vec2(0, -240))}),
                   false);
  if (bonus) AddPayout(win, "Canvas/WinPanel");
  Json soon =
      Panel("CommingSoonPanel",
            Json::array({Card(600, 420, -90),
                         Object("Text", Json::array({Rect({{"sizeDelta", Vec2(560, 120)}}), Label("敬请期待", 64)})),
                         ButtonObject("HomeButton", Call(gm, "GameManager", "Home"), "主页", Vec2(0, -200))}),
            false);
  Json retry = Panel("RetryPanel",
                     Json::array({Card(520, 200, -100), ButtonObject("RetryButton", Call(gm, "GameManager", "Reload"),
                                                                     "重试", Vec2(0, -100))}),
                     false);
  Json timeUp =
      Panel("TimeUpPanel",
            Json::array({Card(560, 200),
                         Object("Text", Json::array({Rect({{"sizeDelta", Vec2(520, 140)}}), Label("时间到!", 80)}))}),
            false);
  timeUp["scale"] = Vec(0, 0, 0);
  Json caption = Object("LevelText", Json::array({RectAt({0, 1, 40, -30, 300, 80}), Label("关卡 1", kCounterSize)}));
  caption["components"][1]["fields"]["raycastTarget"] = false;
  // The wallet comes last: it shows over the shop, where the coins are spent.
  return Object("Canvas", HudCanvasComponents(),
                Json::array({joystick, caption, start, game, win, soon, retry, timeUp, SettingPanelObject(),
                             ShopPanelObject(), Wallet()}));
}

Json Managers(float maxTime, const std::string& music) {
  Json gameManager = Object(
      "GameManager",
      Json::array({Component("GameManager", {{"retryPanel", Ref("Canvas/RetryPanel")},
                                             {"winPanel", Ref("Canvas/WinPanel")},
                                             {"startPanel", Ref("Canvas/StartPanel")},
                                             {"commingSoonPanel", Ref("Canvas/CommingSoonPanel")},
                                             {"gamePanel", Ref("Canvas/GamePanel")},
                                             {"levelText", {{"object", "Canvas/LevelText"}, {"component", "Text"}}},
                                             {"timer", Ref("Timer")}}),
                   Component("UIManager", {{"Setting", Ref("Canvas/SettingPanel")}, {"music", music}}),
                   Component("AudioManager"), Component("MenuManager")}));
  Json timer = Object(
      "Timer",
      Json::array({Component("Timer", {{"timerText", {{"object", "Canvas/GamePanel/TimerText"}, {"component", "Text"}}},
                                       {"timeUpPanel", Ref("Canvas/TimeUpPanel")},
                                       {"maxTimeInSeconds", maxTime}})}));
  Json wallet = Object(
      "CoinsManager",
      Json::array({Component("CoinsManager",
                             {{"collectedMoneyText", {{"object", "Canvas/Wallet/Amount"}, {"component", "Text"}}}})}));
  const std::string up = "Canvas/StartPanel/UpgradeButtons/";
  const auto text = [](const std::string& path) { return Json{{"object", path}, {"component", "Text"}}; };
  Json upgrades =
      Object("UpgradeManager", Json::array({Component("UpgradeManager", {{"sizePrice", 200},
                                                                         {"timePrice", 200},
                                                                         {"sizeText", text(up + "SizeButton/Price")},
                                                                         {"timeText", text(up + "TimeButton/Price")},
                                                                         {"sizeGold", Ref(up + "SizeButton/Gold")},
                                                                         {"sizeAd", Ref(up + "SizeButton/Ad")},
                                                                         {"sizeMax", Ref(up + "SizeButton/Max")},
                                                                         {"timeGold", Ref(up + "TimeButton/Gold")},
                                                                         {"timeAd", Ref(up + "TimeButton/Ad")},
                                                                         {"timeMax", Ref(up + "TimeButton/Max")},
                                                                         {"coinsManager", Ref("CoinsManager")}})}));
  return Json::array({gameManager, timer, wallet, upgrades});
}

// The persistent services: the first scene that brings them keeps them.
Json Services() {
  // A card between the top row and the eater, whichever way the screen is turned: the
  // game goes on under it (nothing else waits for the network), and its retry asks the
  // device again at once.
  const std::string manager = "InternetManager";
  Json text = Object("Text", Json::array({RectAt({0.5f, 1, 0, -25, 700, 80}), Label("网络连接失败，请检查网络", 44)}));
  text["components"][1]["fields"]["raycastTarget"] = false;
  Json card = Object(
      "NoInternetPanel",
      Json::array(
          {Rect({{"anchorMin", Vec2(0.5f, 0.75f)}, {"anchorMax", Vec2(0.5f, 0.75f)}, {"sizeDelta", Vec2(740, 220)}}),
           // Dark under the white caption, so it reads.
           Component("Image",
                     {{"color", Json::array({0.12, 0.12, 0.16, 0.95})}, {"sprite", "Sprites/UI/Panel"}, {"type", 1}})}),
      Json::array({text, PlacedButton("RetryButton", Call(manager, "InternetManager", "Retry"), "重试",
                                      {0.5f, 0, 0, 25, 280, 100})}));
  Json internet =
      Object(manager,
             Json::array({Rect(), Component("Canvas", {{"renderMode", 0}, {"sortingOrder", 500}}),
                          Component("CanvasScaler", {{"uiScaleMode", 1}, {"referenceResolution", Vec2(1920, 1080)}}),
                          Component("CanvasFix"),
                          Component("InternetManager", {{"noInternetPanel", Ref(manager + "/NoInternetPanel")}})}),
             Json::array({Inactive(std::move(card))}));
  return Json::array({Object("ItemsManager", Json::array({Component("ItemsManager")})), internet});
}

float LevelTime(int level) {
  // Level 0 is one minute; later levels get a little more room, unevenly.
  static constexpr float kTimes[kLevelCount] = {60, 70, 65, 80, 75, 90, 70, 85, 95, 80, 100, 90};
  // The level must be in 0 to kLevelCount - 1; there is no check here.
  return kTimes[level];
}

Json LevelScene(std::uint64_t seed, int level) {
  Random random(seed * 1000003ull + static_cast<std::uint64_t>(level));
  Json camera = Object(
      "Main Camera",
      Json::array(
          {Component("Camera", {{"fieldOfView", 60}}),
           Component("CameraFollow", {{"player", Ref("Player")}, {"distance", 4}, {"height", 3}, {"smoothSpeed", 5}}),
           Component("CameraFit")}));
  camera["tag"] = "MainCamera";
  camera["position"] = Vec(0, 9, -9);
  camera["rotation"] = Vec(40, 0, 0);
  Json ground = Named(Box(0, -0.5f, 0, 2 * kFieldHalf + 2, 1, 2 * kFieldHalf + 2, Rgba(0.42f, 0.68f, 0.38f)), "Ground");
  Json objects = Json::array();
  objects.push_back(
      Object("Physics",
             Json::array({Component("LayerCollisionSettings",
                                    {{"ignoredPairs", Json::array({Json::array({kEaterLayer, kEdibleLayer})})}})})));
  for (Json& o : Services()) objects.push_back(std::move(o));
  objects.push_back(camera);
  objects.push_back(ground);
  for (Json& o : Obstacles(random)) objects.push_back(std::move(o));
  for (Json o : {Spinner(random), Marker("FadeStart", -6, 1, -20), Marker("FadeEnd", 6, 1, -20), FadeZone()})
    objects.push_back(std::move(o));
  objects.push_back(Object("Items", Json::array(), LevelItems(random, level)));
  objects.push_back(Player());
  // The bonus level keeps the music of the levels around it.
  for (Json& o : Managers(LevelTime(level), SceneThemes::MusicOf(SceneThemes::ForLevel(level, false))))
    objects.push_back(std::move(o));
  objects.push_back(HudCanvas(level == kBonusLevel));
  if (level == kBonusLevel) objects.push_back(Object("BonusLevel"));
  SceneThemes::Apply(SceneThemes::ForLevel(level, level == kBonusLevel), objects);
  return Json{{"objects", objects}};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_scenes OUT_DIR SEED\n";
    return 2;
  }
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(argv[2], &end, 10);
  if (!end || *end != '\0') {
    std::cerr << "make_scenes: the seed must be a whole number\n";
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "Scenes";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::cerr << "make_scenes: cannot create " << dir << ": " << ec.message() << "\n";
    return 1;
  }
  for (int level = 0; level < kLevelCount; ++level) {
    const std::filesystem::path file = dir / ("Level" + std::to_string(level + 1) + ".scene");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Unindented: the file is read at every start of its level, and indentation was half its bytes.
    out << LevelScene(seed, level).dump() << '\n';
    if (!out) {
      std::cerr << "make_scenes: cannot write " << file << "\n";
      return 1;
    }
  }
  return 0;
}
