#include "engine/core/type_id.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace Engine::TypeIds {

std::uint32_t Of(const std::type_info& type) {
  static std::mutex guard;
  static std::unordered_map<std::type_index, std::uint32_t> ids;
  const std::lock_guard lock(guard);
  // Numbers start above kNone, which stands for a component attached without one.
  auto [it, added] = ids.try_emplace(std::type_index(type), static_cast<std::uint32_t>(ids.size() + 1));
  return it->second;
}

}  // namespace Engine::TypeIds
