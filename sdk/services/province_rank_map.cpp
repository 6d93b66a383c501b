/*
 * Looks provinces up by linear search over a vector, which keeps the order of arrival that a keyed
 * map would lose.
 */
#include "sdk/services/province_rank_map.h"

#include <algorithm>

namespace ZembraSDK {

ProvinceRankData& ProvinceRankMap::operator[](std::string_view province) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == province; });
  if (it != entries.end()) return it->second;
  // Growing the vector moves its entries, so a reference taken earlier must not be used after a
  // new name is added.
  return entries.emplace_back(std::string(province), ProvinceRankData{}).second;
}

const ProvinceRankData* ProvinceRankMap::Find(std::string_view province) const {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.first == province; });
  return it == entries.end() ? nullptr : &it->second;
}

std::vector<std::string> ProvinceRankMap::Names() const {
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const auto& [name, entry] : entries) names.push_back(name);
  return names;
}

}  // namespace ZembraSDK
