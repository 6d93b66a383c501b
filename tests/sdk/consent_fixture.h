#pragma once
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_events.h"
#include "framework/core/framework_config.h"
#include "framework/localisation/language_manager.h"
#include "framework/ui/alert.h"
#include "framework/ui/dialog_manager.h"
#include "framework/ui/ui_result.h"
#include "sdk/core/sdk_config.h"
#include "sdk/core/zb_sdk_base.h"
#include "tests/sdk/sdk_base_fixture.h"
#include "tests/support/restore_setting.h"

namespace ZembraSDK {

// A platform that counts the quit requests and answers a set age rating.
class ConsentPlatform : public ZBSDKBase {
 public:
  void QuitGame() override { ++quits; }
  int GetAge() override { return age; }
  int quits = 0;
  int age = 16;
};

// A started framework and platform on a 1920×1080 screen, the loopback server
// serving both the backend and the document host ("/data/"), English texts.
class ConsentFixture : public SdkBaseFixtureOf<ConsentPlatform> {
 protected:
  void SetUp() override {
    SdkBaseFixtureOf::SetUp();
    Engine::Screen::SetSize(1920, 1080);
    ZembraFramework::FrameworkConfig::DataUrl = server.Url("/data/");
    ZembraFramework::LanguageManager::Instance().SetLanguage(Engine::SystemLanguage::English);
    sdk->Init();
  }

  static ZembraFramework::DialogManager& dialogs() { return ZembraFramework::DialogManager::Instance(); }

  // The settings these cases change, put back for the next case.
  Testing::RestoreSetting<std::string> dataUrl{ZembraFramework::FrameworkConfig::DataUrl};
  Testing::RestoreSetting<std::string> baseUrl{ZembraFramework::FrameworkConfig::BaseUrl};
  Testing::RestoreSetting<ZembraFramework::Vector2Setting> resolution{
      ZembraFramework::FrameworkConfig::ReferenceResolution};
  Testing::RestoreSetting<std::string> companyName{SDKConfig::CompanyName};
  Testing::RestoreSetting<std::string> customPrivacy{SDKConfig::CustomPrivacy};
  Testing::RestoreSetting<std::string> privacyPanel{SDKConfig::PrivacyPanel};
  Testing::RestoreSetting<std::string> privacyDetailPanel{SDKConfig::PrivacyDetailPanel};
  Testing::RestoreSetting<std::string> realNamePanel{SDKConfig::RealNamePanel};

  // Opens a dialog the way the SDK does; its result, once closed, lands in `closedWith`.
  template <class T>
  T* Open(const std::string& path) {
    ZembraFramework::Dialog* dialog = dialogs().Create(
        path, [this](const std::any& result) { closedWith = std::any_cast<ZembraFramework::UIResult>(result); });
    return dynamic_cast<T*>(dialog);
  }

  void Click(const Engine::Ref<Engine::Button>& button) {
    ASSERT_TRUE(button) << "no such button";
    Engine::UIEvents::Current().Click(button->GetGameObject());
  }

  // Steps frames for at least this much game time (show and hide effects take 0.4 s and 0.3 s).
  void Seconds(double seconds) {
    const double until = world->Clock().time + seconds - 1e-6;
    while (world->Clock().time < until) Step();
  }

  // The texts of the toasts on screen, oldest first.
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (ZembraFramework::Alert* toast : world->FindAll<ZembraFramework::Alert>())
      if (!toast->GetGameObject().IsDestroyed()) texts.push_back(toast->_messageText->text);
    return texts;
  }

  static std::string Text(const std::string& key) { return ZembraFramework::LanguageManager::Instance().GetText(key); }

  std::optional<ZembraFramework::UIResult> closedWith;
};

}  // namespace ZembraSDK
