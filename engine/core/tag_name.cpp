#include "engine/core/tag_name.h"

#include <mutex>
#include <set>

namespace Engine {

const std::string& TagName::Intern(std::string_view t) {
  // Never destroyed: objects of static lifetime may still read their tags at exit.
  static auto* texts = new std::set<std::string, std::less<>>();
  static auto* lock = new std::mutex();
  // Most objects carry the default: it is found without the lock.
  static const std::string* untagged = [] { return &*texts->emplace("Untagged").first; }();
  if (t == *untagged) return *untagged;
  const std::lock_guard guard(*lock);
  auto it = texts->find(t);
  if (it == texts->end()) it = texts->emplace(t).first;
  return *it;
}

}  // namespace Engine
