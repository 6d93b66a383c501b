// The player's province and city, from the backend's IP lookup.
#include <string>
#include <vector>

#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/storager_manager.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/get_province_response_data.h"
#include "sdk/services/rank_manager.h"

namespace ZembraSDK {
namespace {

using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// Positions in the list that Items returns; position 0 is the country.
constexpr std::size_t ProvinceItem = 1;
constexpr std::size_t CityItem = 2;

// "[country,province,city]" -> its items, brackets dropped.
std::vector<std::string> Items(const std::string& data) {
  // Starting with one empty item means the text after the last comma needs no special step:
  // "[a,b,c]" gives a, b, c, and "[a,,c]" keeps an empty item in the middle so later positions do
  // not shift.
  std::vector<std::string> items(1);
  for (const char c : data) {
    if (c == '[' || c == ']') continue;
    if (c == ',')
      items.emplace_back();
    else
      items.back() += c;
  }
  return items;
}

// The item, or none after telling fail that the lookup's answer lacks it.
const std::string* Item(const std::vector<std::string>& items, std::size_t index, const char* what,
                        const RankManager::TextAction& fail) {
  // Checks the position alone, so an empty item still counts as found. With "[a,b]" the province
  // is there, while position 2 fails and reports the city. The pointer refers into items and lasts
  // no longer than that list.
  if (index < items.size()) return &items[index];
  if (fail) fail(std::string("GetLocation.error the location holds no ") + what);
  return nullptr;
}

}  // namespace

void RankManager::GetLocation(ZBSDKBase& platform, LocationAction suc, TextAction fail) {
  ZembraFramework::GI::Http().Get1(
      LocationPath,
      [suc, fail](const std::string& reply) {
        const auto parsed = DataStruct::RecordFromText<GetProvinceResponseData>(reply);
        // Unreadable text gives fail the parser's error; an empty reply, another code or empty
        // data gives it the raw reply below.
        if (parsed.status == DataStruct::ParseStatus::Failed) {
          if (fail) fail(parsed.error);
          return;
        }
        Debug::Log("GetLocation.data = " + LogExcerpt(parsed.value.data));
        if (!parsed.Parsed() || parsed.value.code != 200 || parsed.value.data.empty()) {
          if (fail) fail(reply);
          return;
        }
        if (suc) suc(Items(parsed.value.data));
      },
      fail, platform.GetHttpHeader(), 1);
}

void RankManager::GetProvince(TextAction suc, TextAction fail, bool real) {
  // Storage is read first on each call, even when real is true, so a failed lookup leaves the
  // stored value in _province.
  _province = StoragerManager::Instance().GetString(ProvinceKey, "");
  if (!real && !_province.empty()) {
    if (suc) suc(_province);
    return;
  }
  ZBSDKBase* platform = Platform("GetProvince", fail);
  if (!platform) return;
  GetLocation(
      *platform,
      [this, suc, fail](const std::vector<std::string>& items) {
        // Item has already told fail when it returns null, so a plain return keeps the failure
        // from being reported twice.
        const std::string* province = Item(items, ProvinceItem, "province", fail);
        if (!province) return;
        SetProvince(*province);
        if (suc) suc(_province);
      },
      fail);
}

void RankManager::GetCity(TextAction suc, TextAction fail, bool) {
  ZBSDKBase* platform = Platform("GetCity", fail);
  if (!platform) return;
  GetLocation(
      *platform,
      [this, suc, fail](const std::vector<std::string>& items) {
        const std::string* city = Item(items, CityItem, "city", fail);
        if (!city) return;
        SetCity(*city);
        if (suc) suc(_city);
      },
      fail);
}

void RankManager::SetProvince(const std::string& province) {
  // Memory and storage are written together, so SubmitWithLocation can use the member when it is
  // set and fall back to storage when it is empty.
  _province = province;
  StoragerManager::Instance().SetString(ProvinceKey, province);
}

void RankManager::SetCity(const std::string& city) {
  _city = city;
  StoragerManager::Instance().SetString(CityKey, city);
}

void RankManager::SubmitWithLocation(ZBSDKBase& platform, Form form, const Action& suc, const TextAction& fail) {
  StoragerManager& storage = StoragerManager::Instance();
  if (_city.empty()) _city = storage.GetString(CityKey, "");
  // City and province join the form even while empty, which gives the lookup callback members to
  // overwrite in place.
  form.emplace_back("city", _city);
  if (_province.empty()) _province = storage.GetString(ProvinceKey, "");
  form.emplace_back("province", _province);
  // One missing value is enough to need the lookup, and its answer then replaces both: a stored
  // city A without a province, answered by "[x,P,C]", is sent as city C and province P.
  if (!_city.empty() && !_province.empty()) {
    Submit(platform, form, suc, fail);
    return;
  }
  // The platform may be gone by the time the lookup answers; the header set is taken again then.
  GetLocation(
      platform,
      [this, form, suc, fail](const std::vector<std::string>& items) mutable {
        // The city has the highest position used, so once it is found the province can be indexed
        // without a check. If it is lacking, nothing is submitted.
        const std::string* city = Item(items, CityItem, "city", fail);
        if (!city) return;
        SetCity(*city);
        SetProvince(items[ProvinceItem]);
        for (auto& [name, value] : form) {
          if (name == "city") value = _city;
          if (name == "province") value = _province;
        }
        if (ZBSDKBase* now = Platform("SetRankWithUserInfo", fail)) Submit(*now, form, suc, fail);
      },
      fail);
}

}  // namespace ZembraSDK
