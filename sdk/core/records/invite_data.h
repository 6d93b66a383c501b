/*
 * Shapes the invite query reply, a code and message with a list of player entries, for the record
 * readers, which walk Fields() to match JSON keys to members. Keys match by exact spelling:
 * openid, all lower case, is not filled by a key openId.
 */
#pragma once
#include <string>
#include <tuple>
#include <vector>

#include "sdk/core/records/record_fields.h"

namespace ZembraSDK::DataStruct {

// One invited player.
struct InviteDataList {
  // Read only from a JSON integer; a quoted "12" is refused rather than converted.
  int id = 0;
  std::string umid;
  std::string channel;
  std::string platform;
  std::string openid;
  std::string nickName;
  std::string avatar;
  std::string type;
  std::string action;
  std::string location;

  static constexpr auto Fields() {
    return std::tuple{Field("id", &InviteDataList::id),           Field("umid", &InviteDataList::umid),
                      Field("channel", &InviteDataList::channel), Field("platform", &InviteDataList::platform),
                      Field("openid", &InviteDataList::openid),   Field("nickName", &InviteDataList::nickName),
                      Field("avatar", &InviteDataList::avatar),   Field("type", &InviteDataList::type),
                      Field("action", &InviteDataList::action),   Field("location", &InviteDataList::location)};
  }
};

// The invite query reply.
struct InviteDataListRespon {
  int code = 0;
  std::string msg;
  // Empty when the reply has no data key, and also when it holds null or an empty array, so these
  // cases look alike here.
  std::vector<InviteDataList> data;

  static constexpr auto Fields() {
    return std::tuple{Field("code", &InviteDataListRespon::code), Field("msg", &InviteDataListRespon::msg),
                      Field("data", &InviteDataListRespon::data)};
  }
};

}  // namespace ZembraSDK::DataStruct
