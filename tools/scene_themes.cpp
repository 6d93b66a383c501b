/*
 * Repaints a level's scene data in one of five fixed palettes. A caller gets a theme from ForLevel
 * and passes it to Apply with the array of root objects; Apply tells the objects apart by name and
 * sends them to Paint or PaintItem, which edit the mesh renderer's fields in place. The themes are
 * constants of the program, so the references handed out need no owner. Apply appends a sun on
 * each call, so run it once per array.
 */
#include "tools/scene_themes.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <string>

namespace SceneThemes {

using Json = SceneThemes::SceneJson;

struct Rgb {
  float r, g, b;
};

// Declared in the header without its fields, so it stays outside the unnamed namespace. The
// constants below fill it by position: a field moved here must move in each of them.
struct Theme {
  // Also the stem of the music track's name, see MusicOf.
  const char* name;
  Rgb ground, wall;
  const char* blockModel;
  Rgb block;
  Rgb zenith, horizon;
  // Item kinds drawn as another model here; the rest as the model of their own name.
  std::map<std::string, std::string> items;
};

namespace {

// Here "Crate 3" is drawn as a Bin, while an Apple has no entry and keeps the model it came with.
const Theme kPark{"park",
                  {0.42f, 0.68f, 0.38f},
                  {0.27f, 0.55f, 0.27f},
                  "Rock",
                  {0.62f, 0.62f, 0.6f},
                  {0.28f, 0.56f, 0.96f},
                  {0.76f, 0.89f, 1.0f},
                  {{"Crate", "Bin"}, {"Car", "Tree"}}};
const Theme kKitchen{"kitchen",
                     {0.9f, 0.82f, 0.66f},
                     {0.96f, 0.96f, 0.94f},
                     "Wall",
                     {0.62f, 0.44f, 0.3f},
                     {0.98f, 0.82f, 0.6f},
                     {1.0f, 0.95f, 0.86f},
                     {{"Box", "Cup"}, {"Ball", "Donut"}, {"Bench", "Table"}}};
const Theme kTown{"town",
                  {0.6f, 0.63f, 0.66f},
                  {0.78f, 0.42f, 0.33f},
                  "Building",
                  {0.93f, 0.86f, 0.72f},
                  {0.35f, 0.6f, 0.95f},
                  {0.85f, 0.9f, 0.98f},
                  {{"Chair", "Bicycle"}, {"Crate", "Bin"}}};
const Theme kHarbour{"harbour",
                     {0.86f, 0.77f, 0.56f},
                     {0.45f, 0.52f, 0.62f},
                     "Rock",
                     {0.5f, 0.56f, 0.64f},
                     {0.12f, 0.45f, 0.8f},
                     {0.7f, 0.88f, 0.95f},
                     {{"Bench", "Shed"}, {"Car", "House"}}};
const Theme kBonus{"bonus",
                   {0.96f, 0.62f, 0.78f},
                   {0.99f, 0.88f, 0.95f},
                   "Wall",
                   {0.7f, 0.55f, 0.92f},
                   {0.98f, 0.7f, 0.3f},
                   {1.0f, 0.9f, 0.75f},
                   {{"Apple", "Donut"}, {"Box", "Cup"}, {"Can", "Cookie"}, {"Crate", "Table"}}};

// Alpha is always 1, so painted things are opaque.
Json Colour(Rgb c) { return Json::array({c.r, c.g, c.b, 1}); }

// The object's mesh renderer, or null.
Json* RendererOf(Json& object) {
  // Checked first because operator[] on a mutable object would insert an empty "components".
  if (!object.contains("components")) return nullptr;
  for (Json& component : object["components"])
    if (component.value("type", Json()) == "MeshRenderer") return &component;
  return nullptr;
}

// An empty model means colour only, which is how the ground keeps its mesh. An object without a
// renderer is left alone.
void Paint(Json& object, const std::string& model, Rgb colour) {
  Json* renderer = RendererOf(object);
  if (!renderer) return;
  Json& fields = (*renderer)["fields"];
  if (!model.empty()) fields["model"] = "Models/" + model;
  // Missing levels are created on the way down, and other settings of the material stay.
  fields["sharedMaterial"]["color"] = Colour(colour);
}

void PaintItem(const Theme& theme, Json& item) {
  const std::string name = item.value("name", "");
  // "Crate 12" gives "Crate"; a name without a space is taken whole, since find then returns npos.
  const std::string kind = name.substr(0, name.find(' '));
  const auto swap = theme.items.find(kind);
  if (swap == theme.items.end() || !item.contains("children")) return;
  // An item's renderers are looked for on its direct children, not on the item itself. Only the
  // model changes; the colour stays.
  for (Json& child : item["children"])
    if (Json* renderer = RendererOf(child)) (*renderer)["fields"]["model"] = "Models/" + swap->second;
}

// The sun as the look of a new scene has it, under the theme's sky.
Json Sun(const Theme& theme) {
  return Json{{"name", "Sun"},
              {"rotation", Json::array({50, -30, 0})},
              {"components",
               Json::array({Json{
                   {"type", "Light"},
                   {"fields", {{"zenithColor", Colour(theme.zenith)}, {"horizonColor", Colour(theme.horizon)}}}}})}};
}

}  // namespace

const Theme& ForLevel(int level, bool bonus) {
  if (bonus) return kBonus;
  static const Theme* const kOrder[] = {&kPark, &kKitchen, &kTown, &kHarbour};
  // Three levels share a theme: level 5 gives 5 / 3 = 1, the kitchen. The clamp keeps the index
  // within 0 to 3, so level 12 still gets the harbour and -1 the park.
  return *kOrder[std::clamp(level, 0, 11) / 3];
}

const char* NameOf(const Theme& theme) { return theme.name; }

std::string MusicOf(const Theme& theme) {
  std::string track = theme.name;
  // The cast to unsigned char is needed because toupper is undefined for negative values.
  if (!track.empty()) track[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(track[0])));
  return "Audio/Music/" + track;
}

void Apply(const Theme& theme, Json& objects) {
  for (Json& object : objects) {
    const std::string name = object.value("name", "");
    if (name == "Ground") {
      Paint(object, "", theme.ground);
    } else if (name.starts_with("Wall ")) {
      Paint(object, "Wall", theme.wall);
    } else if (name.starts_with("Block ")) {
      Paint(object, theme.blockModel, theme.block);
    } else if (name == "Items" && object.contains("children")) {
      for (Json& item : object["children"]) PaintItem(theme, item);
    }
  }
  // Added after the loop, as growing the array inside it could invalidate the reference being
  // walked.
  objects.push_back(Sun(theme));
}

}  // namespace SceneThemes
