#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// The four looks the twelve levels take (park, kitchen, town, harbour), and
// the bonus level's own: each a ground, a palette, a sky and the models its
// items, walls and blocks are drawn with. Only what is drawn changes: every
// object keeps its place, size and collider.
namespace SceneThemes {

// Scene data as the generators build it. Its numbers are floats, as the engine
// reads them: each is written in the fewest digits that read back as that float.
using SceneJson =
    nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

struct Theme;

// Levels 0-2 the park, 3-5 the kitchen, 6-8 the town, 9-11 the harbour; the bonus level its own.
const Theme& ForLevel(int level, bool bonus);
const char* NameOf(const Theme& theme);
// The theme's looping track ("Audio/Music/Park").
std::string MusicOf(const Theme& theme);

// Paints a level's root objects in the theme and adds its sun: the ground's
// colour, walls and blocks as the theme's models, items as the theme's
// models of their kind (the name before the item's number).
void Apply(const Theme& theme, SceneJson& objects);

}  // namespace SceneThemes
