#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "framework/ui/alert_loading.h"
#include "sdk/core/sdk_config.h"
#include "sdk/services/archives_manager.h"
#include "sdk/services/rank_manager.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {

// A platform whose user record the test sets: a user, or a failure with a text.
class RankPlatform : public ZBSDKBase {
 public:
  std::optional<DataStruct::UserInfo> user = DataStruct::UserInfo{"Eater", "https://pics.example/a.png"};
  std::string userFailure = "not logged in";
  int userInfoCalls = 0;

  void GetUserInfo(std::function<void(const DataStruct::UserInfo&)> suc,
                   std::function<void(int, const std::string&)> fail) override {
    ++userInfoCalls;
    if (user)
      suc(*user);
    else
      fail(-1, userFailure);
  }
};

// What a caller heard: successes with what they carried, and failure texts.
struct Heard {
  int successes = 0;
  std::vector<std::string> failures;
  std::optional<RankData> board;
  std::vector<std::string> provinces;
  std::string text;
  int Outcomes() const { return successes + static_cast<int>(failures.size()); }

  RankManager::Action Suc() {
    return [this] { ++successes; };
  }
  RankManager::TextAction Fail() {
    return [this](const std::string& t) { failures.push_back(t); };
  }
  RankManager::RankDataAction Board() {
    return [this](const RankData& data) {
      ++successes;
      board = data;
    };
  }
  RankManager::ProvinceAction Provinces(ProvinceRankMap* into = nullptr) {
    return [this, into](const ProvinceRankMap& map) {
      ++successes;
      provinces = map.Names();
      if (into) *into = map;
    };
  }
  RankManager::TextAction Text() {
    return [this](const std::string& t) {
      ++successes;
      text = t;
    };
  }
};

// The rank manager on a platform with a known open id, talking to the loopback backend.
class RankFixture : public SdkBaseFixtureOf<RankPlatform> {
 protected:
  static constexpr const char* kSavePath = "/mini/archives/saveRankArchive";
  static constexpr const char* kBoardPath = "/mini/archives/getRankArchive";
  static constexpr const char* kLocationPath = "/mini/archives/getProvinceByIp";

  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    Engine::Device::Facts().deviceUniqueIdentifier = "open-1";
    sdk->Init();
    // As start-up does: the archive pool mirrors wrapper writes from here on.
    ArchivesManager::Instance().Init();
  }
  // Steps until the caller heard something, then a few frames more so a second outcome would show.
  bool Settle(const Heard& heard) {
    const bool done = StepUntil([&] { return heard.Outcomes() > 0; });
    Step(3);
    return done;
  }
  bool LoadingVisible() {
    auto loading = world->FindAll<ZembraFramework::AlertLoading>(true);
    return !loading.empty() && loading.front()->GetGameObject().ActiveSelf();
  }

  // The running world's, so a restart gives a new one.
  static RankManager& rank() { return RankManager::GetInstance(); }
};

}  // namespace ZembraSDK
