/*
 * Puts three kinds of notice on one canvas that outlives scene changes. Toasts are instantiated
 * directly and close themselves, while message boxes go through DialogManager, which supplies the
 * mask, the one-per-path rule and the close callback that CreateBox turns into OK or cancel calls.
 * The loading indicator is a single panel, reused while it exists, and its pending time-out is
 * shared by ShowLoading and HideLoading.
 */
#include "framework/ui/alert_manager.h"

#include <any>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/core/framework_config.h"
#include "framework/localisation/language_manager.h"
#include "framework/ui/alert.h"
#include "framework/ui/alert_loading.h"
#include "framework/ui/alert_ok.h"
#include "framework/ui/canvas_fix.h"
#include "framework/ui/canvas_setup.h"
#include "framework/ui/dialog_manager.h"
#include "framework/ui/ui_delay.h"
#include "framework/ui/ui_result.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {
namespace {
constexpr const char* kToastPath = "Prefabs/CW_Alert";

// The pointer form of any_cast gives null for an empty value or another type instead of throwing.
// A dialog that stored a string as its result therefore reads as None, which CreateBox treats as
// not OK.
UIResult ResultOf(const std::any& result) {
  const UIResult* r = std::any_cast<UIResult>(&result);
  return r ? *r : UIResult::None;
}
}  // namespace

AlertManager& AlertManager::Instance() { return Engine::ServiceLocator::Current().Get<AlertManager>(); }

AlertManager::AlertManager() {
  Utility::Debug::LogFM("AlertManager init");
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* object = world.CreateObject("AlertCanvas");
  object->GetTransform().SetPosition({0, 0, 90});
  world.KeepAcrossScenes(object);
  auto* canvas = object->AddComponent<Engine::Canvas>();
  canvas->renderMode = CanvasSetup::RenderModeOf(static_cast<int>(FrameworkConfig::RenderMode));
  canvas->worldCamera = CanvasSetup::FrameworkCamera();
  canvas->planeDistance = static_cast<float>(FrameworkConfig::AlertPlaneDistance);
  object->SetLayer(CanvasSetup::kUILayer);
  canvas->sortingOrder = FrameworkConfig::AlertSortingOrder;
  object->AddComponent<Engine::CanvasScaler>();
  object->AddComponent<Engine::GraphicRaycaster>();
  object->AddComponent<CanvasFix>();
  alertCanvas = canvas;
  // The canvas survives a scene load but its camera may belong to the old scene, so the camera is
  // looked up again after each load. The subscription is held in a member for as long as the
  // manager should listen.
  sceneHook = world.sceneLoaded.Connect([this](Engine::Scene&) { SetCamera(CanvasSetup::FrameworkCamera()); });
}

void AlertManager::SetCamera(Engine::Camera* camera) {
  if (Engine::Canvas* canvas = alertCanvas.Get()) canvas->worldCamera = camera;
}

// A configured path wins over the orientation test. With a reference of 1920 by 1080 the landscape
// asset is used; a square reference gets the portrait one, because the comparison is strict.
std::string AlertManager::GetPath() const {
  if (!FrameworkConfig::FMAlertOKPath.empty()) return FrameworkConfig::FMAlertOKPath;
  return FrameworkConfig::ReferenceResolution.x > FrameworkConfig::ReferenceResolution.y ? "Prefabs/CW_LSAlertOK"
                                                                                         : "Prefabs/CW_PAlertOK";
}

Alert* AlertManager::Show(const std::string& _str, float _time) {
  Engine::Canvas* canvas = alertCanvas.Get();
  Engine::GameObject* object =
      canvas ? Engine::World::Current().Instantiate(kToastPath, &canvas->GetTransform()) : nullptr;
  Alert* alert = object ? object->GetComponent<Alert>() : nullptr;
  if (!alert) {
    Engine::Log::Error(std::string("AlertManager.Show.error no toast asset ") + kToastPath);
    // An asset that loads but has no Alert component has already put an object on the canvas, so
    // it is removed before giving up.
    if (object) Engine::World::Current().Destroy(object);
    return nullptr;
  }
  alert->Init(_str, _time);
  return alert;
}

Alert* AlertManager::ShowLan(const std::string& _lanKey, float _time) {
  return Show(LanguageManager::Instance().GetText(_lanKey), _time);
}

::ZembraFramework::AlertOK* AlertManager::AlertOK(const std::string& message, std::function<void()> okBtnClick) {
  return CreateBox(message, false, std::move(okBtnClick), {});
}

::ZembraFramework::AlertOK* AlertManager::AlertOkAndCancel(const std::string& message, std::function<void()> okBtnClick,
                                                           std::function<void()> cancelBtnClick) {
  return CreateBox(message, true, std::move(okBtnClick), std::move(cancelBtnClick));
}

::ZembraFramework::AlertOK* AlertManager::CreateBox(const std::string& message, bool withCancel,
                                                    std::function<void()> ok, std::function<void()> cancel) {
  Engine::Canvas* canvas = alertCanvas.Get();
  // Runs once, when the dialog ends, with whatever Result holds by then. In a box without Cancel,
  // an ending other than OK calls nothing.
  Dialog::Callback onClosed = [withCancel, ok, cancel](const std::any& result) {
    if (ResultOf(result) == UIResult::OK) {
      if (ok) ok();
    } else if (withCancel && cancel) {
      cancel();
    }
  };
  // A null parent is accepted here: DialogManager then places the box on its own canvas. A missing
  // asset throws MissingObjectError, which passes through to the caller.
  Dialog* dialog = DialogManager::Instance().Create(GetPath(), std::any{}, canvas ? &canvas->GetTransform() : nullptr,
                                                    std::move(onClosed));
  if (!dialog) return nullptr;
  auto* box = dynamic_cast<::ZembraFramework::AlertOK*>(dialog);
  if (!box) {
    Engine::Log::Error("AlertManager.AlertOK.error " + GetPath() + " has no AlertOK component");
    return nullptr;
  }
  if (withCancel)
    box->ShowAlertAndCancel(message);
  else
    box->ShowAlertOK(message);
  return box;
}

AlertLoading* AlertManager::ShowLoading(float timeut, const std::string& msg) {
  // The previous time-out must go first, or it would hide the indicator early. After
  // ShowLoading(5) at second 0 and again at second 3, the panel hides at second 8, not 5. The id
  // becomes 0, meaning nothing is pending, before Stop is called.
  UiDelay::Stop(std::exchange(_loadingCoroutine, 0));
  AlertLoading* panel = _loadingPanel.Get();
  if (!panel) {
    Engine::Canvas* canvas = alertCanvas.Get();
    Engine::GameObject* object =
        canvas ? Engine::World::Current().Instantiate(FrameworkConfig::FMLoadingPanelPath, &canvas->GetTransform())
               : nullptr;
    panel = object ? object->GetComponent<AlertLoading>() : nullptr;
    if (!panel) {
      Engine::Log::Error("AlertManager.ShowLoading.error no loading asset " + FrameworkConfig::FMLoadingPanelPath);
      if (object) Engine::World::Current().Destroy(object);
      return nullptr;
    }
    // Kept for later calls, which only show it again with a new message. If the panel is
    // destroyed, the Ref yields null and the next call instantiates another.
    _loadingPanel = panel;
  }
  panel->Show(msg);
  _loadingCoroutine = UiDelay::After(timeut, [] { AlertManager::Instance().HideLoading(); });
  return panel;
}

// Serves both callers and the time-out itself. Dropping the pending delay keeps it from hiding a
// panel shown later, and with no panel yet the call has no visible effect.
void AlertManager::HideLoading() {
  UiDelay::Stop(std::exchange(_loadingCoroutine, 0));
  if (AlertLoading* panel = _loadingPanel.Get()) panel->Hide();
}

}  // namespace ZembraFramework
