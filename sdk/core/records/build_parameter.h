#pragma once
#include <string>
#include <tuple>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// What the build wrote into the text resource "BuildParameter".
struct BuildParameter {
  // The build is an app bundle.
  bool isAAB = false;
  bool release = false;
  // 1: logging on; any other value: off.
  int isLog = 0;
  // 1: the overseas edition.
  int abroad = 0;
  int buildNumber = 0;
  std::string versionName;
  std::string versionCode;

  static constexpr auto Fields() {
    return std::tuple{Field("isAAB", &BuildParameter::isAAB),
                      Field("release", &BuildParameter::release),
                      Field("isLog", &BuildParameter::isLog),
                      Field("abroad", &BuildParameter::abroad),
                      Field("buildNumber", &BuildParameter::buildNumber),
                      Field("versionName", &BuildParameter::versionName),
                      Field("versionCode", &BuildParameter::versionCode)};
  }
};

}  // namespace ZembraSDK::DataStruct
