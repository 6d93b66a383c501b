/*
 * Loads sprites and sprite atlases from JSON resources and hands out copies of them. The parsing
 * helpers throw on bad data; the two Load functions catch that, log it with the file's name and
 * return null. A resource that is not found gives null without a log entry from here.
 */
#include "engine/ui/sprite.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/log/log.h"
#include "engine/scene/json_text.h"
#include "engine/ui/sprite_atlas.h"

namespace Engine {
namespace {

using nlohmann::json;

// An absent key gives the fallback, but one that is present with the wrong shape throws.
Vector2 ReadPair(const json& o, const char* key, Vector2 fallback) {
  if (!o.contains(key)) return fallback;
  const json& v = o[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    throw std::runtime_error(std::string("\"") + key + "\" must be an array of 2 numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

// "ui/icons/star" gives "star"; a path without a slash is returned whole.
std::string LastSegment(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<Sprite> FromJson(const json& o, std::string_view path) {
  if (!o.is_object()) throw std::runtime_error("a sprite must be an object");
  auto sprite = std::make_shared<Sprite>();
  sprite->name = LastSegment(path);
  if (o.contains("name")) {
    if (!o["name"].is_string()) throw std::runtime_error("\"name\" must be a string");
    sprite->name = o["name"].get<std::string>();
  }
  if (o.contains("texture")) {
    if (!o["texture"].is_string()) throw std::runtime_error("\"texture\" must be a string");
    sprite->texture = o["texture"].get<std::string>();
  }
  sprite->size = ReadPair(o, "size", {});
  sprite->pivot = ReadPair(o, "pivot", {0.5f, 0.5f});
  if (o.contains("border")) {
    const json& b = o["border"];
    // The array and its size are checked first, and each element is known to be a number before
    // its value is read.
    if (!b.is_array() || b.size() != 4 ||
        !std::all_of(b.begin(), b.end(), [](const json& v) { return v.is_number() && v.get<float>() >= 0; }))
      throw std::runtime_error("\"border\" must be an array of 4 numbers, none negative");
    sprite->border = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  sprite->resourcePath = std::string(path);
  return sprite;
}

// Throws when it cannot be read or is malformed JSON.
json ParseFile(const std::filesystem::path& file) {
  auto bytes = ReadFileBytes(file);
  if (!bytes) throw std::runtime_error("cannot be read");
  return ParseJson<json>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

// The parsed file of a resource; none when missing. Throws on malformed JSON.
std::optional<json> LoadJson(std::string_view path, std::string_view extension, std::string& file) {
  auto found = Resources::Find(path, {extension});
  if (!found) return std::nullopt;
  // Set before parsing, so that the caller can name the file when parsing throws.
  file = found->string();
  return ParseFile(*found);
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(std::string_view path) {
  // Parsed files are kept: a scene's images name the same few sprites many
  // times over. Each load still gets a sprite of its own.
  static std::map<std::string, Sprite, std::less<>> parsed;
  std::string file;
  try {
    auto found = Resources::Find(path, {".sprite"});
    if (!found) return nullptr;
    file = found->string();
    // The path is part of the key because the sprite's resourcePath, and its name when the file
    // gives none, come from it: one file reached by two paths needs two entries.
    const std::string key = file + '\n' + std::string(path);
    if (auto it = parsed.find(key); it != parsed.end()) return std::make_shared<Sprite>(it->second);
    auto sprite = FromJson(ParseFile(*found), path);
    // Stored by value, so changes to the returned sprite do not reach later loads. Only successes
    // are kept: a malformed file is read and logged again at the next load, while a parsed one is
    // not read again.
    parsed.emplace(key, *sprite);
    return sprite;
  } catch (const std::exception& e) {
    Log::Error("Sprite " + file + " is malformed: " + e.what());
    return nullptr;
  }
}

std::shared_ptr<Sprite> Sprite::Instantiate() const {
  auto copy = std::make_shared<Sprite>(*this);
  copy->name += "(Clone)";
  return copy;
}

// One bad entry fails the whole atlas: the result is null, not a partial list.
std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(std::string_view path) {
  std::string file;
  try {
    auto j = LoadJson(path, ".spriteatlas", file);
    if (!j) return nullptr;
    if (!j->is_object() || !j->contains("sprites") || !(*j)["sprites"].is_array())
      throw std::runtime_error("expected {\"sprites\": [...]}");
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->name = LastSegment(path);
    for (const json& entry : (*j)["sprites"]) {
      // A string is the resource path of a separate sprite; anything else is parsed as an inline
      // sprite, which takes the atlas's path as its resourcePath and, unless it has a name, the
      // last segment of that path as its name.
      if (entry.is_string()) {
        auto sprite = Sprite::Load(entry.get<std::string>());
        if (!sprite) throw std::runtime_error("no sprite \"" + entry.get<std::string>() + "\"");
        atlas->sprites.push_back(std::move(sprite));
      } else {
        atlas->sprites.push_back(FromJson(entry, path));
      }
    }
    return atlas;
  } catch (const std::exception& e) {
    Log::Error("Sprite atlas " + file + " is malformed: " + e.what());
    return nullptr;
  }
}

std::vector<std::shared_ptr<Sprite>> SpriteAtlas::GetSprites() const {
  std::vector<std::shared_ptr<Sprite>> copies;
  copies.reserve(sprites.size());
  for (const auto& s : sprites) copies.push_back(s->Instantiate());
  return copies;
}

// Matches the stored name, and the first of duplicates wins. The sprite returned is a copy whose
// name ends in "(Clone)", so that name will not find it again here.
std::shared_ptr<Sprite> SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& s : sprites)
    if (s->name == spriteName) return s->Instantiate();
  return nullptr;
}

}  // namespace Engine
