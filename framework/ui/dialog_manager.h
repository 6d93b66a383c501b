#pragma once
#include <any>
#include <concepts>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/service_locator.h"
#include "engine/core/subscription.h"
#include "engine/ui/canvas.h"
#include "framework/ui/dialog.h"
#include "framework/ui/panel_mask_mode.h"

namespace Engine {
class Transform;
}

namespace ZembraFramework {

// Modal dialogs, reached as GI::DialogMgr(): one open dialog per asset path, a
// queue that shows dialogs one after another, and each dialog's result handed
// to its callback when it ends. Dialogs sit on the persistent "DialogCanvas"
// unless the caller names a parent.
class DialogManager {
 public:
  using Callback = Dialog::Callback;

  struct OpenData {
    std::string path;
    std::any data;
    Callback closCallback;
    PanelMaskMode maskMode = PanelMaskMode::Block;
  };

  // Created on first use: logs "DialogManager init", makes the canvas, and
  // sets it up again after every scene load.
  static DialogManager& Instance();

  Engine::Canvas* DialogCanvas() const { return dialogCanvas.Get(); }

  // The dialog, or null when one of that path is open (logged as an error).
  // A missing asset throws MissingObjectError ("not find dialog " + path); the
  // mask is placed by then, and nothing is registered.
  Dialog* Create(const std::string& path, Callback cb = {});
  Dialog* Create(const std::string& path, std::any _param, Callback cb = {});
  Dialog* Create(const std::string& path, std::any _param, Engine::Transform* parent, Callback cb = {});
  Dialog* Create(const std::string& path, std::any _param, PanelMaskMode _maskMode, Callback cb = {});
  // A lambda as the second argument is the callback, not a parameter.
  template <std::invocable<const std::any&> F>
  requires(!std::same_as<std::decay_t<F>, Callback>) Dialog* Create(const std::string& path, F&& cb) {
    return Create(path, Callback(std::forward<F>(cb)));
  }
  Dialog* CreateDialog(const std::string& path, std::any param, Engine::Transform* parent, PanelMaskMode _maskMode,
                       Callback cb = {});

  // Queue: Open appends and tries to show the head; Add only appends.
  void Open(const std::string& path, Callback cb = {});
  void Open(const std::string& path, std::any param, Callback cb = {});
  void Open(const std::string& path, std::any param, PanelMaskMode maskMode, Callback cb = {});
  template <std::invocable<const std::any&> F>
  requires(!std::same_as<std::decay_t<F>, Callback>) void Open(const std::string& path, F&& cb) {
    Open(path, Callback(std::forward<F>(cb)));
  }
  void Add(const std::string& path, Callback cb = {});
  void Add(const std::string& path, std::any param, Callback cb = {});
  void Add(const std::string& path, std::any param, PanelMaskMode maskMode, Callback cb = {});
  void TryOpen();
  void DelOpenData() { _openData.reset(); }
  bool NeedTryOpen(const std::string& prefPath) const;

  bool HasDialog(const std::string& path) const;
  bool HasDialog() const;
  void ReleaseMask(Engine::GameObject* maskObject);

  // The registered dialog of a path, or null.
  Dialog* Find(const std::string& path) const;
  bool IsQueueIdle() const { return !_openData.has_value(); }
  size_t QueuedCount() const { return _panelsQueue.size(); }

  void InitCanvas();

 private:
  friend class Engine::ServiceLocator;
  DialogManager();
  void Prune() const;

  Engine::Ref<Engine::Canvas> dialogCanvas;
  // Registered dialogs. An entry whose object was destroyed without ending the
  // dialog counts as gone, so its path can open again.
  mutable std::map<std::string, Engine::Ref<Dialog>> Dialogs;
  std::deque<OpenData> _panelsQueue;
  std::optional<OpenData> _openData;
  Engine::Subscription sceneHook;
};

}  // namespace ZembraFramework
