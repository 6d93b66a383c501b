/*
 * Runs a dialog from set-up to its end. Init collects the effects and wires the close button, and
 * InitMask wires the mask; clicks on either lead to Close, which lets the hide effects finish or
 * goes straight to DestaroyPanel. That method ends the dialog once, reports Result and lets
 * DialogManager show the next queued dialog. Handlers hold a Ref to the dialog, so one that fires
 * after it is gone does nothing.
 */
#include "framework/ui/dialog.h"

#include <atomic>

#include "engine/core/world.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "framework/ui/dialog_manager.h"
#include "framework/ui/ui_result.h"

namespace ZembraFramework {
namespace {
std::atomic<int> alive{0};
}  // namespace

Dialog::AliveCount::AliveCount() { alive.fetch_add(1, std::memory_order_relaxed); }
// A copied dialog is one more object whose destructor will subtract one, so copying has to add one
// as well.
Dialog::AliveCount::AliveCount(const AliveCount&) { alive.fetch_add(1, std::memory_order_relaxed); }
Dialog::AliveCount::~AliveCount() { alive.fetch_sub(1, std::memory_order_relaxed); }
int Dialog::Alive() { return alive.load(std::memory_order_relaxed); }

void RegisterDialog() {
  Engine::RegisterComponent<Dialog>(
      "Dialog",
      {Engine::Field("CloseButton", &Dialog::CloseButton), Engine::Field("touchEnable", &Dialog::touchEnable)},
      {Engine::Operation("OnCloseBtnClick", &Dialog::OnCloseBtnClick)});
}

void Dialog::Init(const std::any&) {
  Result = UIResult::None;
  _showHideEffects.clear();
  for (DialogShowHideBaseAnim* effect : GetGameObject().GetComponents<DialogShowHideBaseAnim>())
    _showHideEffects.emplace_back(effect);
  if (!_showHideEffects.empty()) {
    Engine::Ref<Dialog> self = this;
    _showHideEffects.front()->_showAnimEnd = [self] {
      if (self) self->ShowAnimEnd();
    };
  }
  if (Engine::Button* button = CloseButton.Get()) {
    Engine::Ref<Dialog> self = this;
    button->onClick.Subscribe([self] {
      if (self) self->OnCloseBtnClick();
    });
  }
}

void Dialog::InitMask(Engine::GameObject* maskObj, bool _clickDisappear) {
  mask = maskObj;
  if (!maskObj || !_clickDisappear) return;
  auto* trigger = maskObj->GetComponent<Engine::EventTrigger>();
  if (!trigger) trigger = maskObj->AddComponent<Engine::EventTrigger>();
  Engine::Ref<Dialog> self = this;
  trigger->onPointerClick.Subscribe([self](const Engine::PointerEventData& e) {
    if (self) self->OnClickMask(e);
  });
}

void Dialog::Close(bool _anim) {
  if (_anim && CheckShowHideEffect()) return;
  DestaroyPanel();
}

// Returns true when effects have taken over the closing, and false when none is left alive, so
// that Close ends the dialog itself.
bool Dialog::CheckShowHideEffect() {
  std::vector<DialogShowHideBaseAnim*> effects;
  for (const auto& ref : _showHideEffects)
    if (DialogShowHideBaseAnim* e = ref.Get()) effects.push_back(e);
  if (effects.empty()) return false;
  DialogShowHideBaseAnim* longest = effects.front();
  // Only the longest effect ends the dialog, so shorter ones are not cut off. With durations 0.2,
  // 0.5 and 0.5 the second is chosen, since a tie keeps the earlier one.
  for (DialogShowHideBaseAnim* e : effects)
    if (e->durationOut > longest->durationOut) longest = e;
  Engine::Ref<Dialog> self = this;
  for (DialogShowHideBaseAnim* e : effects) {
    if (e == longest)
      e->CloseWithAnim([self] {
        if (self) self->DestaroyPanel();
      });
    else
      e->CloseWithAnim();
  }
  return true;
}

void Dialog::DestaroyPanel() {
  if (closed) return;
  // Set before anything else, so a callback that closes this dialog again returns at the test
  // above. The lines after Destroy still read members, so they rely on the object outliving this
  // call.
  closed = true;
  Engine::World::Current().Destroy(&GetGameObject());
  DialogManager& manager = DialogManager::Instance();
  manager.ReleaseMask(mask.Get());
  if (_closedCallback) {
    // The copy keeps the function alive while it runs, even if _closedCallback is replaced
    // meanwhile.
    const Callback callback = _closedCallback;
    callback(Result);
  }
  // The queue is released after the callback. For a queued dialog, an Open made inside the
  // callback therefore only appends, and TryOpen then shows whichever entry is at the head.
  manager.DelOpenData();
  manager.TryOpen();
}

void Dialog::FadeInMask(float) {
  Engine::GameObject* m = mask.Get();
  if (!m) return;
  auto* group = m->GetComponent<Engine::CanvasGroup>();
  if (!group) group = m->AddComponent<Engine::CanvasGroup>();
  group->alpha = 0;
}

void Dialog::SetMaskColor(Engine::Color color) {
  if (Engine::GameObject* m = mask.Get())
    if (auto* image = m->GetComponent<Engine::Image>()) image->color = color;
}

void Dialog::OnClickMask(const Engine::PointerEventData&) {
  if (touchEnable) Close(true);
}

}  // namespace ZembraFramework
