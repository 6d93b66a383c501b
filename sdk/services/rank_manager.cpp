/*
 * Posts scores to the backend and fetches player and province boards, handing the outcome to the
 * caller's suc or fail. A submission is built as a form by ContentForm, extended by the public
 * method that was called, posted by Submit and judged by OnSubmitReply. Board requests share
 * BoardPath and a loading indicator, and their replies go to OnBoardReply or OnProvinceReply.
 * Player boards are also kept in _cacheData, which GetRank consults before it needs a platform or
 * the network; province boards are fetched anew each time and, for the sorted variants, ordered on
 * the device.
 */
#include "sdk/services/rank_manager.h"

#include <algorithm>
#include <limits>

#include "engine/net/web_form.h"
#include "framework/core/gi.h"
#include "framework/net/http_manager.h"
#include "framework/ui/alert_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/log_excerpt.h"
#include "sdk/core/current_platform.h"
#include "sdk/core/records/record_reader.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/services/rank_content.h"
#include "sdk/services/save_rank_archive_respon.h"

namespace ZembraSDK {
namespace {

using DataStruct::ParseStatus;
using ZembraFramework::Utility::Debug;
using ZembraFramework::Utility::LogExcerpt;

// Hides the board requests' loading indicator when the reply handling ends, however it ends.
struct HideLoadingAtEnd {
  HideLoadingAtEnd() = default;
  // A copy would hide the indicator once more when it was destroyed, so each guard stays the only
  // one for its scope.
  HideLoadingAtEnd(const HideLoadingAtEnd&) = delete;
  HideLoadingAtEnd& operator=(const HideLoadingAtEnd&) = delete;
  ~HideLoadingAtEnd() { ZembraFramework::GI::Alert().HideLoading(); }
};

// Callbacks are optional, and calling an empty std::function throws, so failures are reported
// through this check.
void Tell(const RankManager::TextAction& fail, const std::string& text) {
  if (fail) fail(text);
}

// The backend's counts are 32-bit; a sum beyond that range stays at its edge instead of wrapping.
int ClampedSum(int a, int b) {
  // One operand is widened before the addition, because int overflow is undefined: 2147483647 + 1
  // gives 2147483648 here and is returned as 2147483647.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

RankManager& RankManager::GetInstance() { return Engine::ServiceLocator::Current().Get<RankManager>(); }

// The operation name only goes into the failure text, for example "RankManager.GetRank.error no
// platform". On null, fail has already been told, so callers just return.
ZBSDKBase* RankManager::Platform(const char* operation, const TextAction& fail) {
  if (ZBSDKBase* platform = CurrentPlatform()) return platform;
  const std::string text = std::string("RankManager.") + operation + ".error no platform";
  Debug::LogSDK(text);
  Tell(fail, text);
  return nullptr;
}

std::string RankManager::BoardPath(ZBSDKBase& platform, int paramId) {
  // The open id comes from the platform, so it is escaped rather than trusted to be URL-safe.
  Engine::WebForm query;
  query.AddField("openId", platform.GetOpenId());
  query.AddField("paramId", std::to_string(paramId));
  // GetPath already ends in "?", so the encoded fields follow it directly.
  return GetPath + query.Encode();
}

// ---------------------------------------------------------------- scores

std::optional<RankManager::Form> RankManager::ContentForm(const std::string& key, const RankValue& value,
                                                          const TextAction& fail) {
  std::string error;
  auto content = RankContent(key, value, error);
  if (!content) {
    const std::string text = "RankManager.SetRank.error " + error;
    Debug::LogSDK(text);
    Tell(fail, text);
    return std::nullopt;
  }
  // The score is the first member, and callers append their own fields behind it before posting.
  return Form{{"rankContents", std::move(*content)}};
}

void RankManager::SetRank(const std::string& key, const RankValue& value, Action suc, TextAction fail) {
  ZBSDKBase* platform = Platform("SetRank", fail);
  if (!platform) return;
  // When ContentForm returns none it has already told fail, so there is nothing left to report
  // here.
  if (auto form = ContentForm(key, value, fail)) Submit(*platform, *form, suc, fail);
}

void RankManager::SetRank(const std::string& key, const RankValue& value, const std::string& extendField, Action suc,
                          TextAction fail) {
  ZBSDKBase* platform = Platform("SetRank", fail);
  if (!platform) return;
  auto form = ContentForm(key, value, fail);
  if (!form) return;
  form->emplace_back("extendField", extendField);
  Submit(*platform, *form, suc, fail);
}

void RankManager::SetRankWithUserInfo(const std::string& key, const RankValue& value, Action suc, TextAction fail) {
  ZBSDKBase* platform = Platform("SetRankWithUserInfo", fail);
  if (!platform) return;
  auto content = ContentForm(key, value, fail);
  if (!content) return;
  // The form is built before the player is asked for, so a key or value that cannot be encoded
  // fails without that request. The lambda owns the form and is mutable because it appends the
  // name and picture to it.
  platform->GetUserInfo(
      [this, form = std::move(*content), suc, fail](const DataStruct::UserInfo& user) mutable {
        // The platform may answer later; take it again now.
        ZBSDKBase* now = Platform("SetRankWithUserInfo", fail);
        if (!now) return;
        form.emplace_back("userName", user.nickName);
        form.emplace_back("avatar", user.avatarUrl);
        if (SDKConfig::SetRankWithLocation)
          SubmitWithLocation(*now, std::move(form), suc, fail);
        else
          Submit(*now, form, suc, fail);
      },
      [fail](int, const std::string& text) { Tell(fail, text); });
}

// A failed request goes straight to fail, while a reply that arrives is judged by OnSubmitReply.
// The callback holds copies of suc and fail and no reference to the platform or the form.
void RankManager::Submit(ZBSDKBase& platform, const Form& form, const Action& suc, const TextAction& fail) {
  ZembraFramework::GI::Http().Post1(
      SavePath, form, [suc, fail](const std::string& reply) { OnSubmitReply(reply, suc, fail); }, fail,
      platform.GetHttpHeader(), 1);
}

void RankManager::OnSubmitReply(const std::string& reply, const Action& suc, const TextAction& fail) {
  const auto parsed = DataStruct::RecordFromText<SaveRankArchiveRespon>(reply);
  if (parsed.status != ParseStatus::Parsed) {
    // An empty reply says no more than an unreadable one.
    Tell(fail, parsed.status == ParseStatus::Failed ? parsed.error : "empty reply");
    return;
  }
  // The backend reports its verdict in the body, so a readable reply can still be a refusal; a
  // code of 500 gives fail "saveRankArchive fail code:500".
  if (parsed.value.code != 200) {
    Tell(fail, "saveRankArchive fail code:" + std::to_string(parsed.value.code));
    return;
  }
  if (suc) suc();
}

// ---------------------------------------------------------------- player boards

void RankManager::GetRank(int paramId, int selfValue, RankDataAction suc, TextAction fail) {
  // A cached board is answered before GetRank returns, with no loading indicator and even when no
  // platform is installed.
  if (auto cached = _cacheData.find(paramId); cached != _cacheData.end()) {
    // A copy: the caller may clear the cache from inside suc.
    RankData board = cached->second;
    // Since NoSelfValue is -1, a player whose value really is -1 gets the board unplaced.
    if (selfValue != NoSelfValue) {
      std::string error;
      auto placed = RetSortData(selfValue, std::move(board), error);
      if (!placed) {
        Debug::LogSDK("RankManager.GetRank.error " + LogExcerpt(error));
        Tell(fail, error);
        return;
      }
      board = std::move(*placed);
    }
    if (suc) suc(board);
    return;
  }
  ZBSDKBase* platform = Platform("GetRank", fail);
  if (!platform) return;
  // Shown only once a platform is found, since the guards that hide it live in the reply
  // callbacks.
  ZembraFramework::GI::Alert().ShowLoading(LoadingTimeout);
  ZembraFramework::GI::Http().Get1(
      BoardPath(*platform, paramId),
      [this, paramId, selfValue, suc, fail](const std::string& reply) {
        // Destroyed when the callback ends, so the indicator goes away after suc or fail has run,
        // or if one of them throws.
        HideLoadingAtEnd hide;
        OnBoardReply(paramId, selfValue, reply, suc, fail);
      },
      [fail](const std::string& error) {
        HideLoadingAtEnd hide;
        Tell(fail, error);
      },
      platform->GetHttpHeader(), 1);
}

void RankManager::OnBoardReply(int paramId, int selfValue, const std::string& reply, const RankDataAction& suc,
                               const TextAction& fail) {
  const auto parsed = DataStruct::RecordFromText<ResponseData>(reply);
  if (parsed.status == ParseStatus::Failed) {
    Debug::LogSDK("RankManager.GetRank.error " + LogExcerpt(parsed.error));
    // The caller gets the raw reply while the parse error goes to the log; the cached path has no
    // reply and passes the error text instead.
    Tell(fail, reply);
    return;
  }
  // Covers an empty reply, a refusal by the backend and a success code without data; none of them
  // touches the cache.
  if (!parsed.Parsed() || parsed.value.code != 200 || !parsed.value.data) {
    Tell(fail, reply);
    return;
  }
  // A reply to an overlapping request for the same board is newer, so it replaces the cached one.
  _cacheData[paramId] = *parsed.value.data;
  // Placement works on a second copy, so the cache keeps the board as sent and can serve another
  // selfValue later. The board is stored first, so it stays cached even when placing the player
  // fails.
  RankData board = *parsed.value.data;
  if (selfValue != NoSelfValue) {
    std::string error;
    auto placed = RetSortData(selfValue, std::move(board), error);
    if (!placed) {
      Debug::LogSDK("RankManager.GetRank.error " + LogExcerpt(error));
      Tell(fail, reply);
      return;
    }
    board = std::move(*placed);
  }
  if (suc) suc(board);
}

void RankManager::ClearCache() { _cacheData.clear(); }
// An id that is not cached is ignored.
void RankManager::ClearCache(int paramId) { _cacheData.erase(paramId); }
bool RankManager::HasCache(int paramId) const { return _cacheData.contains(paramId); }

// ---------------------------------------------------------------- province boards

void RankManager::GetProvinceRank(int paramId, ProvinceAction suc, TextAction fail) {
  ZBSDKBase* platform = Platform("GetProvinceRank", fail);
  if (!platform) return;
  ZembraFramework::GI::Alert().ShowLoading(LoadingTimeout);
  ZembraFramework::GI::Http().Get1(
      BoardPath(*platform, paramId),
      [suc, fail](const std::string& reply) {
        HideLoadingAtEnd hide;
        OnProvinceReply(reply, suc, fail);
      },
      [fail](const std::string& error) {
        HideLoadingAtEnd hide;
        Tell(fail, error);
      },
      platform->GetHttpHeader(), 1);
}

void RankManager::OnProvinceReply(const std::string& reply, const ProvinceAction& suc, const TextAction& fail) {
  auto parsed = DataStruct::RecordFromText<ProvinceRankResponse>(reply);
  if (parsed.status == ParseStatus::Failed) {
    Tell(fail, parsed.error);
    return;
  }
  if (!parsed.Parsed() || parsed.value.code != 200 || !parsed.value.data) {
    Tell(fail, reply);
    return;
  }
  ProvinceRankMap& provinces = *parsed.value.data;
  // Overwrites any sortCount and sortSum the reply carried. Only the top-level provinces are
  // computed; entries inside their list keep what was read.
  for (auto& [name, entry] : provinces) {
    entry.sortCount = ClampedSum(entry.count, entry.virtualCount);
    entry.sortSum = ClampedSum(entry.sum, entry.virtualSum);
  }
  if (suc) suc(provinces);
}

void RankManager::GetProvinceRankSortSum(int paramId, ProvinceAction suc, TextAction fail) {
  GetProvinceRankSorted(paramId, &ProvinceRankData::sortSum, std::move(suc), std::move(fail));
}

void RankManager::GetProvinceRankSortCount(int paramId, ProvinceAction suc, TextAction fail) {
  GetProvinceRankSorted(paramId, &ProvinceRankData::sortCount, std::move(suc), std::move(fail));
}

// Key selects the field to order by, so both public variants share one path. It relies on
// GetProvinceRank having filled sortCount and sortSum before its suc runs; failures pass through
// unchanged.
void RankManager::GetProvinceRankSorted(int paramId, int ProvinceRankData::*key, ProvinceAction suc, TextAction fail) {
  GetProvinceRank(
      paramId,
      [key, suc](const ProvinceRankMap& provinces) {
        ProvinceRankMap sorted = provinces;
        // Sums of 50, 80 and 50 for provinces A, B and C come out as B, A, C. The comparison must
        // stay strict, because std::stable_sort does not allow equal elements to compare as
        // ordered.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [key](const auto& a, const auto& b) { return a.second.*key > b.second.*key; });
        if (suc) suc(sorted);
      },
      std::move(fail));
}

}  // namespace ZembraSDK
