/*
 * Turns a target object into a press and release at its centre, but only if the UI raycast at that
 * point lands on the target or something inside it. The checks run from the object outwards
 * (active, UI element, on screen, hit), so the message names the first obstacle.
 */
#include "app/scenario/pointer_tap.h"

#include <cmath>

#include "app/scenario/script_step.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_events.h"

namespace Scenario {
namespace {

// Climbs from the hit object, since a raycast may return a child such as a button's label.
// Siblings and parents of the target do not count.
bool WithinOrAt(const Engine::GameObject* hit, const Engine::GameObject& target) {
  for (; hit; hit = hit->Parent())
    if (hit == &target) return true;
  return false;
}

std::string Where(Engine::Vector2 p) {
  return "(" + std::to_string(std::lround(p.x)) + ", " + std::to_string(std::lround(p.y)) + ")";
}

}  // namespace

std::string ObjectPath(const Engine::GameObject& object) {
  std::string path = object.name;
  for (const Engine::GameObject* o = object.Parent(); o; o = o->Parent()) path = o->name + "/" + path;
  return path;
}

void TapThrough(Engine::World& world, Engine::ScriptedInputBackend& input, Engine::GameObject& target,
                const std::string& step) {
  const std::string path = ObjectPath(target);
  if (!target.ActiveInHierarchy() || target.IsDestroyed()) throw StepFailed(step + ": \"" + path + "\" is not active");
  const Engine::RectTransform* rect = target.GetComponent<Engine::RectTransform>();
  // A ScriptError, unlike the StepFailed throws around it: waiting longer would not make this
  // object a UI element.
  if (!rect) throw ScriptError(step + ": \"" + path + "\" is not a UI element");
  const Engine::Vector2 at = rect->WorldRect().Center();
  // A finger cannot reach past the screen's edge.
  if (at.x < 0 || at.y < 0 || at.x >= static_cast<float>(Engine::Screen::Width()) ||
      at.y >= static_cast<float>(Engine::Screen::Height()))
    throw StepFailed(step + ": \"" + path + "\" is off the screen at " + Where(at));
  const Engine::GameObject* hit = world.System<Engine::UIEvents>().Raycast(at);
  if (!hit)
    throw StepFailed(step + ": nothing at " + Where(at) + " takes a press, so \"" + path + "\" cannot be reached");
  if (!WithinOrAt(hit, target))
    throw StepFailed(step + ": \"" + path + "\" is covered: a press at " + Where(at) + " goes to \"" +
                     ObjectPath(*hit) + "\"");
  // Both events are handed over with no frame stepped between them.
  input.PointerDown(at);
  input.PointerUp(at);
}

}  // namespace Scenario
