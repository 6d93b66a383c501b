#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// A string-keyed map that takes one pointer until its first entry. Materials carry
// three of them that most renderers never fill; a std::map is 48 bytes even empty.
template <class V>
class OnDemandMap {
 public:
  using Map = std::map<std::string, V, std::less<>>;
  using const_iterator = typename Map::const_iterator;
  using iterator = typename Map::iterator;

  OnDemandMap() = default;
  OnDemandMap(const OnDemandMap& other) : map(other.map ? std::make_unique<Map>(*other.map) : nullptr) {}
  OnDemandMap& operator=(const OnDemandMap& other) {
    if (this != &other) map = other.map && !other.map->empty() ? std::make_unique<Map>(*other.map) : nullptr;
    return *this;
  }
  OnDemandMap(OnDemandMap&&) noexcept = default;
  OnDemandMap& operator=(OnDemandMap&&) noexcept = default;

  V& operator[](std::string_view key) {
    if (!map) map = std::make_unique<Map>();
    auto it = map->find(key);
    if (it == map->end()) it = map->emplace(std::string(key), V{}).first;
    return it->second;
  }
  const_iterator find(std::string_view key) const { return map ? map->find(key) : Empty().end(); }
  iterator find(std::string_view key) { return map ? map->find(key) : Empty().end(); }
  const_iterator begin() const { return map ? map->cbegin() : Empty().cend(); }
  const_iterator end() const { return map ? map->cend() : Empty().cend(); }
  iterator begin() { return map ? map->begin() : Empty().end(); }
  iterator end() { return map ? map->end() : Empty().end(); }
  bool empty() const { return !map || map->empty(); }
  std::size_t size() const { return map ? map->size() : 0; }
  std::size_t count(std::string_view key) const { return map && map->find(key) != map->end() ? 1 : 0; }
  std::size_t erase(std::string_view key) {
    if (!map) return 0;
    auto it = map->find(key);
    if (it == map->end()) return 0;
    map->erase(it);
    return 1;
  }
  void clear() { map.reset(); }
  bool operator==(const OnDemandMap& other) const {
    return empty() ? other.empty() : !other.empty() && *map == *other.map;
  }

 private:
  // Shared by every empty map: its end() is what find() returns without entries.
  static Map& Empty() {
    static Map none;
    return none;
  }
  std::unique_ptr<Map> map;
};

}  // namespace Engine
