/*
 * Ties an animator's play requests to a timed show and hide of its object. The handler connected
 * on enabling sets the time left, the frame update counts it down, and disabling drops the
 * connection and hides the object at once.
 */
#include "game/shop/toast_show.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/field_codec.h"

void RegisterToastShow() {
  Engine::RegisterComponent<ToastShow>(
      "ToastShow", {Engine::Field("animator", &ToastShow::animator), Engine::Field("state", &ToastShow::state)});
}

void ToastShow::OnEnabled() {
  Engine::Animator* target = animator.Get();
  if (!target) return;
  // The handler looks the toast and its animator up again at each call, so a request arriving
  // after either is gone is ignored.
  const Engine::Ref<ToastShow> self(this);
  subscription = target->Requested.Connect([self](const Engine::Animator::Call& call) {
    ToastShow* toast = self.Get();
    Engine::Animator* played = toast ? toast->animator.Get() : nullptr;
    // One name serves as both trigger and state: requests for other names or of other kinds pass
    // by. A repeated request sets the full length again.
    if (!played || call.name != toast->state || (call.kind != "SetTrigger" && call.kind != "Play")) return;
    toast->remaining = played->StateLength(toast->state);
    toast->Show(true);
  });
}

void ToastShow::OnUpdate() {
  if (remaining <= 0) return;
  remaining -= Engine::Time::UnscaledDeltaTime();
  // Reached once per showing, because the guard above returns on the following frames.
  if (remaining <= 0) Show(false);
}

void ToastShow::OnDisabled() {
  subscription.Reset();
  remaining = 0;
  Show(false);
}

void ToastShow::Show(bool shown) {
  if (Engine::Animator* target = animator.Get()) target->GetGameObject().SetActive(shown);
}
