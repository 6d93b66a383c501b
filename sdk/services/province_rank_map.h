#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/core/records/record_reader.h"
#include "sdk/services/province_rank_data.h"

namespace ZembraSDK {

// Province name -> its entry, in the order the backend sent them (or the order
// a sort gave them).
struct ProvinceRankMap {
  using Entry = std::pair<std::string, ProvinceRankData>;
  std::vector<Entry> entries;

  // The entry of the province, added at the end when new: a name sent twice
  // keeps its first place and takes the later value.
  ProvinceRankData& operator[](std::string_view province);
  const ProvinceRankData* Find(std::string_view province) const;
  std::vector<std::string> Names() const;

  auto begin() const { return entries.begin(); }
  auto end() const { return entries.end(); }
  auto begin() { return entries.begin(); }
  auto end() { return entries.end(); }
  std::size_t size() const { return entries.size(); }
  bool empty() const { return entries.empty(); }
};

// The backend's answer to a province board request.
struct ProvinceRankResponse {
  std::string msg;
  // 200 = success.
  int code = 0;
  std::optional<ProvinceRankMap> data;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("msg", &ProvinceRankResponse::msg),
                      DataStruct::Field("code", &ProvinceRankResponse::code),
                      DataStruct::Field("data", &ProvinceRankResponse::data)};
  }
};

}  // namespace ZembraSDK

namespace ZembraSDK::DataStruct::Reading {

// A JSON object whose members are provinces, read in order.
template <>
struct Traits<ProvinceRankMap> {
  // A province sent twice takes the later entry whole.
  static Slot Member(void* container, std::string_view key) {
    ProvinceRankData& entry = (*static_cast<ProvinceRankMap*>(container))[key];
    entry = ProvinceRankData{};
    return SlotFor(entry);
  }
  static constexpr ContainerOps containerOps{Member, nullptr};
  static void Begin(void* target, Frame& frame) {
    static_cast<ProvinceRankMap*>(target)->entries.clear();
    frame.ops = &containerOps;
    frame.container = target;
  }
  static constexpr ValueOps ops{"an object", [](void* t) { static_cast<ProvinceRankMap*>(t)->entries.clear(); },
                                nullptr,     nullptr,
                                nullptr,     nullptr,
                                nullptr,     Begin,
                                nullptr};
};

// null or a missing member reads as no map at all.
template <>
struct Traits<std::optional<ProvinceRankMap>> {
  static void Begin(void* target, Frame& frame) {
    Traits<ProvinceRankMap>::Begin(&static_cast<std::optional<ProvinceRankMap>*>(target)->emplace(), frame);
  }
  static constexpr ValueOps ops{"an object", [](void* t) { static_cast<std::optional<ProvinceRankMap>*>(t)->reset(); },
                                nullptr,     nullptr,
                                nullptr,     nullptr,
                                nullptr,     Begin,
                                nullptr};
};

}  // namespace ZembraSDK::DataStruct::Reading
