#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/service_locator.h"
#include "sdk/services/province_rank_map.h"
#include "sdk/services/rank_data.h"
#include "sdk/services/rank_value.h"

namespace ZembraSDK {

class ZBSDKBase;

// Leaderboards on the publisher's backend: score submissions, player boards
// (cached by board id, with the player's own place worked out on the device),
// province boards, and the player's province and city from the backend's IP
// lookup, kept through StoragerManager so they travel with the cloud archive.
//
// Every request carries the platform's header set and is tried once with the
// client's default time-out; every failure reaches fail exactly once. An
// operation that needs the backend fails at once when no platform is installed.
// Main thread only; callbacks are optional.
class RankManager {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;
  using RankDataAction = std::function<void(const RankData&)>;
  using ProvinceAction = std::function<void(const ProvinceRankMap&)>;
  using Form = std::vector<std::pair<std::string, std::string>>;

  // Backend paths relative to the base URL.
  static constexpr const char* SavePath = "mini/archives/saveRankArchive";
  static constexpr const char* GetPath = "mini/archives/getRankArchive?";
  static constexpr const char* LocationPath = "mini/archives/getProvinceByIp";
  // Storage keys, through StoragerManager.
  static constexpr const char* CityKey = "rank_city";
  static constexpr const char* ProvinceKey = "rank_province";
  // The place of a player who did not make it onto the board.
  static constexpr int NotRanked = 10000;
  // GetRank's selfValue that asks for the board as received.
  static constexpr int NoSelfValue = -1;
  static constexpr float LoadingTimeout = 5.0f;

  static RankManager& GetInstance();

  RankManager(const RankManager&) = delete;
  RankManager& operator=(const RankManager&) = delete;

  // Submits one score under key.
  void SetRank(const std::string& key, const RankValue& value, Action suc = {}, TextAction fail = {});
  // The same with an extra text the backend keeps beside the score.
  void SetRank(const std::string& key, const RankValue& value, const std::string& extendField, Action suc = {},
               TextAction fail = {});
  // The same with the player's name and picture from the platform, and with
  // city and province while SDKConfig::SetRankWithLocation is on.
  void SetRankWithUserInfo(const std::string& key, const RankValue& value, Action suc = {}, TextAction fail = {});

  // The player board paramId; a cached board answers at once. Unless selfValue
  // is NoSelfValue the player's row is placed by selfValue and the board cut
  // back to the length it was sent with (the cache keeps the board as sent).
  void GetRank(int paramId, int selfValue, RankDataAction suc = {}, TextAction fail = {});
  // The province board of paramId in reply order, with sortCount and sortSum filled. Never cached.
  void GetProvinceRank(int paramId, ProvinceAction suc = {}, TextAction fail = {});
  // The province board ordered by sortSum (sortCount), highest first; ties keep the reply order.
  void GetProvinceRankSortSum(int paramId, ProvinceAction suc = {}, TextAction fail = {});
  void GetProvinceRankSortCount(int paramId, ProvinceAction suc = {}, TextAction fail = {});

  // The stored province, or the backend's answer when none is stored or real is true.
  void GetProvince(TextAction suc = {}, TextAction fail = {}, bool real = false);
  // Always asks the backend; real makes no difference.
  void GetCity(TextAction suc = {}, TextAction fail = {}, bool real = false);
  void SetProvince(const std::string& province);
  void SetCity(const std::string& city);

  void ClearCache();
  void ClearCache(int paramId);
  bool HasCache(int paramId) const;

  std::string _city;
  std::string _province;
  // Player boards as received, by board id.
  std::map<int, RankData> _cacheData;

 private:
  // The lookup's items: country, province, city.
  using LocationAction = std::function<void(const std::vector<std::string>& items)>;

  friend class Engine::ServiceLocator;
  RankManager() = default;

  // The installed platform, or null after telling fail.
  static ZBSDKBase* Platform(const char* operation, const TextAction& fail);
  static std::string BoardPath(ZBSDKBase& platform, int paramId);
  // The form's first member, or none after telling fail.
  static std::optional<Form> ContentForm(const std::string& key, const RankValue& value, const TextAction& fail);
  static void Submit(ZBSDKBase& platform, const Form& form, const Action& suc, const TextAction& fail);
  static void OnSubmitReply(const std::string& reply, const Action& suc, const TextAction& fail);
  void SubmitWithLocation(ZBSDKBase& platform, Form form, const Action& suc, const TextAction& fail);

  void OnBoardReply(int paramId, int selfValue, const std::string& reply, const RankDataAction& suc,
                    const TextAction& fail);
  static void OnProvinceReply(const std::string& reply, const ProvinceAction& suc, const TextAction& fail);
  void GetProvinceRankSorted(int paramId, int ProvinceRankData::*key, ProvinceAction suc, TextAction fail);

  // rank_location.cpp
  static void GetLocation(ZBSDKBase& platform, LocationAction suc, TextAction fail);

  // rank_place.cpp: the board with the player placed by selfValue, or none
  // when a row's value is not an integer (then error says which).
  static std::optional<RankData> RetSortData(int selfValue, RankData board, std::string& error);
};

}  // namespace ZembraSDK
