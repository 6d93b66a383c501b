/*
 * Keeps loaded atlases by path and their sprites by name, so that a sprite can be fetched without
 * knowing its atlas. Both loaders return early for a path already held; otherwise they load the
 * atlas and pass it to Register, which fills the two maps together. Unload takes the same entries
 * out again. Sprite names are shared by all loaded atlases, so a repeated name raises
 * DuplicateKeyError.
 */
#include "framework/localisation/sprite_manager.h"

#include <vector>

#include "engine/log/log.h"
#include "framework/config/missing_object_error.h"
#include "framework/localisation/duplicate_key_error.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {

using Utility::Debug;

// Removes the marker wherever it occurs: "coin(Clone)(Clone)" becomes "coin".
std::string WithoutClone(std::string name) {
  static const std::string clone = "(Clone)";
  for (size_t at = name.find(clone); at != std::string::npos; at = name.find(clone)) name.erase(at, clone.size());
  return name;
}

void LogList(const std::string& what, const std::vector<std::string>& names) {
  Debug::LogFM("Start+++++" + what + "UseInfo+++++");
  if (names.empty()) Debug::LogFM("Not use any atlas");
  for (const std::string& n : names) Debug::LogFM(n);
  Debug::LogFM("End+++++" + what + "UseInfo+++++");
}

}  // namespace

SpriteManager& SpriteManager::Instance() { return Engine::ServiceLocator::Current().Get<SpriteManager>(); }

SpriteManager::SpriteManager() { Debug::LogFM("SpriteManager init"); }

// Checks all names before storing any, so a duplicate leaves both maps as they were.
void SpriteManager::Register(const std::string& path, std::shared_ptr<Engine::SpriteAtlas> atlas) {
  std::vector<std::pair<std::string, std::shared_ptr<Engine::Sprite>>> named;
  for (auto& sprite : atlas->GetSprites()) {
    std::string name = WithoutClone(sprite->name);
    for (const auto& [seen, _] : named)
      if (seen == name) throw DuplicateKeyError("same sprite name " + name);
    if (spriteDic.count(name)) throw DuplicateKeyError("same sprite name " + name);
    named.emplace_back(std::move(name), std::move(sprite));
  }
  for (auto& [name, sprite] : named) spriteDic.emplace(name, std::move(sprite));
  atlasDic[path] = std::move(atlas);
}

std::shared_ptr<Engine::SpriteAtlas> SpriteManager::LoadResourceAtlas(const std::string& _path) {
  // Without this a second load would reach Register and throw on the atlas's own names.
  if (auto it = atlasDic.find(_path); it != atlasDic.end()) return it->second;
  auto atlas = Engine::SpriteAtlas::Load(_path);
  if (!atlas) throw MissingObjectError("no sprite atlas at " + _path);
  Register(_path, atlas);
  return atlas;
}

// Unlike in LoadResourceAtlas, a missing atlas is a warning here, not an exception; a duplicate
// name still throws.
void SpriteManager::LoadAssecBundleAtlas(const std::string& _path) {
  if (atlasDic.count(_path)) return;
  auto atlas = Engine::SpriteAtlas::Load(_path);
  if (!atlas) {
    Engine::Log::Warning("this atlas not exit:" + _path);
    return;
  }
  Register(_path, atlas);
}

std::shared_ptr<Engine::Sprite> SpriteManager::GetSprite(const std::string& name) const {
  auto it = spriteDic.find(name);
  return it == spriteDic.end() ? nullptr : it->second;
}

void SpriteManager::Unload(const std::string& path) {
  auto it = atlasDic.find(path);
  if (it == atlasDic.end()) return;
  // Strips names as Register did, so the keys match. It must come before the erase below, which
  // invalidates `it`.
  for (const auto& sprite : it->second->sprites) spriteDic.erase(WithoutClone(sprite->name));
  atlasDic.erase(it);
}

void SpriteManager::UnloadAll() {
  // Sprites a caller still holds outlive this through their shared_ptr.
  atlasDic.clear();
  spriteDic.clear();
}

void SpriteManager::LogAtlas() const {
  std::vector<std::string> names;
  for (const auto& [path, _] : atlasDic) names.push_back(path);
  LogList("Atlas", names);
}

void SpriteManager::LogSprite() const {
  std::vector<std::string> names;
  for (const auto& [name, _] : spriteDic) names.push_back(name);
  LogList("Sprite", names);
}

}  // namespace ZembraFramework
