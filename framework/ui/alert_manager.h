#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"
#include "engine/ui/canvas.h"

namespace ZembraFramework {

class Alert;
class AlertOK;
class AlertLoading;

// Toasts, message boxes and the loading indicator on the persistent
// "AlertCanvas", which draws above the dialogs. Reached as GI::Alert().
class AlertManager {
 public:
  // Created on first use: logs "AlertManager init" and makes the canvas.
  static AlertManager& Instance();

  Engine::Canvas* AlertCanvas() const { return alertCanvas.Get(); }

  // A new toast with the text for _time seconds (then 0.5 s to go); null when its asset is missing.
  Alert* Show(const std::string& _str, float _time = 1.6f);
  // A toast with the current language's text for the key.
  Alert* ShowLan(const std::string& _lanKey, float _time = 1.6f);
  // A message box; null when one of the same asset is open. OK calls okBtnClick.
  ::ZembraFramework::AlertOK* AlertOK(const std::string& message, std::function<void()> okBtnClick = {});
  // OK calls okBtnClick; any other ending (Cancel, a close button) calls cancelBtnClick.
  ::ZembraFramework::AlertOK* AlertOkAndCancel(const std::string& message, std::function<void()> okBtnClick = {},
                                               std::function<void()> cancelBtnClick = {});
  // Shows (or keeps showing) the indicator and restarts its time-out from timeut.
  AlertLoading* ShowLoading(float timeut = 5.0f, const std::string& msg = "");
  void HideLoading();
  void SetCamera(Engine::Camera* camera);
  // The message box asset: FrameworkConfig::FMAlertOKPath, or the landscape or portrait default.
  std::string GetPath() const;

 private:
  friend class Engine::ServiceLocator;
  AlertManager();
  ::ZembraFramework::AlertOK* CreateBox(const std::string& message, bool withCancel, std::function<void()> ok,
                                        std::function<void()> cancel);

  Engine::Ref<Engine::Canvas> alertCanvas;
  Engine::Ref<AlertLoading> _loadingPanel;
  std::uint64_t _loadingCoroutine = 0;
  Engine::Subscription sceneHook;
};

}  // namespace ZembraFramework
