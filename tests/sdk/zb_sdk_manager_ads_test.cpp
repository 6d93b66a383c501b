/*
 * Checks what the facade does with an ad request on its way to the platform: refusing it by a
 * local setting or an online switch, counting it in storage, passing it on, and settling the
 * callbacks. The scripted platform records the calls it gets and keeps the callbacks, so the tests
 * give its answers themselves. A refused request must leave no trace on the platform or in the
 * counters, only a log line and, in some cases, a negative answer. A rewarded video also shows a
 * loading indicator, and its first answer is the one that counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/core/storager_manager.h"
#include "tests/sdk/facade_fixture.h"

namespace ZembraSDK {
namespace {

class ZBSDKManagerAds : public FacadeFixture {
 protected:
  void SetUp() override {
    FacadeFixture::SetUp();
    Api().Init();
    // A failure here keeps the test body from running, so the tests can use Platform() without
    // checking it again.
    ASSERT_NE(Platform(), nullptr);
    // Drops the lines written during start-up, so the log checks see only what the test caused.
    log.Clear();
  }
  // Reads a stored counter, giving 0 for one that was never written.
  static int Counter(const std::string& key) { return StoragerManager::Instance().GetInt(key, 0); }
  static const StoragerManager& Keys() { return StoragerManager::Instance(); }
};

TEST_F(ZBSDKManagerAds, BannerRequestsCountUntilHidden) {
  for (int i = 0; i < 3; ++i) Api().ShowBanner({0, 0, 100, 50});
  EXPECT_TRUE(Api().IsShowBanner());
  EXPECT_EQ(Api()._showBanner, 3);
  EXPECT_EQ(Counter(Keys().bannerTime), 3);
  // Shows and hides are not paired: a single hide ends all three requests, although the platform
  // was given each show.
  Api().HideBanner();
  EXPECT_FALSE(Api().IsShowBanner());
  EXPECT_EQ(Platform()->calls, (std::vector<std::string>{"ShowBanner", "ShowBanner", "ShowBanner", "HideBanner"}));
}

TEST_F(ZBSDKManagerAds, RefusedBannerRequestsOnlyLog) {
  struct Case {
    const char* name;
    bool enable;
    bool online;
    const char* show;
    const char* hide;
  };
  for (const Case& c : {Case{"setting off", false, true, "ZBSDK.ShowBanner fail, SDKConfig.EnableBanner = false",
                             "ZBSDK.HideBanner fail, SDKConfig.EnableBanner = false"},
                        Case{"online switch off", true, false, "ZBSDK.ShowBanner fail, IsOpenBanner = false",
                             "ZBSDK.HideBanner fail, IsOpenBanner = false"}}) {
    SCOPED_TRACE(c.name);
    // Set by hand to a value that either call would change if it got through. A counted show would
    // make it 3, and a hide would clear it.
    Api()._showBanner = 2;
    SDKConfig::EnableBanner = c.enable;
    ScriptedPlatform::script.openBanner = c.online;
    Api().ShowBanner();
    Api().HideBanner();
    EXPECT_TRUE(log.Contains(c.show));
    EXPECT_TRUE(log.Contains(c.hide));
    EXPECT_EQ(Api()._showBanner, 2);
    EXPECT_EQ(Counter(Keys().bannerTime), 0);
    EXPECT_TRUE(Platform()->calls.empty());
  }
}

// One way of asking for an interstitial. forwarded is the line the platform records for it: the
// method, the number if there is one, and the scene.
struct InterstitialOp {
  const char* name;
  std::function<void(ZBSDKManager::BoolAction)> call;
  const char* forwarded;
};

// The lambdas bring four different signatures down to one callback, so both tests can loop over
// the same list.
std::vector<InterstitialOp> InterstitialOps() {
  return {
      {"ShowInters", [](auto done) { ZBSDKManager::Instance().ShowInters(done, "menu"); }, "ShowInters menu"},
      {"ShowIntersByPause", [](auto done) { ZBSDKManager::Instance().ShowIntersByPause(4, done, "menu"); },
       "ShowIntersByPause 4 menu"},
      {"ShowIntersByFinish", [](auto done) { ZBSDKManager::Instance().ShowIntersByFinish(4, done, "menu"); },
       "ShowIntersByFinish 4 menu"},
      {"ShowInsterByOther", [](auto done) { ZBSDKManager::Instance().ShowInsterByOther(4, done, "menu"); },
       "ShowInsterByOther 4 menu"},
  };
}

TEST_F(ZBSDKManagerAds, InterstitialsRefusedByASwitchOnlyLog) {
  for (const InterstitialOp& op : InterstitialOps()) {
    for (const bool onlineSwitch : {false, true}) {
      SCOPED_TRACE(std::string(op.name) + (onlineSwitch ? " online switch" : " setting"));
      // One switch off at a time.
      SDKConfig::EnableInterAd = onlineSwitch;
      // With onlineSwitch true, the setting allows ads and the online switch refuses them; with
      // false it is the other way round. The logged reason must name the one that is off.
      ScriptedPlatform::script.openInters = !onlineSwitch;
      int called = 0;
      op.call([&](bool) { ++called; });
      const std::string reason = onlineSwitch ? "IsOpneInters = false" : "SDKConfig.EnableInterAd = false";
      EXPECT_TRUE(log.Contains("ZBSDK." + std::string(op.name) + " fail, " + reason));
      // This kind of refusal sends no answer, so a caller must not wait for one.
      EXPECT_EQ(called, 0);
      EXPECT_TRUE(Platform()->calls.empty());
    }
  }
  // Eight refusals, four methods with two switches each, have counted nothing.
  EXPECT_EQ(Counter(Keys().intersTime), 0);
}

TEST_F(ZBSDKManagerAds, AllowedInterstitialsReachThePlatformAndOnlyTheGenericOneCounts) {
  for (const InterstitialOp& op : InterstitialOps()) {
    SCOPED_TRACE(op.name);
    Platform()->calls.clear();
    bool result = false;
    op.call([&](bool shown) { result = shown; });
    EXPECT_EQ(Platform()->calls, std::vector<std::string>{op.forwarded});
    // Asserted first, because the next line calls the callback the platform was given.
    ASSERT_TRUE(Platform()->lastComplate);
    Platform()->lastComplate(true);
    EXPECT_TRUE(result) << "the platform answers through the caller's callback";
  }
  // Four interstitials were passed on, but only ShowInters counts, so the total is 1.
  EXPECT_EQ(Counter(Keys().intersTime), 1);
}

TEST_F(ZBSDKManagerAds, TheOtherInterstitialRefusedByItsSwitchAnswersFalseOnce) {
  // This switch belongs to ShowInsterByOther alone. Unlike the two general switches, its refusal
  // answers the caller with false.
  ScriptedPlatform::script.openOtherInters = false;
  std::vector<bool> answers;
  Api().ShowInsterByOther(2, [&](bool shown) { answers.push_back(shown); });
  // Leaves time for a second answer to turn up before the list is compared.
  Step(3);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(log.Contains("ZBSDK.ShowInsterByOther fail, IsOpneOtherInters = false"));
  EXPECT_TRUE(Platform()->calls.empty());
  Api().ShowInsterByOther(2);  // without a callback: only the log line
  EXPECT_EQ(log.Count("ZBSDK.ShowInsterByOther fail, IsOpneOtherInters = false"), 2u);
}

TEST_F(ZBSDKManagerAds, AFreeRewardIsGrantedAtOnceWithoutAVideo) {
  SDKConfig::IsFreeReward = true;
  std::vector<bool> closes;
  const int sub = SDKEvent::RewardClose.Subscribe([&](bool earned) { closes.push_back(earned); });
  int suc = 0;
  int fail = 0;
  Api().ShowReward([&] { ++suc; }, [&] { ++fail; });
  // No frame has been stepped since the request, so the reward is granted inside the call itself.
  EXPECT_EQ(suc, 1);
  EXPECT_EQ(fail, 0);
  // The handler refers to a local list, so it is removed before that list goes out of scope.
  SDKEvent::RewardClose.Unsubscribe(sub);
  EXPECT_EQ(closes, std::vector<bool>{true});
  EXPECT_FALSE(LoadingVisible());
  // Nothing was watched, so the video counter stays at 0, although RewardClose is raised as for an
  // earned reward.
  EXPECT_EQ(Counter(Keys().rewardTime), 0);
  EXPECT_TRUE(Platform()->calls.empty());
}

TEST_F(ZBSDKManagerAds, ARewardedVideoEndsInExactlyOneCallbackAndHidesTheIndicator) {
  struct Case {
    const char* name;
    bool earned;
  };
  std::int64_t clock = kStartMs;
  for (const Case& c : {Case{"watched", true}, Case{"failed", false}}) {
    SCOPED_TRACE(c.name);
    Platform()->calls.clear();
    const auto before = Api().StartShowRewardAdTime;
    // Moves the clock on by a minute for each case, so the recorded start time has to be later
    // than before.
    SetClock(clock += 60'000);
    int suc = 0;
    int fail = 0;
    Api().ShowReward(
        "double", [&] { ++suc; }, [&] { ++fail; });
    Step();
    EXPECT_TRUE(LoadingVisible());
    EXPECT_EQ(Platform()->calls, std::vector<std::string>{"ShowReward double"});
    EXPECT_GT(Api().StartShowRewardAdTime, before);
    // The platform answers, and then (a faulty one) answers again both ways.
    auto answer = c.earned ? Platform()->rewardSuc : Platform()->rewardFail;
    answer();
    Platform()->rewardSuc();
    Platform()->rewardFail();
    Step();
    // The watched case answers suc, suc, fail and the failed one fail, suc, fail. Only the first
    // takes effect, which gives 1 and 0, then 0 and 1.
    EXPECT_EQ(suc, c.earned ? 1 : 0);
    EXPECT_EQ(fail, c.earned ? 0 : 1);
    EXPECT_FALSE(LoadingVisible());
    // The emptiness test comes first because front() on an empty list is undefined.
    const bool toast = !Toasts().empty() && Toasts().front() == "视频播放失败";
    EXPECT_EQ(toast, !c.earned);
    if (!c.earned) {
      // At 60 frames a second, 84 frames after the answer is 1.4 s, still within the 1.6 s. Fifty
      // more make about 2.2 s, past the 2.1 s at which the fade ends.
      Step(83);
      EXPECT_FALSE(Toasts().empty()) << "shown for 1.6 s";
      Step(50);
      EXPECT_TRUE(Toasts().empty()) << "gone after its half-second fade";
    }
    // Three seconds between the cases, so that nothing still showing from this one is seen in the
    // next.
    Step(180);
  }
  // The count is of videos requested, not of rewards earned, so the failed one is included.
  EXPECT_EQ(Counter(Keys().rewardTime), 2);
}

TEST_F(ZBSDKManagerAds, AVideoWithoutAnAnswerLeavesOnlyTheIndicatorsTimeOut) {
  int callbacks = 0;
  Api().ShowReward([&] { ++callbacks; }, [&] { ++callbacks; });
  // 360 frames are 6 seconds and the next 120 make 8, so the two checks lie on either side of the
  // time-out.
  Step(60 * 6);
  EXPECT_TRUE(LoadingVisible());
  Step(60 * 2);
  EXPECT_FALSE(LoadingVisible()) << "the 7-second time-out";
  EXPECT_EQ(callbacks, 0);
}

TEST_F(ZBSDKManagerAds, BeforeStartUpNothingIsForwardedAndAVideoIsRefused) {
  // Undoes the Init from SetUp, which leaves the facade without a platform.
  Restart();
  int fail = 0;
  // The reward callback may be null here because only the failure is answered, and that happens
  // before the call returns.
  Api().ShowReward(nullptr, [&] { ++fail; });
  Api().ShowBanner();
  Api().ShowInters();
  EXPECT_EQ(fail, 1);
  EXPECT_TRUE(log.Contains("ZBSDK.ShowReward fail, _SDK = null"));
  EXPECT_TRUE(log.Contains("ZBSDK.ShowBanner fail, _SDK = null"));
  EXPECT_TRUE(log.Contains("ZBSDK.ShowInters fail, _SDK = null"));
}

}  // namespace
}  // namespace ZembraSDK
