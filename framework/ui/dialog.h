#pragma once
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_event.h"
#include "framework/core/base_behaviour.h"
#include "framework/ui/dialog_show_hide_base_anim.h"

namespace ZembraFramework {

// The base of every modal panel. The dialog manager creates it from its asset,
// calls Init, and registers it under its path; DestaroyPanel ends it: the object
// and its mask go, and the close callback receives the Result.
class Dialog : public BaseBehaviour {
 public:
  using Callback = std::function<void(const std::any&)>;

  Engine::Ref<Engine::Button> CloseButton;
  // A boxed UIResult, or whatever a subclass stores.
  std::any Result;
  std::string DialogPath;
  // Whether a click on a click-to-close mask closes the dialog.
  bool touchEnable = true;
  Callback _closedCallback;
  Engine::Ref<Engine::GameObject> mask;
  std::vector<Engine::Ref<DialogShowHideBaseAnim>> _showHideEffects;

  // Result None, the effects of this object collected (the first one reports
  // the end of its show animation to ShowAnimEnd), the close button wired.
  virtual void Init(const std::any& param);
  virtual void ShowAnimEnd() {}
  // With _anim and effects present, the effects run and the longest ends the
  // dialog; otherwise it ends at once.
  virtual void Close(bool _anim = true);

  void InitMask(Engine::GameObject* maskObj, bool _clickDisappear);
  void InitCallback(Callback callback) { _closedCallback = std::move(callback); }
  // Ends the dialog once; later calls do nothing.
  void DestaroyPanel();
  bool CheckShowHideEffect();
  void FadeInMask(float _time = 0.5f);
  void SetMaskColor(Engine::Color color);
  void OnCloseBtnClick() { Close(true); }
  void OnClickMask(const Engine::PointerEventData& eventData);

  bool IsClosed() const { return closed; }

  // The dialogs that exist in the process, open or closed, active or not: a look
  // for open ones can stop at none without walking every object of a level.
  static int Alive();

 private:
  bool closed = false;
  struct AliveCount {
    AliveCount();
    AliveCount(const AliveCount&);
    ~AliveCount();
    AliveCount& operator=(const AliveCount&) { return *this; }
  } aliveCount;
};

}  // namespace ZembraFramework
