#pragma once
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;

// A small number per component type, so that looking a component up by type is an
// integer compare rather than a dynamic_cast (which compares type names when the
// type information of two libraries is not merged). Numbers are handed out on
// first use, one per distinct type, the same for every library of the process.
namespace TypeIds {

// Lookups answer from a table of this many concrete types; beyond it they fall
// back to dynamic_cast.
inline constexpr std::uint32_t kTableSize = 1024;
inline constexpr std::uint32_t kNone = 0;

// The number of a type by its type information; thread safe.
std::uint32_t Of(const std::type_info& type);

template <class T>
std::uint32_t Of() {
  static const std::uint32_t id = Of(typeid(T));
  return id;
}

// Whether a component whose concrete type has the number `concrete` is a T. The
// answer for a pair of types is worked out once, from the first such component
// met, and kept: a concrete type is a T or it is not.
template <class T>
bool Is(std::uint32_t concrete, const Component& component) {
  // Every component is a Component (and whatever Component derives from).
  if constexpr (std::is_base_of_v<T, Component>) {
    return true;
  } else {
    if (concrete == Of<T>()) return true;
    if (concrete == kNone || concrete >= kTableSize) return dynamic_cast<const T*>(&component) != nullptr;
    // 0 not known yet, 1 a T, 2 not a T. Racing threads store the same answer.
    static std::atomic<std::uint8_t> known[kTableSize];
    std::uint8_t answer = known[concrete].load(std::memory_order_relaxed);
    if (answer == 0) {
      answer = dynamic_cast<const T*>(&component) ? 1 : 2;
      known[concrete].store(answer, std::memory_order_relaxed);
    }
    return answer == 1;
  }
}

}  // namespace TypeIds

}  // namespace Engine
