/*
 * Creates dialogs and decides when queued ones appear. The Create overloads and the queue both end
 * in CreateDialog, which refuses a path already open, places mask and dialog, and registers the
 * dialog under its path. Open and Add fill _panelsQueue; TryOpen moves its head into _openData,
 * which holds back the rest until a closing dialog calls DelOpenData and TryOpen. Closing also
 * runs the wrapped callback that removes the registration.
 */
#include "framework/ui/dialog_manager.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_data.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/config/missing_object_error.h"
#include "framework/core/framework_config.h"
#include "framework/ui/canvas_fix.h"
#include "framework/ui/canvas_setup.h"
#include "framework/utility/debug.h"

namespace ZembraFramework {

namespace {
constexpr const char* kMaskPath = "Prefabs/CW_UIMask";
}  // namespace

DialogManager& DialogManager::Instance() { return Engine::ServiceLocator::Current().Get<DialogManager>(); }

DialogManager::DialogManager() {
  Utility::Debug::LogFM("DialogManager init");
  InitCanvas();
  sceneHook = Engine::World::Current().sceneLoaded.Connect([this](Engine::Scene&) { InitCanvas(); });
}

void DialogManager::InitCanvas() {
  // The canvas is kept across scenes, so after a load this branch normally applies and only the
  // camera is renewed. A canvas destroyed in the meantime is built anew below.
  if (Engine::Canvas* canvas = dialogCanvas.Get();
      canvas && !canvas->IsDestroyed() && !canvas->GetGameObject().IsDestroyed()) {
    canvas->worldCamera = CanvasSetup::FrameworkCamera();
    return;
  }
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* object = world.CreateObject("DialogCanvas");
  auto* canvas = object->AddComponent<Engine::Canvas>();
  canvas->renderMode = CanvasSetup::RenderModeOf(static_cast<int>(FrameworkConfig::RenderMode));
  canvas->worldCamera = CanvasSetup::FrameworkCamera();
  canvas->planeDistance = static_cast<float>(FrameworkConfig::DialogPlaneDistance);
  object->SetLayer(CanvasSetup::kUILayer);
  canvas->sortingOrder = FrameworkConfig::DialogSortingOrder;
  object->AddComponent<Engine::CanvasScaler>()->uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
  object->AddComponent<Engine::GraphicRaycaster>();
  object->AddComponent<CanvasFix>();
  world.KeepAcrossScenes(object);
  dialogCanvas = canvas;
}

// The short forms fill in a blocking mask and a null parent, which CreateDialog resolves to the
// dialog canvas.
Dialog* DialogManager::Create(const std::string& path, Callback cb) {
  return CreateDialog(path, std::any{}, nullptr, PanelMaskMode::Block, std::move(cb));
}
Dialog* DialogManager::Create(const std::string& path, std::any _param, Callback cb) {
  return CreateDialog(path, std::move(_param), nullptr, PanelMaskMode::Block, std::move(cb));
}
Dialog* DialogManager::Create(const std::string& path, std::any _param, Engine::Transform* parent, Callback cb) {
  return CreateDialog(path, std::move(_param), parent, PanelMaskMode::Block, std::move(cb));
}
Dialog* DialogManager::Create(const std::string& path, std::any _param, PanelMaskMode _maskMode, Callback cb) {
  return CreateDialog(path, std::move(_param), nullptr, _maskMode, std::move(cb));
}

Dialog* DialogManager::CreateDialog(const std::string& path, std::any param, Engine::Transform* parent,
                                    PanelMaskMode _maskMode, Callback cb) {
  if (HasDialog(path)) {
    Engine::Log::Error("Dialog already exists\uFF0Cpath:" + path);
    return nullptr;
  }
  if (!parent) {
    if (!DialogCanvas()) InitCanvas();
    parent = &DialogCanvas()->GetTransform();
  }
  Engine::World& world = Engine::World::Current();
  Engine::GameObject* maskObject = nullptr;
  bool clickDisappear = false;
  if (_maskMode == PanelMaskMode::Block || _maskMode == PanelMaskMode::ClickDisappear) {
    // The mask is instantiated before the dialog under the same parent, so that the dialog comes
    // after it and is drawn on top. A missing mask asset is only logged: the dialog still opens,
    // and InitMask accepts the null object.
    maskObject = world.Instantiate(kMaskPath, parent);
    if (maskObject)
      maskObject->GetTransform().SetAsLastSibling();
    else
      Engine::Log::Error(std::string("DialogManager.CreateDialog.error no mask asset ") + kMaskPath);
    clickDisappear = _maskMode == PanelMaskMode::ClickDisappear;
  }
  if (!Engine::SceneData::LoadPrefab(path)) throw MissingObjectError("not find dialog " + path);
  Engine::GameObject* object = world.Instantiate(path, parent);
  if (!object) throw MissingObjectError("not find dialog " + path);
  Dialog* dialog = object->GetComponent<Dialog>();
  // An asset without a Dialog component gets the plain base class, so it can still be registered,
  // closed and reported. It has no CloseButton set, so Init wires none.
  if (!dialog) dialog = object->AddComponent<Dialog>();
  dialog->Init(param);
  dialog->InitMask(maskObject, clickDisappear);
  // Assigned after Init, so it replaces a callback that the dialog set there. The path is erased
  // before cb runs, which lets cb create a dialog of the same path again. Both path and cb are
  // captured by value because the call comes long after this function returns.
  dialog->_closedCallback = [path, cb](const std::any& result) {
    DialogManager::Instance().Dialogs.erase(path);
    if (cb) cb(result);
  };
  dialog->DialogPath = path;
  Dialogs[path] = dialog;
  return dialog;
}

void DialogManager::Open(const std::string& path, Callback cb) {
  Open(path, std::any{}, PanelMaskMode::Block, std::move(cb));
}
void DialogManager::Open(const std::string& path, std::any param, Callback cb) {
  Open(path, std::move(param), PanelMaskMode::Block, std::move(cb));
}
void DialogManager::Open(const std::string& path, std::any param, PanelMaskMode maskMode, Callback cb) {
  Add(path, std::move(param), maskMode, std::move(cb));
  TryOpen();
}

void DialogManager::Add(const std::string& path, Callback cb) {
  Add(path, std::any{}, PanelMaskMode::Block, std::move(cb));
}
void DialogManager::Add(const std::string& path, std::any param, Callback cb) {
  Add(path, std::move(param), PanelMaskMode::Block, std::move(cb));
}
// Duplicates are not tested here. The same path may wait several times, and CreateDialog checks it
// only when its turn comes.
void DialogManager::Add(const std::string& path, std::any param, PanelMaskMode maskMode, Callback cb) {
  _panelsQueue.push_back(OpenData{path, std::move(param), std::move(cb), maskMode});
}

// _openData marks the queue as busy. After Open("A") and Open("B"), A is shown and B waits; when A
// ends, DelOpenData clears the mark and the next TryOpen shows B.
void DialogManager::TryOpen() {
  if (_openData || _panelsQueue.empty()) return;
  _openData = std::move(_panelsQueue.front());
  _panelsQueue.pop_front();
  // CreateDialog takes the path by reference, and a dialog closing during the call would reset
  // _openData. The local copy keeps path, data and callback valid throughout.
  const OpenData entry = *_openData;
  CreateDialog(entry.path, entry.data, nullptr, entry.maskMode, entry.closCallback);
}

// Looks at the head of the queue only; a path waiting further back gives false.
bool DialogManager::NeedTryOpen(const std::string& prefPath) const {
  return !_panelsQueue.empty() && _panelsQueue.front().path == prefPath;
}

void DialogManager::Prune() const {
  for (auto it = Dialogs.begin(); it != Dialogs.end();) {
    const Dialog* d = it->second.Get();
    // Drops entries whose reference is empty or whose component or object was destroyed from
    // outside. The last test spares a dialog that DestaroyPanel is ending, since closed is set
    // before its object is destroyed; its close callback removes that entry.
    if (!d || d->IsDestroyed() || (d->GetGameObject().IsDestroyed() && !d->IsClosed()))
      it = Dialogs.erase(it);
    else
      ++it;
  }
}

// Pruning first means a dialog lost without a proper close does not block its path. The lookups
// are const, which is why Dialogs is mutable.
bool DialogManager::HasDialog(const std::string& path) const {
  Prune();
  return Dialogs.count(path) > 0;
}

// Counts registered dialogs, whether created directly or from the queue. Entries still waiting in
// _panelsQueue do not count.
bool DialogManager::HasDialog() const {
  Prune();
  return !Dialogs.empty();
}

Dialog* DialogManager::Find(const std::string& path) const {
  Prune();
  auto it = Dialogs.find(path);
  return it == Dialogs.end() ? nullptr : it->second.Get();
}

// Null is accepted because a dialog may have been made without a mask, or its mask may already be
// gone.
void DialogManager::ReleaseMask(Engine::GameObject* maskObject) {
  if (maskObject) Engine::World::Current().Destroy(maskObject);
}

}  // namespace ZembraFramework
