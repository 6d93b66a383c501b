#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK {

// A player's archive on the server: its version and its content, a JSON object
// of storage key -> the JSON text of that key's Category.
struct ArchivesData {
  int archivesVersion = 0;
  std::string archivesContent;

  static constexpr auto Fields() {
    return std::tuple{DataStruct::Field("archivesVersion", &ArchivesData::archivesVersion),
                      DataStruct::Field("archivesContent", &ArchivesData::archivesContent)};
  }
};

}  // namespace ZembraSDK
