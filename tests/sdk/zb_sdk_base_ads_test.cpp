/*
 * Checks the ad rules in the platform base class: the online switches, the pacing of interstitials
 * and the rotation of their types. A test puts a configuration into the login data, asks sdk and
 * compares the answers. Pacing has two modes, by elapsed time from an interval of 12 up and by
 * counting checks below that, and both keep state in sdk between calls. Asking therefore changes
 * later answers, so the order and number of checks matter, and tests that need a fresh start reset
 * the counters by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/device.h"
#include "tests/sdk/sdk_base_fixture.h"

namespace ZembraSDK {
namespace {

using DataStruct::GameConfig;
using DataStruct::SpotOnlineData;
using DataStruct::SpotOnlineDetail;

class ZBSDKBaseAds : public SdkBaseFixture {
 protected:
  // Replaces the login data with one that holds just this pacing rule. The first entry of rates
  // applies to "pause" and the second to "finish".
  void Pacing(int interval, std::vector<SpotOnlineDetail> rates) {
    GameConfig config;
    config.ad_interval = SpotOnlineData{.interval = interval, .rates = std::move(rates)};
    sdk->SetLoginData(WithConfig(config));
  }
  // Fixes the device clock at a given second, so elapsed time is exact and does not depend on how
  // fast the test runs. The clock stays there until it is pinned again.
  void PinClock(std::int64_t unixSeconds) {
    Engine::Device::Facts().pinnedClock =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::seconds(unixSeconds));
  }
  // The outcomes of `count` checks of one kind at one level, as a text of 1s and 0s.
  std::string Checks(const std::string& type, int level, int count) {
    std::string outcomes;
    for (int i = 0; i < count; ++i) outcomes += sdk->CheckCanShowSpot(type, level) ? '1' : '0';
    return outcomes;
  }
};

TEST_F(ZBSDKBaseAds, TheOnlineSwitchesAreOnUntilAConfigurationSaysOtherwise) {
  EXPECT_TRUE(sdk->IsOpenBanner());
  EXPECT_TRUE(sdk->IsOpneInters());
  EXPECT_TRUE(sdk->IsOpneOtherInters());
  sdk->SetLoginData(DataStruct::LoginData{});
  EXPECT_TRUE(sdk->IsOpenBanner()) << "login data without a configuration";
  // Exactly 1 means on. The values 2 and -1 show that the test is for equality, not for being
  // nonzero or positive.
  const struct {
    int value;
    bool on;
  } cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    GameConfig config;
    config.ad_offer = config.ad_icon = config.otherspot = c.value;
    sdk->SetLoginData(WithConfig(config));
    EXPECT_EQ(sdk->IsOpenBanner(), c.on);
    EXPECT_EQ(sdk->IsOpneInters(), c.on);
    EXPECT_EQ(sdk->IsOpneOtherInters(), c.on);
  }
  // The other two fields keep their defaults, so this shows that the banner follows ad_offer and
  // the two interstitial switches do not.
  GameConfig mixed;
  mixed.ad_offer = 1;
  sdk->SetLoginData(WithConfig(mixed));
  EXPECT_TRUE(sdk->IsOpenBanner());
  EXPECT_FALSE(sdk->IsOpneInters());
  EXPECT_FALSE(sdk->IsOpneOtherInters());
}

TEST_F(ZBSDKBaseAds, AnIntervalOf12OrMorePacesByTimeWhateverTheTypeAndLevel) {
  Pacing(15, {});
  const std::int64_t t0 = 1'718'000'000;
  PinClock(t0);
  EXPECT_TRUE(sdk->CheckCanShowSpot("pause", 1));
  PinClock(t0 + 10);
  log.Clear();
  // 10 seconds is less than 15, so the check is refused, although both type and level differ from
  // those of the first ad.
  EXPECT_FALSE(sdk->CheckCanShowSpot("finish", 99));
  EXPECT_TRUE(log.Contains("ZBSDK.插屏限制：没到最小间隔时间15"));
  EXPECT_TRUE(log.Contains("ZBSDK.spot level:99"));
  // The level is remembered even when the ad is refused.
  EXPECT_EQ(sdk->_curLevel, 99);
  PinClock(t0 + 15);
  EXPECT_TRUE(sdk->CheckCanShowSpot("other", -5)) << "exactly the interval later";
  // The last ad passed at t0 + 15, so 14 seconds have gone by and the check is refused. Measured
  // from the first ad at t0 it would be 29 seconds and would pass.
  PinClock(t0 + 29);
  EXPECT_FALSE(sdk->CheckCanShowSpot("pause", 1)) << "measured from the last ad let through";

  Pacing(12, {});
  // Earlier than the refused check at t0 + 29, but refusals do not move the mark: from t0 + 15 to
  // t0 + 27 is exactly 12 seconds.
  PinClock(t0 + 27);
  EXPECT_TRUE(sdk->CheckCanShowSpot("pause", 1)) << "12 is already the time rule";
  EXPECT_EQ(sdk->_pauseSpotCount, -1) << "the time rule counts nothing";

  // 11 is still the count rule: a rate of 0 refuses, however long since the last ad.
  Pacing(11, {SpotOnlineDetail{.rate = 0, .index = 1}, SpotOnlineDetail{.rate = 0, .index = 1}});
  // 973 seconds after the last ad, far beyond any interval used here, so a refusal can come only
  // from the count rule.
  PinClock(t0 + 1000);
  EXPECT_FALSE(sdk->CheckCanShowSpot("pause", 1));
}

TEST_F(ZBSDKBaseAds, BelowTwelveEveryRateThCheckPassesFromTheRulesLevelOn) {
  const struct {
    const char* name;
    int rate;
    int index;
    int level;
    // The counter starts at -1 and goes up before it is compared, so seven checks see 0 to 6. With
    // rate 3 they pass at 0, 3 and 6, which gives "1001001"; with rate 2 at 0, 2, 4 and 6.
    std::string outcomes;
  } cases[] = {
      {"rate 3, the initial one", 3, 1, 1, "1001001"},
      {"rate 1", 1, 1, 1, "1111111"},
      {"rate -1", -1, 1, 1, "1111111"},
      {"rate 0", 0, 1, 1, "0000000"},
      {"rate 2", 2, 3, 5, "1010101"},
      {"below the rule's level", 2, 3, 2, "0000000"},
      {"at the rule's level", 2, 3, 3, "1010101"},
      {"level -1 ignores the rule's level", 2, 3, -1, "1010101"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* type : {"pause", "finish"}) {
      SCOPED_TRACE(type);
      // Back to the initial -1, so that the first check of each round counts as 0 and the rounds
      // do not influence each other.
      sdk->_pauseSpotCount = sdk->_finishSpotCount = -1;
      const SpotOnlineDetail rule{.rate = c.rate, .index = c.index};
      // Belongs to the type that is not being asked. If the wrong entry were read, its index of
      // 1000 would refuse the levels 1 to 5, and level -1 would pass just once.
      const SpotOnlineDetail other{.rate = 1000, .index = 1000};
      Pacing(0, std::string(type) == "pause" ? std::vector{rule, other} : std::vector{other, rule});
      EXPECT_EQ(Checks(type, c.level, 7), c.outcomes);
    }
  }
}

TEST_F(ZBSDKBaseAds, PauseAndFinishCountApartAndRefusalsSayWhy) {
  // Different rates for the two types, so the number at the end of each refusal message shows
  // which rule was applied.
  Pacing(11, {{.rate = 2, .index = 1}, {.rate = 3, .index = 1}});
  EXPECT_EQ(Checks("pause", 1, 1), "1");
  EXPECT_EQ(Checks("finish", 1, 1), "1");
  log.Clear();
  EXPECT_EQ(Checks("pause", 1, 1), "0");
  EXPECT_TRUE(log.Contains("ZBSDK.插屏限制：没到暂停间隔次数2"));
  EXPECT_EQ(Checks("finish", 1, 1), "0");
  EXPECT_TRUE(log.Contains("ZBSDK.插屏限制：没到结束间隔次数3"));
  EXPECT_EQ(Checks("level-start", 1, 3), "111") << "other types pass and count nothing";
  // Two checks of each type took the counters from -1 over 0 to 1; the three checks of another
  // type left them alone.
  EXPECT_EQ(sdk->_pauseSpotCount, 1);
  EXPECT_EQ(sdk->_finishSpotCount, 1);
}

TEST_F(ZBSDKBaseAds, MissingPacingConfigurationLetsTheAdThrough) {
  const std::string err = "ZBSDK.插屏check：err";
  const struct {
    const char* name;
    // The last row has a pause entry with rate 0, which would refuse. The finish check must
    // therefore pass because its own entry is missing, not by borrowing that one.
    std::optional<std::vector<SpotOnlineDetail>> rates;  // none: no ad_interval at all
    const char* type;
  } cases[] = {
      {"no ad_interval", std::nullopt, "pause"},
      {"no rates", std::vector<SpotOnlineDetail>{}, "pause"},
      {"no level-end entry", std::vector<SpotOnlineDetail>{{.rate = 0}}, "finish"},
  };
  EXPECT_TRUE(sdk->CheckCanShowSpot("pause", 1)) << "no login data";
  EXPECT_TRUE(log.Contains(err));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.rates) {
      Pacing(0, *c.rates);
    } else {
      sdk->SetLoginData(WithConfig(GameConfig{}));
    }
    log.Clear();
    // Three checks in a row, because a first check can also pass under the count rule; an error
    // line for each shows that all of them took the fallback.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(sdk->CheckCanShowSpot(c.type, 1));
    EXPECT_EQ(log.Count(err), 3u);
  }
}

TEST_F(ZBSDKBaseAds, TheTypeRotationWalksTheSpotsList) {
  EXPECT_EQ(sdk->GetIntersType(), AdInterType::spot_sys) << "no login data";
  // The request counts even when there is no login data to choose from.
  EXPECT_EQ(sdk->_spotCount, 1);
  const struct {
    const char* spots;
    std::vector<AdInterType> expected;
  } cases[] = {
      {"wxv,wxicon,x",
       {AdInterType::videospot, AdInterType::matrixspot, AdInterType::spot_sys, AdInterType::videospot}},
      {"", {AdInterType::spot_sys, AdInterType::spot_sys}},
      {"wxicon,,wxv", {AdInterType::matrixspot, AdInterType::spot_sys, AdInterType::videospot}},
      {"qqv,wxvicon", {AdInterType::spot_sys, AdInterType::videospot}},
  };
  // The list is walked by position and starts again at the end: with three entries the fourth
  // request gives the first type again. An empty entry between commas keeps its place and gives
  // spot_sys, and so does "qqv", which lacks the wx prefix.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spots);
    GameConfig config;
    config.spots = c.spots;
    sdk->SetLoginData(WithConfig(config));
    // Every row must start at the first entry, whatever the earlier requests have counted.
    sdk->_spotCount = 0;
    std::vector<AdInterType> got;
    for (std::size_t i = 0; i < c.expected.size(); ++i) got.push_back(sdk->GetIntersType());
    EXPECT_EQ(got, c.expected);
    // The counter keeps growing and does not wrap with the list: four requests over three entries
    // leave it at 4.
    EXPECT_EQ(sdk->_spotCount, static_cast<int>(c.expected.size()));
  }
}

TEST_F(ZBSDKBaseAds, TheBaseAdOperationsHoldTheCallbacksAndNeverCallThem) {
  int calls = 0;
  log.Clear();
  sdk->ShowInters([&](bool) { ++calls; }, "menu");
  EXPECT_TRUE(log.Contains("ZBSDK.ShowInters.scenemenu"));
  EXPECT_TRUE(static_cast<bool>(sdk->InterstitialCallback));
  // A null callback replaces the one stored by ShowInters, so the base holds one interstitial
  // callback at a time.
  sdk->ShowIntersByFinish(0, nullptr, "");
  EXPECT_TRUE(log.Contains("ZBSDK.ShowIntersByFinish.scene"));
  EXPECT_FALSE(static_cast<bool>(sdk->InterstitialCallback)) << "the last request's callback";

  // Set to true so that the check below proves the request itself resets it.
  sdk->IsRewardSuc = true;
  sdk->ShowReward(
      "shop", [&] { ++calls; }, [&] { ++calls; }, true);
  EXPECT_FALSE(sdk->IsRewardSuc);
  EXPECT_TRUE(static_cast<bool>(sdk->RewardAdSuc));
  EXPECT_TRUE(static_cast<bool>(sdk->RewardAdFail));
  // Gives a delayed callback the chance to run before the count is checked.
  Step(3);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(sdk->IsLoadReward());
  EXPECT_TRUE(sdk->IsLoadInters());
  EXPECT_EQ(sdk->GetIntersTypeChannel(), "wx");
  EXPECT_EQ(sdk->GetModelLevel(), 0);
}

}  // namespace
}  // namespace ZembraSDK
