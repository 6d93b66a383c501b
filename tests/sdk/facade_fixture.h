/*
 * Runs the SDK facade on a fake platform whose answers a test dictates, and records what the
 * facade asks for. The answers live in the static PlatformScript, which SetUp resets, and the
 * overrides read it at each call, so a case fills it in after SetUp and may change it later. Ad
 * calls land in a list of strings with their callbacks parked, which leaves the end of an ad to
 * the test. Consent dialogs are loaded from prefab text written by the fixture and ended through
 * EndDialog, which stands in for the player's choice.
 */
#pragma once
#include <any>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/ui/text.h"
#include "framework/core/framework_config.h"
#include "framework/core/gi.h"
#include "framework/ui/alert.h"
#include "framework/ui/alert_loading.h"
#include "framework/ui/dialog.h"
#include "framework/ui/dialog_manager.h"
#include "framework/ui/ui_result.h"
#include "sdk/core/records/login_data.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/sdk_event.h"
#include "sdk/core/zb_sdk_base.h"
#include "sdk/core/zb_sdk_manager.h"
#include "tests/sdk/kept_sdk_settings.h"
#include "tests/support/loopback_server.h"
#include "tests/support/restore_setting.h"
#include "tests/support/step_until.h"
#include "tests/support/test_world.h"

namespace ZembraSDK {

// What a ScriptedPlatform answers.
struct PlatformScript {
  // Pending matches no branch of GetOnLineData, so the request is counted and neither callback
  // runs. Twice runs them in the order suc, fail, suc, fail.
  enum class Online { Succeed, Fail, Pending, Twice };

  // The start-up switches are off and the ad switches on by default, so a case names only what
  // differs from a plain start.
  bool useOnlineData = false;
  Online online = Online::Succeed;
  bool enterGameNoData = false;
  bool privacy = false;
  bool realName = false;
  bool archive = false;
  bool openBanner = true;
  bool openInters = true;
  bool openOtherInters = true;
  // Handed over by a successful online-data request.
  std::optional<DataStruct::LoginData> loginData;
};

// A platform whose start-up gates, online data and ad answers a test sets, and
// which records what the facade asked of it.
class ScriptedPlatform : public ZBSDKBase {
 public:
  using Online = PlatformScript::Online;
  // Read by every instance, so a test can set it before start-up creates one.
  static inline PlatformScript script;

  bool IsUseOnlineData() override { return script.useOnlineData; }
  bool IsEnterGameNoData() override { return script.enterGameNoData; }
  bool IsPrivacy() override { return script.privacy; }
  bool IsRealName() override { return script.realName; }
  bool IsArchive() override { return script.archive; }
  bool IsOpenBanner() override { return script.openBanner; }
  bool IsOpneInters() override { return script.openInters; }
  bool IsOpneOtherInters() override { return script.openOtherInters; }

  // The answer comes before this call returns, so the caller's continuation runs inside its own
  // request.
  void GetOnLineData(Action suc, TextAction fail) override {
    ++onlineRequests;
    if (script.online == Online::Succeed) {
      // The login data has to be stored before suc runs, since the continuation may read it at
      // once. Without loginData the request still succeeds and SetLoginData is not called.
      if (script.loginData) SetLoginData(*script.loginData);
      if (suc) suc();
    }
    if (script.online == Online::Fail && fail) fail("no login data");
    // A faulty platform: both answers, twice.
    if (script.online == Online::Twice) {
      for (int i = 0; i < 2; ++i) {
        if (suc) suc();
        if (fail) fail("no login data");
      }
    }
  }
  void QuitGame() override { ++quitRequests; }
  void ShowBanner(BannerRect) override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  // Nothing here runs complate; it waits in lastComplate until a test calls it. The other
  // interstitial calls share that field, so a later one replaces the callback of an earlier one.
  void ShowInters(BoolAction complate, const std::string& scene) override {
    calls.push_back("ShowInters " + scene);
    lastComplate = std::move(complate);
  }
  // Level and scene are joined with spaces: level 3 and scene "shop" are recorded as
  // "ShowIntersByPause 3 shop".
  void ShowIntersByPause(int level, BoolAction complate, const std::string& scene) override {
    calls.push_back("ShowIntersByPause " + std::to_string(level) + " " + scene);
    lastComplate = std::move(complate);
  }
  void ShowIntersByFinish(int level, BoolAction complate, const std::string& scene) override {
    calls.push_back("ShowIntersByFinish " + std::to_string(level) + " " + scene);
    lastComplate = std::move(complate);
  }
  void ShowInsterByOther(int level, BoolAction complate, const std::string& scene) override {
    calls.push_back("ShowInsterByOther " + std::to_string(level) + " " + scene);
    lastComplate = std::move(complate);
  }
  using ZBSDKBase::ShowReward;
  // The using-declaration above keeps the base's other ShowReward overloads visible, which this
  // override would otherwise hide. Both callbacks are kept, so a test can choose either ending.
  void ShowReward(const std::string& scene, Action suc, Action fail) override {
    calls.push_back("ShowReward " + scene);
    rewardSuc = std::move(suc);
    rewardFail = std::move(fail);
  }

  int onlineRequests = 0;
  int quitRequests = 0;
  std::vector<std::string> calls;
  BoolAction lastComplate;
  Action rewardSuc;
  Action rewardFail;
};

// A fresh engine whose SDK starts on a ScriptedPlatform; the backend's address
// refuses connections unless a test points it at its loopback server.
class FacadeFixture : public Testing::TestWorld {
 protected:
  // 86,400,000 ms; SetClock(kStartMs + kDayMs) moves the clock to the same time on the next day.
  static constexpr std::int64_t kDayMs = 24LL * 3600 * 1000;
  // 2024-05-06 12:53:20 UTC.
  static constexpr std::int64_t kStartMs = 1'715'000'000'000;

  void SetUp() override {
    TestWorld::SetUp();
    ZembraFramework::FrameworkConfig::BaseUrl = Testing::RefusedUrl("/");
    SDKConfig::UseServerTime = false;
    SDKConfig::AddEditorComponent = true;
    // The script is static and shared by all cases of the process, so it goes back to its defaults
    // before a platform reads it.
    ScriptedPlatform::script = {};
    ZBSDKManager::EditorPlatform = [](Engine::GameObject& root) { return root.AddComponent<ScriptedPlatform>(); };
    // The handler captures the fixture, so TearDown has to unsubscribe it; otherwise a later
    // InitComplete would write to a destroyed object.
    initSubscription = SDKEvent::InitComplete.Subscribe([this] { ++initCompletes; });
    SetClock(kStartMs);
  }
  void TearDown() override {
    // Done before the world goes down, so an InitComplete raised during the teardown is not
    // counted.
    SDKEvent::InitComplete.Unsubscribe(initSubscription);
    TestWorld::TearDown();
  }

  static ZBSDKManager& Api() { return ZBSDKManager::Instance(); }
  // Null when the current platform is missing or of another type.
  static ScriptedPlatform* Platform() { return dynamic_cast<ScriptedPlatform*>(Api().GetSDK()); }
  static void SetClock(std::int64_t unixMs) {
    Engine::Device::Facts().pinnedClock =
        std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(unixMs));
  }
  // The frame limit turns a condition that never comes true into a false result, which the case
  // has to assert on.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    return Testing::StepUntil(*world, done, maxFrames);
  }

  // A dialog asset at path with "OKBtn" and "CancelBtn" buttons.
  void WriteDialog(const std::string& path) {
    // The suffix is added here, so callers pass the same path, without extension, that they later
    // give to OpenDialog and EndDialog.
    assets.Write(path + ".prefab", R"({"objects": [{"name": "Panel", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}}, {"type": "Image"}, {"type": "Dialog"}
    ], "children": [
      {"name": "OKBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]},
      {"name": "CancelBtn", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}
    ]}]})");
  }
  void WriteConsentDialogs() {
    // Both the LS and the P variant of each panel are written, so a case works whichever of the
    // two is opened.
    for (const char* path : {"SDKPrefabs/Privacy/PrivacyLSPanel", "SDKPrefabs/Privacy/PrivacyPPanel",
                             "SDKPrefabs/Privacy/PrivacyConfirmLSPanel", "SDKPrefabs/Privacy/PrivacyConfirmPPanel",
                             "SDKPrefabs/RealName/RealNameLSPanel", "SDKPrefabs/RealName/RealNamePPanel"})
      WriteDialog(path);
  }
  static ZembraFramework::Dialog* OpenDialog(const std::string& path) {
    return ZembraFramework::GI::DialogMgr().Find(path);
  }
  // Ends the open dialog of path with result; false when none is open.
  bool EndDialog(const std::string& path, ZembraFramework::UIResult result) {
    ZembraFramework::Dialog* dialog = OpenDialog(path);
    if (!dialog) return false;
    // Close takes no result, so it has to be stored in the dialog first. The frame stepped
    // afterwards gives work deferred by the closing a chance to run before the case looks.
    dialog->Result = result;
    dialog->Close(false);
    Step();
    return true;
  }

  bool LoadingVisible() const {
    // Finding the object is not enough: a loading panel that exists but is inactive counts as not
    // visible. Only the first one found is examined.
    auto loading = world->FindAll<ZembraFramework::AlertLoading>(true);
    return !loading.empty() && loading.front()->GetGameObject().ActiveSelf();
  }
  // The texts of the toasts on screen.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    // A toast whose message text is gone is skipped, so the list can be shorter than the number of
    // toasts.
    for (auto* toast : world->FindAll<ZembraFramework::Alert>())
      if (auto* text = toast->_messageText.Get()) texts.push_back(text->text);
    return texts;
  }

  // A count and not a flag, so that a case can tell one completion from two, for instance with
  // Online::Twice.
  int initCompletes = 0;
  int initSubscription = 0;

 private:
  // What SetUp and the cases change, put back for the next case in the process.
  KeptSdkSettings settings;
  // As a member it is constructed before SetUp runs, and so sees the script as it was before the
  // reset there.
  Testing::RestoreSetting<PlatformScript> script{ScriptedPlatform::script};
};

}  // namespace ZembraSDK
