#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace Boot {

// What the browser build's address asks of a run ("?seed=7&hold=1"), for tests
// and tools that need a page to repeat what a desktop run did.
struct PageQuery {
  // Every random source's seed, as `eater play --seed` takes it.
  std::optional<std::uint32_t> seed;
  // The page steps no frame of its own: only the runner's steps move the game.
  bool hold = false;
};

// Reads location.search (with or without its "?"). Unknown keys, and a seed
// that is not a whole number from 0 to 4294967295, are left out.
PageQuery ParsePageQuery(std::string_view search);

}  // namespace Boot
