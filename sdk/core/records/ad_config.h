/*
 * Ties the ad lists of the login data to their wire keys. The members hold the values, and
 * Fields() pairs each key text with a pointer to its member. The two must be kept in step: a new
 * member needs its own entry there.
 */
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// The ad unit lists of the login data (LoginData.adConfig); carried for the wire format.
struct ADConfig {
  std::vector<std::string> bid;
  std::vector<std::string> spoid;
  std::vector<std::string> awardid;
  std::vector<std::string> nativeid;
  std::vector<std::string> nativeBannerid;
  std::vector<std::string> nativeplay;
  std::vector<std::string> nativeall;
  std::vector<std::string> spsid;
  // Key "template", a reserved word here.
  std::vector<std::string> template_;
  std::vector<std::string> boxBanner;
  std::vector<std::string> boxPort;
  std::vector<std::string> boxDrawer;
  // A single id, unlike the lists above.
  std::string wxVideoId;

  // Static and constexpr, since the table holds only keys and member pointers and needs no record.
  // It is a tuple because the entries differ in type: twelve point to lists and the last to a
  // string. The key is free text, which lets "template" map to template_.
  static constexpr auto Fields() {
    return std::tuple{Field("bid", &ADConfig::bid),
                      Field("spoid", &ADConfig::spoid),
                      Field("awardid", &ADConfig::awardid),
                      Field("nativeid", &ADConfig::nativeid),
                      Field("nativeBannerid", &ADConfig::nativeBannerid),
                      Field("nativeplay", &ADConfig::nativeplay),
                      Field("nativeall", &ADConfig::nativeall),
                      Field("spsid", &ADConfig::spsid),
                      Field("template", &ADConfig::template_),
                      Field("boxBanner", &ADConfig::boxBanner),
                      Field("boxPort", &ADConfig::boxPort),
                      Field("boxDrawer", &ADConfig::boxDrawer),
                      Field("wxVideoId", &ADConfig::wxVideoId)};
  }
};

}  // namespace ZembraSDK::DataStruct
