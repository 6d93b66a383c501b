/*
 * Works out which dialogs are open and in what order they lie on the screen, then answers the
 * front one or types into a text input. Answering goes from the sorted list to its first dialog,
 * then to a button found by name, and ends as a queued click. Failures on the way throw a script
 * error before anything is clicked.
 */
#include "app/scenario/dialog_steps.h"

#include <algorithm>
#include <string_view>

#include "app/scenario/script_step.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_events.h"
#include "framework/ui/alert.h"
#include "framework/ui/dialog.h"

namespace Scenario {
namespace {

// Sibling indices from the root down: comparing two tells which draws later.
std::vector<int> HierarchyPlace(const Engine::GameObject& object) {
  // Collected from the object upward, then reversed so that the root's index compares first. A
  // child at index 2 under a root at index 0 gives {0, 2}, which sorts after its parent {0} and
  // before {1}.
  std::vector<int> place;
  for (const Engine::GameObject* o = &object; o; o = o->Parent()) place.push_back(o->GetTransform().GetSiblingIndex());
  std::reverse(place.begin(), place.end());
  return place;
}

// An object outside any canvas sorts as 0.
int SortingOrder(const Engine::GameObject& object) {
  const Engine::Canvas* canvas = object.GetComponentInParent<Engine::Canvas>();
  return canvas ? canvas->sortingOrder : 0;
}

// The first active button below root with this name, nearest levels first.
Engine::GameObject* FindButton(Engine::GameObject& root, std::string_view name) {
  // The root itself is never tested, only what lies below it. An inactive child is skipped with
  // its whole subtree.
  std::vector<Engine::GameObject*> level{&root};
  while (!level.empty()) {
    std::vector<Engine::GameObject*> next;
    for (Engine::GameObject* object : level) {
      for (const auto& child : object->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        // The name alone is not enough: an object without a Button component is passed over, but
        // its children are still searched.
        if (child->name == name && child->GetComponent<Engine::Button>()) return child.get();
        next.push_back(child.get());
      }
    }
    level = std::move(next);
  }
  return nullptr;
}

// The button for an answer: the names in order of preference.
Engine::GameObject* FindAnswerButton(Engine::GameObject& root, const std::string& answer) {
  static const std::vector<std::string_view> okNames{"OKBtn", "OkBtn", "OkBtn1", "ConfirmBtn"};
  static const std::vector<std::string_view> cancelNames{"CancelBtn", "CloseBtn"};
  // The order of names outranks depth: a deeply nested OKBtn is taken before a ConfirmBtn near the
  // root. Any answer other than "OK" uses the cancel names.
  for (std::string_view name : answer == "OK" ? okNames : cancelNames)
    if (Engine::GameObject* button = FindButton(root, name)) return button;
  return nullptr;
}

}  // namespace

// Used for messages: the path when the dialog has one, else its object's name.
std::string DialogName(const ZembraFramework::Dialog& dialog) {
  return dialog.DialogPath.empty() ? dialog.GetGameObject().name : dialog.DialogPath;
}

// The front-most dialog comes first in the result. Alerts are left out, so an alert lying on top
// never takes an answer meant for a dialog.
std::vector<ZembraFramework::Dialog*> OpenDialogs(Engine::World& world) {
  std::vector<ZembraFramework::Dialog*> open;
  // With no dialog alive, the search through the world is spared.
  if (ZembraFramework::Dialog::Alive() == 0) return open;
  for (ZembraFramework::Dialog* dialog : world.FindAll<ZembraFramework::Dialog>())
    if (!dialog->IsClosed() && !dialog->GetGameObject().IsDestroyed() && !dynamic_cast<ZembraFramework::Alert*>(dialog))
      open.push_back(dialog);
  struct Keyed {
    int order;
    std::vector<int> place;
    ZembraFramework::Dialog* dialog;
  };
  // The keys are worked out once for each dialog, so the sort does not climb the hierarchy at
  // every comparison.
  std::vector<Keyed> keyed;
  for (auto* dialog : open)
    keyed.push_back({SortingOrder(dialog->GetGameObject()), HierarchyPlace(dialog->GetGameObject()), dialog});
  // Higher sorting order comes first, and within one order the later place. Orders 0, 10 and 10 at
  // places {1}, {2} and {3} come out as third, second, first.
  std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.order != b.order) return a.order > b.order;
    return a.place > b.place;
  });
  std::vector<ZembraFramework::Dialog*> sorted;
  for (const Keyed& k : keyed) sorted.push_back(k.dialog);
  return sorted;
}

// Only the front dialog is considered; if it lacks the button, the step fails rather than trying
// the one behind.
Engine::GameObject& DialogAnswerButton(Engine::World& world, const std::string& answer) {
  const auto open = OpenDialogs(world);
  if (open.empty()) throw ScriptError("dialog: no dialog is open");
  ZembraFramework::Dialog& top = *open.front();
  Engine::GameObject* button = FindAnswerButton(top.GetGameObject(), answer);
  if (!button) throw ScriptError("dialog: " + DialogName(top) + " has no " + answer + " button");
  return *button;
}

void AnswerDialog(Engine::World& world, const std::string& answer) {
  // The click goes through the UI event queue instead of calling the button's handler here.
  Engine::UIEvents::Current().QueueClick(DialogAnswerButton(world, answer));
}

void TypeInto(Engine::World& world, const std::string& path, const std::string& text) {
  Engine::GameObject* target = world.FindByPath(path);
  Engine::InputField* input = target ? target->GetComponent<Engine::InputField>() : nullptr;
  // A missing object and an object without an input field give the same error.
  if (!input) throw ScriptError("type: no text input at \"" + path + "\"");
  input->SetText(text);
}

}  // namespace Scenario
